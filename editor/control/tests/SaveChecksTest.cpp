// A save writes the file the control read or last wrote only while its name still leads there,
// and asks before it goes on without a backup whose name someone else holds; No leaves
// everything as it was, and a save nobody watches writes nothing that would need an answer.
#include "editor/control/TxEditor.h"

#include "platform/testing/PermissionChecks.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The questions a save asked, answered as the test says (nothing: nobody is asked).
struct Answers {
    std::optional<bool> answer;
    // Entries land here in the order the save asks, each with the path it was given, so a test can
    // check both how many questions came and about what.
    std::vector<std::string> asked;

    // The callbacks capture this, so the Answers object must stay alive and in place until the
    // save has returned.
    platform::WriteQuestions questions()
    {
        // None of the three callbacks is set in this case, so asked stays empty whatever the save
        // runs into.
        if (!answer)
            return {};
        platform::WriteQuestions questions;
        questions.replaceOtherFile = [this](const std::string& file, const platform::NameNow&) {
            asked.push_back("other file: " + file);
            return *answer;
        };
        questions.overwriteExisting = [this](const std::string& file, const platform::NameNow&) {
            asked.push_back("overwrite: " + file);
            return *answer;
        };
        questions.saveWithoutBackup = [this](const std::string& backup, const platform::BackupNotMade&) {
            asked.push_back("no backup: " + backup);
            return *answer;
        };
        return questions;
    }
};

// Loads the file, adds one line and returns the text a save should produce. That text is fixed, so
// the file must hold exactly "class App {}\n" beforehand.
std::string typed(TxEditor& editor, const std::string& file)
{
    editor.LoadText(file);
    editor.Lines.push_back(U"// typed");
    return "class App {}\n// typed\n";
}

} // namespace

TEST(SaveChecks, ANameThatLeadsToAnotherFileIsWrittenOnlyWhenTheUserSaysSo)
{
    struct Case {
        const char* name;
        // Changes what stands under the file's name after it was opened.
        std::function<void(const std::string& file, const std::string& victim)> change;
        // Whether the change must raise a question; where it is false, the save has to succeed
        // even with nobody to ask.
        bool asked;
    };
    const Case cases[] = {
        {"swapped for a link to another file",
         [](auto& file, auto& victim) {
             // symlink fails if the name already exists, so the file has to go first.
             ASSERT_EQ(::unlink(file.c_str()), 0);
             ASSERT_EQ(::symlink(victim.c_str(), file.c_str()), 0);
         },
         true},
        {"replaced by another file",
         [](auto& file, auto&) {
             // The new file is created while the old one still exists, so the two cannot share an
             // inode number; rename then puts it under the old name in one step.
             const std::string other = file + ".new";
             ASSERT_EQ(::close(::open(other.c_str(), O_WRONLY | O_CREAT, 0644)), 0);
             ASSERT_EQ(::rename(other.c_str(), file.c_str()), 0);
         },
         true},
        {"removed: saving makes it anew", [](auto& file, auto&) { ASSERT_EQ(::unlink(file.c_str()), 0); }, false},
        {"unchanged", [](auto&, auto&) {}, false},
    };
    for (const Case& c : cases) {
        for (const std::optional<bool> answer : {std::optional<bool>(), std::optional(false), std::optional(true)}) {
            SCOPED_TRACE(std::string(c.name) + (!answer ? ", nobody asked" : *answer ? ", Yes" : ", No"));
            testing_support::ScratchDir scratch;
            const std::string victim = scratch.write("home/bashrc", "the user's own settings\n");
            const std::string file = scratch.write("shared/File.java", "class App {}\n");
            TxEditor editor;
            editor.CreateBakFiles = true;
            const std::string text = typed(editor, file);
            // The change must come after typed has loaded the file. A failed ASSERT inside it
            // leaves only the lambda, not the test.
            c.change(file, victim);
            // Read after the change, so for the link this is the victim's text and for the
            // replacement an empty string.
            const std::string before = scratch.read("shared/File.java");

            Answers answers{answer};
            const bool saved = editor.SaveWithBackup(file, true, answers.questions());
            // A case that asks is written only on Yes: no answer and No both give false, while a
            // case that does not ask gives true for all three.
            const bool written = !c.asked || answer.value_or(false);
            EXPECT_EQ(saved, written);
            // The count covers every kind of question, so a Yes must not be followed by a second
            // one about the backup.
            EXPECT_EQ(answers.asked.size(), c.asked && answer ? 1u : 0u);
            EXPECT_EQ(scratch.read("shared/File.java"), written ? text : before);
            if (!written) {
                EXPECT_EQ(scratch.read("home/bashrc"), "the user's own settings\n");
                // symlink_status does not follow links, so even a dangling link under the backup
                // name would count as existing.
                EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file + ".BAK")));
            }
            // What was written is the file the next save expects.
            if (saved) {
                editor.Lines.push_back(U"// more");
                // No questions are passed here, so this succeeds only if the editor now takes the
                // file it just wrote as its own, not the one it first loaded.
                EXPECT_TRUE(editor.SaveWithBackup(file, true));
            }
        }
    }
}

TEST(SaveChecks, AFileOpenedThroughALinkIsSavedThroughIt)
{
    testing_support::ScratchDir scratch;
    const std::string real = scratch.write("dotfiles/App.java", "class App {}\n");
    const std::string link = scratch.file("App.java");
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    TxEditor editor;
    const std::string text = typed(editor, link);
    EXPECT_TRUE(editor.SaveWithBackup(link, true));
    EXPECT_EQ(scratch.read("dotfiles/App.java"), text);
    // Reading through the link would also succeed had a regular file taken its place, so the link
    // itself is checked.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

TEST(SaveChecks, ABackupNameHeldBySomeoneElseIsAskedAbout)
{
    for (const std::optional<bool> answer : {std::optional<bool>(), std::optional(false), std::optional(true)}) {
        SCOPED_TRACE(!answer ? "nobody asked" : *answer ? "Yes" : "No");
        testing_support::ScratchDir scratch;
        const std::string victim = scratch.write("home/bashrc", "the user's own settings\n");
        const std::string file = scratch.write("shared/Shared.java", "class App {}\n");
        const std::string backup = platform::backupFileName(file);
        ASSERT_EQ(::symlink(victim.c_str(), backup.c_str()), 0);
        TxEditor editor;
        editor.CreateBakFiles = true;
        const std::string text = typed(editor, file);

        Answers answers{answer};
        bool saved = false;
        {
            // Without write permission on the directory, no name in it can be added, renamed or
            // removed, so the link cannot be moved out of the way; the existing file can still be
            // written in place.
            ASSERT_EQ(::chmod(scratch.file("shared").c_str(), 0555), 0);
            testing_support::PermissionChecks checks;
            saved = editor.SaveWithBackup(file, true, answers.questions());
        }
        ::chmod(scratch.file("shared").c_str(), 0755);

        EXPECT_EQ(saved, answer.value_or(false));
        // Comparing the whole list demands exactly one question, naming the backup path and not
        // the saved file.
        if (answer)
            EXPECT_EQ(answers.asked, std::vector<std::string>{"no backup: " + backup});
        EXPECT_EQ(scratch.read("shared/Shared.java"), saved ? text : "class App {}\n");
        // Holds for Yes as well: going on without a backup must not write through the link into
        // its target.
        EXPECT_EQ(scratch.read("home/bashrc"), "the user's own settings\n");
        EXPECT_TRUE(std::filesystem::is_symlink(backup));
    }
}
