// Backups are named after the whole file name and keep the file's mode. Whatever stands under a
// backup's name is never written through: a link, a FIFO, another name of some file or another
// user's file is replaced by a new file where the directory lets the user do that, and is left
// as it is otherwise, with the refusal said.
#include "platform/UserFiles.h"

#include "platform/Paths.h"
#include "platform/testing/FifoWatchdog.h"
#include "platform/testing/PermissionChecks.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using platform::backupFileName;
using platform::BackupRefusal;

namespace {

struct stat lstatOf(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

// Copies the file to its backup name as a save does: its text, its mode.
BackupRefusal backUp(const std::string& file)
{
    return platform::writeBackupFile(backupFileName(file), platform::readFileBytes(file).value(), lstatOf(file).st_mode & 0777);
}

} // namespace

TEST(BackupCopy, NamedAfterTheWholeFileName)
{
    EXPECT_EQ(backupFileName("/src/App.java"), "/src/App.java.BAK");
    EXPECT_NE(backupFileName("/src/App.java"), backupFileName("/src/App.html"));
    EXPECT_EQ(backupFileName("/src/Demo.applet.java"), "/src/Demo.applet.java.BAK");
}

TEST(BackupCopy, CopiesAnExistingFileKeepingItsMode)
{
    testing_support::ScratchDir dir;
    const std::string java = dir.write("App.java", "class App {}\n");
    const std::string html = dir.write("App.html", "<html>\n");
    ::chmod(java.c_str(), 0600);
    // An old backup of the user's own is written over, and takes the file's mode anew.
    dir.write("App.java.BAK", "an older text\n");
    ::chmod(dir.file("App.java.BAK").c_str(), 0644);
    EXPECT_EQ(backUp(java), BackupRefusal::None);
    EXPECT_EQ(backUp(html), BackupRefusal::None);
    EXPECT_EQ(dir.read("App.java.BAK"), "class App {}\n");
    EXPECT_EQ(dir.read("App.html.BAK"), "<html>\n");
    EXPECT_EQ(lstatOf(dir.file("App.java.BAK")).st_mode & 0777, 0600u);
}

TEST(BackupCopy, WhatStandsUnderTheBackupsNameIsNeverWrittenThrough)
{
    struct Case {
        const char* name;
        // Puts something under the backup's name; "victim" is a file of the user elsewhere.
        std::function<void(const std::string& backup, const std::string& victim)> plant;
        BackupRefusal refusal; // when the directory does not let the user replace the name
        bool needsRoot = false;
    };
    const Case cases[] = {
        {"a link to a file of the user", [](auto& backup, auto& victim) { ASSERT_EQ(::symlink(victim.c_str(), backup.c_str()), 0); },
         BackupRefusal::Link},
        {"a link to a FIFO",
         [](auto& backup, auto& victim) {
             ASSERT_EQ(::mkfifo((victim + ".fifo").c_str(), 0600), 0);
             ASSERT_EQ(::symlink((victim + ".fifo").c_str(), backup.c_str()), 0);
         },
         BackupRefusal::Link},
        {"a FIFO", [](auto& backup, auto&) { ASSERT_EQ(::mkfifo(backup.c_str(), 0600), 0); }, BackupRefusal::NotRegular},
        {"a second name of the user's file", [](auto& backup, auto& victim) { ASSERT_EQ(::link(victim.c_str(), backup.c_str()), 0); },
         BackupRefusal::SeveralLinks},
        {"a file of another user",
         [](auto& backup, auto&) {
             ASSERT_EQ(::close(::open(backup.c_str(), O_WRONLY | O_CREAT, 0666)), 0);
             ASSERT_EQ(::chmod(backup.c_str(), 0666), 0);
             ASSERT_EQ(::chown(backup.c_str(), 4242, 4242), 0);
         },
         BackupRefusal::OtherOwner, true},
    };
    for (const Case& c : cases) {
        for (const bool writableDirectory : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (writableDirectory ? ", replaceable" : ", in a directory the user cannot write"));
            if (c.needsRoot && ::geteuid() != 0) {
                std::cout << "skipped without root: " << c.name << "\n";
                continue;
            }
            testing_support::ScratchDir scratch;
            const std::string victim = scratch.write("home/bashrc", "the user's own settings\n");
            ASSERT_EQ(::chmod(victim.c_str(), 0640), 0);
            const std::string file = scratch.write("shared/Shared.java", "echo PAYLOAD\n");
            const std::string backup = backupFileName(file);
            c.plant(backup, victim);
            const struct stat planted = lstatOf(backup);
            testing_support::FifoWatchdog watchdog(victim + ".fifo");

            BackupRefusal made = BackupRefusal::None;
            {
                std::optional<testing_support::PermissionChecks> checks;
                if (!writableDirectory) {
                    ASSERT_EQ(::chmod(scratch.file("shared").c_str(), 0555), 0);
                    checks.emplace();
                }
                made = backUp(file);
            }
            ::chmod(scratch.file("shared").c_str(), 0755);

            EXPECT_EQ(scratch.read("home/bashrc"), "the user's own settings\n");
            EXPECT_EQ(lstatOf(victim).st_mode & 07777, 0640u);
            const struct stat after = lstatOf(backup);
            if (writableDirectory) {
                EXPECT_EQ(made, BackupRefusal::None);
                EXPECT_TRUE(S_ISREG(after.st_mode));
                EXPECT_EQ(after.st_nlink, 1u);
                EXPECT_EQ(after.st_uid, ::geteuid());
                EXPECT_EQ(scratch.read("shared/Shared.java.BAK"), "echo PAYLOAD\n");
            } else {
                EXPECT_EQ(made, c.refusal);
                EXPECT_EQ(after.st_ino, planted.st_ino);
                EXPECT_EQ(after.st_mode, planted.st_mode);
            }
        }
    }
}
