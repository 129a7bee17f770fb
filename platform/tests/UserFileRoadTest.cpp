// The write road of the files the user edits, within one user: a page's file is saved only as
// the file it read, in the folder it read it from; a file opened through a link on purpose stays
// the file the link led to; a name the page never read has its link replaced, with nothing behind
// it copied or written. Swaps by another user are tested in the editor's tests, as two users.
#include "platform/UserFiles.h"

#include "platform/Paths.h"
#include "platform/testing/PermissionChecks.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

platform::WriteQuestions answeringYes(std::vector<std::string>& asked)
{
    platform::WriteQuestions questions;
    questions.replaceOtherFile = [&asked](const std::string& file, const platform::NameNow& now) {
        asked.push_back("other " + file + " -> " + now.leadsTo);
        return true;
    };
    questions.overwriteExisting = [&asked](const std::string& file, const platform::NameNow& now) {
        asked.push_back("overwrite " + file + " -> " + now.leadsTo);
        return true;
    };
    return questions;
}

} // namespace

TEST(UserFileRoad, AFileOpenedThroughALinkKeepsBeingSavedToTheFileItLedTo)
{
    testing_support::ScratchDir scratch;
    const std::string first = scratch.write("dotfiles/App.java", "class App {}\n");
    const std::string second = scratch.write("other/App.java", "class Other {}\n");
    const std::string link = scratch.file("App.java");
    ASSERT_EQ(::symlink(first.c_str(), link.c_str()), 0);
    const platform::ReadUserFile read = platform::readUserFile(link);
    EXPECT_TRUE(read.opened.throughLink);
    EXPECT_EQ(read.opened.file, first);

    // The link now leads elsewhere: the save still goes to the file read, and the link stays.
    ASSERT_EQ(::unlink(link.c_str()), 0);
    ASSERT_EQ(::symlink(second.c_str(), link.c_str()), 0);
    std::vector<std::string> asked;
    const auto saved = platform::saveOpenedFile(read.opened, "class App { int x; }\n", true, answeringYes(asked));
    ASSERT_TRUE(saved);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(scratch.read("dotfiles/App.java"), "class App { int x; }\n");
    EXPECT_EQ(scratch.read("dotfiles/App.java.BAK"), "class App {}\n");
    EXPECT_EQ(scratch.read("other/App.java"), "class Other {}\n");
    EXPECT_TRUE(fs::is_symlink(link));
    // What the page remembers now is the file written, so the next save needs no question.
    EXPECT_TRUE(platform::saveOpenedFile(*saved, "class App { int y; }\n", false, answeringYes(asked)));
    EXPECT_TRUE(asked.empty());
}

// Another user's link is never taken for a file the user opened on purpose: the page stands for
// the name, so a save asks, and Yes replaces the link; what it led to stays as it was.
TEST(UserFileRoad, AnotherUsersLinkStandsForItselfNotForTheFileItLeadsTo)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a link of another user needs root";
    testing_support::ScratchDir scratch;
    const std::string own = scratch.write("home/.bashrc", "alias ll='ls -l'\n");
    const std::string link = scratch.file("Shared.java");
    ASSERT_EQ(::symlink(own.c_str(), link.c_str()), 0);
    ASSERT_EQ(::lchown(link.c_str(), 4242, 4242), 0);
    const platform::ReadUserFile read = platform::readUserFile(link);
    EXPECT_FALSE(read.opened.throughLink);
    EXPECT_EQ(read.opened.file, link);

    EXPECT_FALSE(platform::saveOpenedFile(read.opened, "edited\n", true, {}));
    std::vector<std::string> asked;
    EXPECT_TRUE(platform::saveOpenedFile(read.opened, "edited\n", true, answeringYes(asked)));
    EXPECT_EQ(asked, std::vector<std::string>{"other " + link + " -> " + own});
    EXPECT_EQ(scratch.read("home/.bashrc"), "alias ll='ls -l'\n");
    EXPECT_FALSE(fs::exists(scratch.file("home/.bashrc.BAK")));
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(scratch.read("Shared.java"), "edited\n");
}

