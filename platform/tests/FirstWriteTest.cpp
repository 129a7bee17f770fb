// The first write of a name into the folder held since the name was chosen: made there without a
// question only while the path chosen still leads there; else asked about, named where it lies,
// and made by nobody's save.
#include "platform/FirstWrite.h"

#include "platform/FileIO.h"
#include "platform/OpenedFiles.h"
#include "platform/testing/ScratchDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <functional>
#include <optional>

namespace fs = std::filesystem;

namespace {

bool stands(const std::string& path)
{
    return fs::exists(fs::symlink_status(path));
}

} // namespace

// "team" is chosen and held; then it is moved to "team.old" and another folder takes its path.
// Nobody to ask: nothing is made anywhere. The question names the file in "team.old" and the
// path chosen; No makes nothing, Yes makes it in "team.old" under that name. While the path
// still leads to the folder, no question.
TEST(FirstWrite, AFolderThePathNoLongerLeadsToIsAskedAbout)
{
    const struct {
        const char* what;
        bool exchanged;
        std::optional<bool> answer; // nothing: nobody to ask
    } cases[] = {
        {"leads there, nobody to ask", false, std::nullopt},
        {"exchanged, nobody to ask", true, std::nullopt},
        {"exchanged, No", true, false},
        {"exchanged, Yes", true, true},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.what);
        testing_support::ScratchDir scratch;
        fs::create_directories(scratch.file("team"));
        const std::string chosen = scratch.file("team/Notes.java");
        platform::OpenedFiles page;
        page.hold(chosen, platform::Folder::holding(chosen));
        if (example.exchanged) {
            fs::rename(scratch.file("team"), scratch.file("team.old"));
            fs::create_directories(scratch.file("team"));
        }
        std::vector<std::pair<std::string, std::string>> asked;
        platform::WriteQuestions questions;
        if (example.answer)
            questions.folderElsewhere = [&](const std::string& file, const std::string& chosenFolder) {
                asked.emplace_back(file, chosenFolder);
                return *example.answer;
            };
        const std::optional<std::string> written =
            page.save(chosen, "class Notes {}\n", false, platform::NewFileMode::UsersDefault, questions);
        const std::string moved = scratch.file("team.old/Notes.java");
        if (!example.exchanged) {
            EXPECT_EQ(written, chosen);
            EXPECT_EQ(platform::readFileBytes(chosen), "class Notes {}\n");
            continue;
        }
        EXPECT_EQ(asked, (example.answer ? std::vector<std::pair<std::string, std::string>>{{moved, scratch.file("team")}}
                                         : std::vector<std::pair<std::string, std::string>>{}));
        EXPECT_FALSE(stands(chosen));
        EXPECT_EQ(written, example.answer == true ? std::optional<std::string>(moved) : std::nullopt);
        EXPECT_EQ(stands(moved), example.answer == true);
        if (written) {
            // Written once, the name stands for the file: the next save writes it again.
            EXPECT_EQ(page.save(*written, "class Notes { int n; }\n", false, platform::NewFileMode::UsersDefault, {}), moved);
            EXPECT_EQ(platform::readFileBytes(moved), "class Notes { int n; }\n");
        }
    }
}

// The folder is opened again at its real place after the question: where that place holds
// another folder by then, or the folder has no place any more, nothing is written and the save
// fails, naming the file.
TEST(FirstWrite, AFolderGoneOrExchangedByTheAnswerIsNeverWrittenIn)
{
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed" : "exchanged while asked");
        testing_support::ScratchDir scratch;
        fs::create_directories(scratch.file("team"));
        const std::string chosen = scratch.file("team/Notes.java");
        const platform::Folder held = platform::Folder::holding(chosen);
        fs::rename(scratch.file("team"), scratch.file("team.old"));
        if (removed)
            fs::remove(scratch.file("team.old"));
        platform::WriteQuestions questions;
        questions.folderElsewhere = [&](const std::string&, const std::string&) {
            fs::rename(scratch.file("team.old"), scratch.file("team.gone"));
            fs::create_directories(scratch.file("team.old"));
            return true;
        };
        try {
            platform::saveFirstWrite(held, chosen, "class Notes {}\n", false, platform::NewFileMode::UsersDefault, questions);
            ADD_FAILURE() << "written";
        } catch (const platform::FileError& failure) {
            EXPECT_EQ(failure.reason(), platform::FileError::FolderChanged);
            EXPECT_EQ(failure.path(), removed ? chosen : scratch.file("team.old/Notes.java"));
        }
        for (const char* folder : {"team", "team.old", "team.gone"})
            EXPECT_FALSE(stands(scratch.file(folder) + "/Notes.java")) << folder;
    }
}
