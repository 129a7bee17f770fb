// The questions a save of a page's file asks before it writes: a file another program changed
// since the page read or last wrote it, and a backup copy whose write failed. Each is asked
// before anything is written; No, or nobody to ask, leaves the file, its backup and what the
// page remembers as they were.
#include "platform/UserFiles.h"

#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/PermissionChecks.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The questions a save asked, answered in turn as the script says (its last answer stands for
// any further question; an empty script: nobody is asked). whileAsked runs inside the first
// question, as another program would act while the box is up.
struct Answers {
    std::vector<bool> script;
    std::function<void()> whileAsked;
    std::vector<std::string> asked;
    std::optional<platform::BackupNotMade> backup;

    bool answer(const std::string& question)
    {
        asked.push_back(question);
        if (const std::function<void()> act = std::exchange(whileAsked, nullptr))
            act();
        return script[std::min(asked.size(), script.size()) - 1];
    }

    platform::WriteQuestions questions()
    {
        if (script.empty())
            return {};
        platform::WriteQuestions questions;
        questions.overwriteChangedFile = [this](const std::string& file) { return answer("changed: " + file); };
        questions.replaceOtherFile = [this](const std::string& file, const platform::NameNow&) {
            return answer("other file: " + file);
        };
        questions.saveWithoutBackup = [this](const std::string& file, const platform::BackupNotMade& why) {
            backup = why;
            return answer("no backup: " + file);
        };
        return questions;
    }
};

const std::vector<bool> kNobody, kNo{false}, kYes{true};

std::string answerName(const std::vector<bool>& script)
{
    return script.empty() ? "nobody asked" : script[0] ? "Yes" : "No";
}

// Another program writing into the file itself, as a shell's ">>" does, or over its first bytes.
void writeInto(const std::string& file, std::string_view text, int flags)
{
    const int fd = ::open(file.c_str(), O_WRONLY | flags);
    ASSERT_GE(fd, 0) << file;
    ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(fd);
}

// A modification time far from now, so any write after it shows.
void backdate(const std::string& file)
{
    const struct timespec times[2] = {{1577836800, 0}, {1577836800, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

} // namespace

// A file changed by another program since the page read or last wrote it (its size or its
// modification time differ; for a file of another user, who can set both back, its change time)
// is asked about, naming it; what the workbench wrote itself is not.
TEST(SaveQuestions, AFileChangedSinceItWasReadOrWrittenIsWrittenOverOnlyAfterAQuestion)
{
    struct Case {
        const char* name;
        // Acts on the file after the page read it; may save through the road as the page.
        std::function<void(const std::string& file, platform::OpenedFile& opened)> act;
        bool asked;
        bool anotherUsersFile = false; // the file is another user's from the start (needs root)
    };
    const Case cases[] = {
        {"a line appended by another program",
         [](auto& file, auto&) { writeInto(file, "// external edit\n", O_APPEND); }, true},
        {"rewritten at the same size", [](auto& file, auto&) { writeInto(file, "CLASS", 0); }, true},
        {"only its modification time moved", [](auto& file, auto&) { ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), nullptr, 0), 0); },
         true},
        {"another user's file rewritten at the same size, its modification time set back",
         [](auto& file, auto&) {
             writeInto(file, "CLASS", 0);
             backdate(file);
         },
         true, true},
        {"written in place by another program after the page wrote it",
         [](auto& file, platform::OpenedFile& opened) {
             ASSERT_EQ(::link(file.c_str(), (file + ".second").c_str()), 0);
             opened = platform::saveOpenedFile(opened, "class App { int saved; }\n", false, {}).value();
             writeInto(file, "// external edit\n", O_APPEND);
         },
         true},
        {"unchanged", [](auto&, auto&) {}, false},
        {"only its mode changed", [](auto& file, auto&) { ASSERT_EQ(::chmod(file.c_str(), 0600), 0); }, false},
        {"saved by the page before",
         [](auto&, platform::OpenedFile& opened) {
             opened = platform::saveOpenedFile(opened, "class App { int saved; }\n", false, {}).value();
         },
         false},
        {"saved in place by the page before (a file with a second name)",
         [](auto& file, platform::OpenedFile& opened) {
             ASSERT_EQ(::link(file.c_str(), (file + ".second").c_str()), 0);
             opened = platform::saveOpenedFile(opened, "class App { int saved; }\n", false, {}).value();
         },
         false},
    };
    for (const Case& c : cases) {
        if (c.anotherUsersFile && ::geteuid() != 0) {
            std::cout << "skipped without root: " << c.name << "\n";
            continue;
        }
        for (const std::vector<bool>& script : {kNobody, kNo, kYes}) {
            SCOPED_TRACE(std::string(c.name) + ", " + answerName(script));
            testing_support::ScratchDir scratch;
            const std::string file = scratch.write("src/count.java", "class App {}\n");
            if (c.anotherUsersFile) {
                ASSERT_EQ(::chown(file.c_str(), 4242, 4242), 0);
                ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
            }
            backdate(file);
            platform::OpenedFile opened = platform::readUserFile(file).opened;
            c.act(file, opened);
            const std::string before = scratch.read("src/count.java");

            Answers answers{script};
            const std::optional<platform::OpenedFile> saved =
                platform::saveOpenedFile(opened, "class App { int typed; }\n", true, answers.questions());
            const bool written = !c.asked || script == kYes;
            EXPECT_EQ(saved.has_value(), written);
            EXPECT_EQ(answers.asked, c.asked && !script.empty() ? std::vector<std::string>{"changed: " + file}
                                                                : std::vector<std::string>{});
            EXPECT_EQ(scratch.read("src/count.java"), written ? "class App { int typed; }\n" : before);
            if (written) {
                // The backup keeps what was on disk, the other program's change included.
                EXPECT_EQ(scratch.read("src/count.java.BAK"), before);
                // What the page wrote itself is no change of another program.
                Answers again{kYes};
                EXPECT_TRUE(platform::saveOpenedFile(*saved, "class App { int more; }\n", false, again.questions()));
                EXPECT_TRUE(again.asked.empty());
            } else {
                EXPECT_FALSE(fs::exists(scratch.file("src/count.java.BAK")));
            }
        }
    }
}

