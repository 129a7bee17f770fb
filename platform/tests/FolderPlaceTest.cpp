// Where a held folder really lies, and the questions that name it.
#include "platform/FolderPlace.h"

#include "platform/testing/ScratchDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A question that only records the name it was asked about.
platform::WriteQuestions recording(std::vector<std::string>& asked)
{
    platform::WriteQuestions questions;
    questions.overwriteExisting = [&asked](const std::string& file, const platform::NameNow&) {
        asked.push_back(file);
        return false;
    };
    questions.saveWithoutBackup = [&asked](const std::string& file, const platform::BackupNotMade&) {
        asked.push_back(file);
        return false;
    };
    return questions;
}

} // namespace

// The typed path is named while it spells the held folder's real place; a link on the way, or the
// folder exchanged after it was opened, makes the question name the real place.
TEST(FolderPlace, AQuestionNamesWhereYesWrites)
{
    testing_support::ScratchDir scratch;
    fs::create_directories(scratch.file("team"));
    fs::create_directories(scratch.file("private"));
    fs::create_directory_symlink(scratch.file("private"), scratch.file("link"));
    struct Case {
        const char* what;
        std::string typed;                 // the folder's path as the user typed it
        std::function<void()> afterOpening; // what someone does once it is held
        std::string named;                 // what the question names for "Notes.java"
    };
    const Case cases[] = {
        {"a plain folder", scratch.file("team"), [] {}, scratch.file("team/Notes.java")},
        {"spelt with dots", scratch.file("team/../team/."), [] {}, scratch.file("team/../team/./Notes.java")},
        {"a link on the way", scratch.file("link"), [] {}, scratch.file("private/Notes.java")},
        {"exchanged after opening", scratch.file("team"),
         [&] {
             fs::rename(scratch.file("team"), scratch.file("team.old"));
             fs::create_directory_symlink(scratch.file("private"), scratch.file("team"));
         },
         scratch.file("team.old/Notes.java")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::Folder folder = platform::Folder::open(c.typed, c.typed);
        c.afterOpening();
        std::vector<std::string> asked;
        const platform::WriteQuestions questions = platform::questionsNamingRealPlace(folder, recording(asked));
        questions.overwriteExisting(folder.pathOf("Notes.java"), {});
        questions.saveWithoutBackup(folder.pathOf("Notes.java.BAK"), {platform::BackupRefusal::Link});
        // A path of another folder is passed on as it is.
        questions.overwriteExisting(scratch.file("elsewhere/Notes.java"), {});
        EXPECT_EQ(asked, (std::vector<std::string>{c.named, c.named + ".BAK", scratch.file("elsewhere/Notes.java")}));
        EXPECT_FALSE(questions.replaceOtherFile);
    }
}

// The path a folder was opened by leads to it by the user's own links (or root's) only while
// nothing was exchanged, moved or removed on the way, and no link of another user lies on it.
TEST(FolderPlace, APathLeadsThereByOwnLinksOnly)
{
    testing_support::ScratchDir scratch;
    fs::create_directories(scratch.file("team/sub"));
    fs::create_directories(scratch.file("private"));
    fs::create_directories(scratch.file("other"));
    fs::create_directory_symlink(scratch.file("private"), scratch.file("link"));
    fs::create_directory_symlink("../team/sub", scratch.file("private/relative"));
    fs::create_directory_symlink(scratch.file("link"), scratch.file("chain"));
    const bool root = ::geteuid() == 0;
    // A link of another user, on its own and further on in a chain of the user's own.
    fs::create_directory_symlink(scratch.file("private"), scratch.file("theirs"));
    fs::create_directory_symlink(scratch.file("theirs"), scratch.file("mine-to-theirs"));
    if (root) {
        ASSERT_EQ(::lchown(scratch.file("theirs").c_str(), 4242, 4242), 0);
    }
    struct Case {
        const char* what;
        std::string typed;
        std::function<void()> afterOpening;
        bool leadsThere;
    };
    const Case cases[] = {
        {"a plain folder", scratch.file("team"), [] {}, true},
        {"spelt with dots", scratch.file("team/../team/./sub/.."), [] {}, true},
        {"a link of the user's own", scratch.file("link"), [] {}, true},
        {"a relative link", scratch.file("link/relative"), [] {}, true},
        {"a chain of the user's own links", scratch.file("chain"), [] {}, true},
        {"exchanged after opening", scratch.file("team"),
         [&] { ::renameat2(AT_FDCWD, scratch.file("team").c_str(), AT_FDCWD, scratch.file("other").c_str(), RENAME_EXCHANGE); },
         false},
        {"moved away, a link in its place", scratch.file("other"),
         [&] {
             fs::rename(scratch.file("other"), scratch.file("other.moved"));
             fs::create_directory_symlink(scratch.file("private"), scratch.file("other"));
         },
         false},
        {"removed", scratch.file("private/gone"),
         [&] { fs::remove(scratch.file("private/gone")); }, false},
    };
    fs::create_directories(scratch.file("private/gone"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::Folder folder = platform::Folder::open(c.typed, c.typed);
        c.afterOpening();
        EXPECT_EQ(platform::pathLeadsThereByOwnLinks(folder), c.leadsThere);
    }
    if (!root)
        GTEST_SKIP() << "a link of another user needs root to make";
    for (const char* typed : {"theirs", "mine-to-theirs"}) {
        SCOPED_TRACE(typed);
        EXPECT_FALSE(platform::pathLeadsThereByOwnLinks(platform::Folder::open(scratch.file(typed), typed)));
    }
}
