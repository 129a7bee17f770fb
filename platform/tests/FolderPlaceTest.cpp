// Where a held folder really lies, and the questions that name it.
#include "platform/FolderPlace.h"

#include "platform/testing/ScratchDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <functional>
#include <iostream>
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

// A link of the user's counts as the user's own only where nobody else could have put it under
// its name: the folder holding it belongs to the user (or root) and others cannot write it, and
// the folders above it are closed to others too, or sticky. Elsewhere the same link, moved there
// by another user, leads the path to the user's folder unasked.
TEST(FolderPlace, ALinkIsTheUsersOwnOnlyWhereNobodyElseCouldHavePutIt)
{
    testing_support::ScratchDir scratch;
    fs::create_directories(scratch.file("private"));
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* what;
        mode_t above;  // the folder above the one holding the link
        uid_t aboveOwner;
        mode_t holder; // the folder holding the link
        uid_t holderOwner;
        bool own;
        bool needsRoot = false;
    };
    const uid_t user = ::geteuid();
    const Case cases[] = {
        {"in a folder of the user's, 0755", 0755, user, 0755, user, true},
        {"in a folder of the user's, 0700, below a sticky folder", 01777, user, 0700, user, true},
        {"in a folder everyone may write", 0755, user, 0777, user, false},
        {"in a folder its group may write", 0755, user, 0775, user, false},
        {"in a folder others may write", 0755, user, 0757, user, false},
        {"in a sticky folder everyone may write", 0755, user, 01777, user, false},
        {"in a folder of the user's, below one everyone may write", 0777, user, 0755, user, false},
        {"in a folder of the user's, below one its group may write", 0775, user, 0755, user, false},
        {"in a folder of root's, below one of root's", 0755, 0, 0755, 0, true, true},
        {"in a folder of another user's, 0755", 0755, user, 0755, 4242, false, true},
        {"in a folder of the user's, below one of another user's", 0755, 4242, 0755, user, false, true},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && !root) {
            std::cout << "skipped without root: " << c.what << "\n";
            continue;
        }
        const std::string above = scratch.file("case" + std::to_string(++number));
        const std::string holder = above + "/holder";
        fs::create_directories(holder);
        fs::create_directory_symlink(scratch.file("private"), holder + "/mine");
        if (c.holderOwner != user)
            ASSERT_EQ(::chown(holder.c_str(), c.holderOwner, c.holderOwner), 0);
        ASSERT_EQ(::chmod(holder.c_str(), c.holder), 0);
        if (c.aboveOwner != user)
            ASSERT_EQ(::chown(above.c_str(), c.aboveOwner, c.aboveOwner), 0);
        ASSERT_EQ(::chmod(above.c_str(), c.above), 0);
        const std::string typed = holder + "/mine";
        EXPECT_EQ(platform::pathLeadsThereByOwnLinks(platform::Folder::open(typed, typed)), c.own);
    }
}