// A Yes is given to the file as the question found it: a name swapped for another file while the
// box is up is asked about anew and never written into, and a further change asks again. Each
// question after the first is answered No.
TEST(SaveQuestions, AYesStillPassesTheChecksAfterTheQuestion)
{
    struct Case {
        const char* name;
        std::function<void(const std::string& file)> whileAsked;
        std::vector<std::string> asked; // each followed by the file's name
        std::string left;               // what the file's name holds afterwards
        bool anotherUsersFile = false;  // the file is another user's from the start (needs root)
    };
    const Case cases[] = {
        {"nothing happens meanwhile", [](auto&) {}, {"changed: "}, "class App { int typed; }\n"},
        {"the name is swapped for another file",
         [](const std::string& file) { ASSERT_EQ(::rename((file + ".other").c_str(), file.c_str()), 0); },
         {"changed: ", "other file: "}, "another program's file\n"},
        {"another program writes again", [](const std::string& file) { writeInto(file, "// second edit\n", O_APPEND); },
         {"changed: ", "changed: "}, "class App {}\n// external edit\n// second edit\n"},
        {"the other user rewrites his file at the same size and sets its modification time back",
         [](const std::string& file) {
             struct stat before {};
             ASSERT_EQ(::stat(file.c_str(), &before), 0);
             writeInto(file, "CLASS", 0);
             const struct timespec times[2] = {before.st_atim, before.st_mtim};
             ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
         },
         {"changed: ", "changed: "}, "CLASS App {}\n// external edit\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.anotherUsersFile && ::geteuid() != 0) {
            std::cout << "skipped without root: " << c.name << "\n";
            continue;
        }
        testing_support::ScratchDir scratch;
        const std::string file = scratch.write("src/count.java", "class App {}\n");
        scratch.write("src/count.java.other", "another program's file\n");
        if (c.anotherUsersFile)
            ASSERT_EQ(::chown(file.c_str(), 4242, 4242), 0);
        backdate(file);
        const platform::OpenedFile opened = platform::readUserFile(file).opened;
        writeInto(file, "// external edit\n", O_APPEND);

        Answers answers{{true, false}, [&] { c.whileAsked(file); }};
        const bool saved = platform::saveOpenedFile(opened, "class App { int typed; }\n", false, answers.questions()).has_value();
        std::vector<std::string> expected;
        for (const std::string& question : c.asked)
            expected.push_back(question + file);
        EXPECT_EQ(answers.asked, expected);
        EXPECT_EQ(saved, c.asked.size() == 1);
        EXPECT_EQ(scratch.read("src/count.java"), c.left);
    }
}

// A backup copy whose write fails (no permission in its folder, the file size limit) is asked
// about with the failure that names it; Yes saves without it, No and nobody save nothing.
TEST(SaveQuestions, ABackupThatCannotBeWrittenIsAskedAbout)
{
    struct Case {
        const char* name;
        int reason;
    };
    const Case cases[] = {
        {"a folder the user cannot write", EACCES},
        {"the file size limit", EFBIG},
    };
    const std::string old(8192, 'o');
    const std::string typed = "class App {}\n";
    for (const Case& c : cases) {
        for (const std::vector<bool>& script : {kNobody, kNo, kYes}) {
            SCOPED_TRACE(std::string(c.name) + ", " + answerName(script));
            testing_support::ScratchDir scratch;
            const std::string file = scratch.write("src/App.java", old);
            const std::string backup = platform::backupFileName(file);
            const platform::OpenedFile opened = platform::readUserFile(file).opened;

            Answers answers{script};
            std::optional<platform::OpenedFile> saved;
            {
                // The file itself can still be written: in place, or as it is smaller than the limit.
                std::optional<testing_support::PermissionChecks> checks;
                std::optional<testing_support::FileSizeLimit> limit;
                if (c.reason == EACCES) {
                    ASSERT_EQ(::chmod(scratch.file("src").c_str(), 0555), 0);
                    checks.emplace();
                } else {
                    limit.emplace(4096);
                }
                saved = platform::saveOpenedFile(opened, typed, true, answers.questions());
            }
            ::chmod(scratch.file("src").c_str(), 0755);

            EXPECT_EQ(saved.has_value(), script == kYes);
            EXPECT_TRUE(scratch.read("src/App.java") == (saved ? typed : old)) << "the file was written";
            EXPECT_FALSE(fs::exists(fs::symlink_status(backup)));
            if (script.empty())
                continue;
            EXPECT_EQ(answers.asked, std::vector<std::string>{"no backup: " + backup});
            if (!answers.backup || !answers.backup->failure) {
                ADD_FAILURE() << "the question was not told why";
                continue;
            }
            EXPECT_EQ(answers.backup->why, platform::BackupRefusal::WriteFailed);
            EXPECT_EQ(answers.backup->failure->reason(), c.reason);
            EXPECT_EQ(answers.backup->failure->path(), backup);
        }
    }
}