TEST(UserFileRoad, AFolderNoLongerTheOneReadFromIsRefused)
{
    testing_support::ScratchDir scratch;
    const std::string file = scratch.write("shared/sub/Shared.java", "class Shared {}\n");
    scratch.write("home/proj/Shared.java", "class Shared { /* own */ }\n");
    const platform::OpenedFile opened = platform::readUserFile(file).opened;
    fs::rename(scratch.file("shared/sub"), scratch.file("shared/sub.old"));
    fs::create_directory_symlink(scratch.file("home/proj"), scratch.file("shared/sub"));
    std::vector<std::string> asked;
    try {
        platform::saveOpenedFile(opened, "class Shared { int x; }\n", true, answeringYes(asked));
        ADD_FAILURE() << "saved into another folder";
    } catch (const platform::FileError& failure) {
        EXPECT_EQ(failure.reason(), platform::FileError::FolderChanged);
        EXPECT_EQ(failure.path(), file);
    }
    EXPECT_EQ(scratch.read("home/proj/Shared.java"), "class Shared { /* own */ }\n");
    EXPECT_FALSE(fs::exists(scratch.file("home/proj/Shared.java.BAK")));
}

// A name the page never read: nothing stands there (made exclusively), a file of the user's own
// (asked, written over with its backup), or a link (asked, naming where it leads; replaced, and
// nothing behind it copied).
TEST(UserFileRoad, ANameNeverReadIsMadeOrReplacedNeverWrittenThrough)
{
    testing_support::ScratchDir scratch;
    const std::string outside = scratch.write("outside/Secret.java", "not the user's project\n");
    const std::string own = scratch.write("tgt/Own.java", "old\n");
    fs::create_symlink(outside, scratch.file("tgt/Linked.java"));
    fs::create_symlink(scratch.file("outside/Missing.java"), scratch.file("tgt/Dangling.java"));
    const platform::Folder folder = platform::Folder::open(scratch.file("tgt"), scratch.file("tgt"));
    std::vector<std::string> asked;
    for (const char* name : {"New.java", "Own.java", "Linked.java", "Dangling.java"})
        ASSERT_TRUE(platform::saveNewFile(folder, name, std::string("new ") + name + "\n", true, platform::NewFileMode::Private,
                                          answeringYes(asked)));

    EXPECT_EQ(asked, (std::vector<std::string>{"overwrite " + own + " -> ",
                                                "overwrite " + scratch.file("tgt/Linked.java") + " -> " + outside,
                                                "overwrite " + scratch.file("tgt/Dangling.java") + " -> " +
                                                    scratch.file("outside/Missing.java")}));
    for (const char* name : {"New.java", "Own.java", "Linked.java", "Dangling.java"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(scratch.file(std::string("tgt/") + name))));
        EXPECT_EQ(scratch.read(std::string("tgt/") + name), std::string("new ") + name + "\n");
    }
    EXPECT_EQ(scratch.read("tgt/Own.java.BAK"), "old\n");
    EXPECT_FALSE(fs::exists(fs::symlink_status(scratch.file("tgt/Linked.java.BAK"))));
    EXPECT_EQ(scratch.read("outside/Secret.java"), "not the user's project\n");
    EXPECT_FALSE(fs::exists(scratch.file("outside/Missing.java")));

    // Nobody to ask: a link is replaced as before, a file of the user's own is left alone.
    fs::create_symlink(outside, scratch.file("tgt/Again.java"));
    EXPECT_TRUE(platform::saveNewFile(folder, "Again.java", "again\n", false, platform::NewFileMode::UsersDefault, {}));
    EXPECT_FALSE(platform::saveNewFile(folder, "Own.java", "unasked\n", false, platform::NewFileMode::UsersDefault, {}));
    EXPECT_EQ(scratch.read("tgt/Own.java"), "new Own.java\n");
    EXPECT_EQ(scratch.read("outside/Secret.java"), "not the user's project\n");
}

// A folder the user may write and enter but not list takes saves as any other.
TEST(UserFileRoad, AFolderThatCannotBeListedIsWrittenIn)
{
    testing_support::ScratchDir scratch;
    const std::string file = scratch.write("drop/App.java", "class App {}\n");
    ASSERT_EQ(::chmod(scratch.file("drop").c_str(), 0300), 0);
    {
        testing_support::PermissionChecks checks;
        const platform::OpenedFile opened = platform::readUserFile(file).opened;
        EXPECT_TRUE(platform::saveOpenedFile(opened, "class App { int x; }\n", true, {}));
        EXPECT_TRUE(platform::saveNewFile(scratch.file("drop/New.java"), "class New {}\n", false,
                                          platform::NewFileMode::UsersDefault, {}));
    }
    ::chmod(scratch.file("drop").c_str(), 0700);
    EXPECT_EQ(scratch.read("drop/App.java"), "class App { int x; }\n");
    EXPECT_EQ(scratch.read("drop/App.java.BAK"), "class App {}\n");
    EXPECT_EQ(scratch.read("drop/New.java"), "class New {}\n");
}
