// Which folders may take the user's files: the user's own, closed to the writes of others, below
// folders of the user or root that others cannot write to (or that are sticky); and which folders
// of the program tree may go on a class path, where the tree's owner is trusted too. The test
// runs as root, the user here, and gives folders and links to other users; skipped otherwise.
#include "platform/FolderCheck.h"
#include "platform/ProgramDirs.h"
#include "platform/RoadSeam.h"
#include "platform/testing/LocalUsers.h"
#include "platform/testing/ScopedVariables.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using platform::FolderRefusal;
using platform::FolderRule;
using testing_support::LocalUsers;
using testing_support::UserM;
using Cause = FolderRefusal::Cause;

TEST(FolderCheck, OnlyTheUsersOwnFolderBelowFoldersNobodyElseMayChangePasses)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "folders of another user need root";
    struct Case {
        const char* name;
        // Makes the folders; gives the folder to check, relative to the scratch directory.
        std::function<std::string(const LocalUsers&)> make;
        FolderRule rule;
        std::optional<Cause> refused; // nothing: the folder passes
        const char* culprit;          // relative to the scratch directory
        bool onTheWay;
    };
    const FolderRule userFolder{.create = true, .mayBeLink = true};
    // The program tree's own folders: its owner M is trusted as root is.
    const FolderRule programFolder{.alsoOwnedBy = {0, UserM}};
    const Case cases[] = {
        {"own folder, others may read", [](const LocalUsers& u) { u.directory("f", 0, 0755); return "f"; }, {}, {}, "", false},
        {"own folder, group may write", [](const LocalUsers& u) { u.directory("f", 0, 0775); return "f"; }, {},
         Cause::OthersMayWrite, "f", false},
        {"own folder, others may read, private rule", [](const LocalUsers& u) { u.directory("f", 0, 0755); return "f"; },
         {.closedTo = 077}, Cause::OthersMayWrite, "f", false},
        {"another user's folder", [](const LocalUsers& u) { u.directory("f", UserM, 0700); return "f"; }, {},
         Cause::OtherOwner, "f", false},
        {"a folder above of another user", [](const LocalUsers& u) { u.directory("m/f", 0, 0700); u.directory("m", UserM, 0755); return "m/f"; },
         {}, Cause::OtherOwner, "m", true},
        {"a folder above that others may write to", [](const LocalUsers& u) { u.directory("o/f", 0, 0700); u.directory("o", 0, 0777); return "o/f"; },
         {}, Cause::OthersMayWrite, "o", true},
        {"a folder above that the group may write to", [](const LocalUsers& u) { u.directory("g/f", 0, 0700); u.directory("g", 0, 0770); return "g/f"; },
         {}, Cause::OthersMayWrite, "g", true},
        {"a sticky folder above, as /tmp", [](const LocalUsers& u) { u.directory("t/f", 0, 0700); u.directory("t", 0, 01777); return "t/f"; },
         {}, {}, "", false},
        {"the user's link on the way", [](const LocalUsers& u) { u.directory("real/f", 0, 0700); u.link("l", "real", 0); return "l/f"; },
         {}, {}, "", false},
        // Another user may have moved the user's link there from a folder of his own.
        {"the user's link on the way, in a sticky folder",
         [](const LocalUsers& u) { u.directory("real/f", 0, 0700); u.directory("t", 0, 01777); u.link("t/l", u.scratch().file("real"), 0); return "t/l/f"; },
         {}, Cause::OthersMayWrite, "t", true},
        {"the user's link in the folder's place, in a sticky folder, where one may stand",
         [](const LocalUsers& u) { u.directory("real", 0, 0700); u.directory("t", 0, 01777); u.link("t/f", u.scratch().file("real"), 0); return "t/f"; },
         userFolder, Cause::OthersMayWrite, "t", true},
        {"another user's link on the way, in a sticky folder",
         [](const LocalUsers& u) { u.directory("real/f", 0, 0700); u.directory("t", 0, 01777); u.link("t/l", u.scratch().file("real"), UserM); return "t/l/f"; },
         {}, Cause::OtherOwner, "t/l", true},
        {"the user's link into another user's folder",
         [](const LocalUsers& u) { u.directory("m/f", 0, 0700); u.directory("m", UserM, 0755); u.link("l", u.scratch().file("m"), 0); return "l/f"; },
         {}, Cause::OtherOwner, "m", true},
        {"a file in the folder's place", [](const LocalUsers& u) { u.file("f", "x", 0, 0600); return "f"; }, userFolder,
         Cause::NotAFolder, "f", false},
        {"a link in the folder's place", [](const LocalUsers& u) { u.directory("real", 0, 0700); u.link("f", "real", 0); return "f"; }, {},
         Cause::NotAFolder, "f", false},
        {"the user's link in the folder's place, where one may stand",
         [](const LocalUsers& u) { u.directory("real", 0, 0700); u.link("f", "real", 0); return "f"; }, userFolder, {}, "", false},
        {"another user's link in the folder's place, in a sticky folder",
         [](const LocalUsers& u) { u.directory("real", 0, 0700); u.directory("t", 0, 01777); u.link("t/f", u.scratch().file("real"), UserM); return "t/f"; },
         userFolder, Cause::OtherOwner, "t/f", false},
        {"missing folders are made", [](const LocalUsers&) { return "new/er/f"; }, userFolder, {}, "", false},
        {"missing folders are not made below a folder others may write to",
         [](const LocalUsers& u) { u.directory("o", 0, 0777); return "o/new/f"; }, userFolder, Cause::OthersMayWrite, "o", true},
        {"missing, not to be made", [](const LocalUsers&) { return "none"; }, {}, Cause::Unreachable, "none", false},
        {"another user's folder below another user's, both trusted",
         [](const LocalUsers& u) { u.directory("m/f", UserM, 0755); u.directory("m", UserM, 0755); return "m/f"; },
         programFolder, {}, "", false},
        {"a trusted user's link on the way",
         [](const LocalUsers& u) { u.directory("real/f", 0, 0700); u.directory("t", UserM, 0755); u.link("t/l", u.scratch().file("real"), UserM); return "t/l/f"; },
         programFolder, {}, "", false},
        {"a trusted user's link on the way, in a sticky folder",
         [](const LocalUsers& u) { u.directory("real/f", 0, 0700); u.directory("t", 0, 01777); u.link("t/l", u.scratch().file("real"), UserM); return "t/l/f"; },
         programFolder, Cause::OthersMayWrite, "t", true},
        {"a trusted user's folder that others may write to",
         [](const LocalUsers& u) { u.directory("m", UserM, 0777); return "m"; }, programFolder, Cause::OthersMayWrite, "m", false},
        {"a folder of a user not trusted below a trusted user's",
         [](const LocalUsers& u) { u.directory("m/n", UserM + 2, 0755); u.directory("m", UserM, 0755); return "m/n"; },
         programFolder, Cause::OtherOwner, "m/n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalUsers users;
        const std::string folder = users.scratch().file(c.make(users));
        const auto refusal = platform::checkFolder(folder, c.rule);
        ASSERT_EQ(refusal.has_value(), c.refused.has_value()) << (refusal ? refusal->text() : "passed");
        if (refusal) {
            EXPECT_EQ(refusal->cause, *c.refused);
            EXPECT_EQ(refusal->culprit, users.scratch().file(c.culprit));
            EXPECT_EQ(refusal->onTheWay, c.onTheWay);
            // Who may write to the culprit comes along.
            struct stat culprit {};
            ASSERT_EQ(::lstat(refusal->culprit.c_str(), &culprit), refusal->cause == Cause::Unreachable ? -1 : 0);
            if (refusal->cause == Cause::OtherOwner || refusal->cause == Cause::OthersMayWrite) {
                EXPECT_EQ(refusal->owner, culprit.st_uid);
                EXPECT_EQ(refusal->group, culprit.st_gid);
                EXPECT_EQ(refusal->mode, culprit.st_mode);
            }
        } else {
            EXPECT_TRUE(std::filesystem::is_directory(folder));
        }
    }
}

// Folders made on the way are the user's alone; nothing is made below a folder that fails.
TEST(FolderCheck, MadeFoldersArePrivate)
{
    LocalUsers users;
    const std::string folder = users.scratch().file("a/b");
    ASSERT_FALSE(platform::checkFolder(folder, {.create = true}));
    struct stat info {};
    for (const char* made : {"a", "a/b"}) {
        ASSERT_EQ(::lstat(users.scratch().file(made).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0700u) << made;
    }

    users.directory("open", ::geteuid(), 0777);
    EXPECT_TRUE(platform::checkFolder(users.scratch().file("open/c/d"), {.create = true}));
    EXPECT_FALSE(std::filesystem::exists(users.scratch().file("open/c")));
}

// A class folder is looked through at any depth, on descriptors, never following a link: an entry
// of another user (a file, a link, a folder), or a folder inside that every user may write,
// refuses it, however closed the folder is now. The user's own links are the user's choice and
// are not followed; the program tree's trusted owners may own what its folders hold.
TEST(FolderCheck, WhatAClassFolderHoldsAtAnyDepth)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "entries of another user need root";
    struct Case {
        const char* name;
        // Fills the folder "f" (the user's, 0700).
        std::function<void(const LocalUsers&)> fill;
        FolderRule rule;
        std::optional<Cause> refused; // nothing: the folder passes
        const char* culprit;          // relative to the scratch directory
    };
    const FolderRule classFolder{.contentsToo = true};
    const FolderRule programFolder{.alsoOwnedBy = {UserM}, .contentsToo = true};
    const Case cases[] = {
        {"empty", [](const LocalUsers&) {}, classFolder, {}, ""},
        {"the user's classes, packages and links",
         [](const LocalUsers& u) {
             u.file("f/A.class", "x", 0, 0644);
             u.file("f/p/q/B.class", "x", 0, 0644);
             u.link("f/p/Elsewhere.class", "/etc/hostname", 0);
             u.link("f/up", "..", 0);
         },
         classFolder, {}, ""},
        {"another user's file", [](const LocalUsers& u) { u.file("f/Hello.class", "x", UserM, 0666); }, classFolder,
         Cause::OtherOwner, "f/Hello.class"},
        {"another user's link", [](const LocalUsers& u) { u.link("f/Note.class", "/etc/hostname", UserM); },
         classFolder, Cause::OtherOwner, "f/Note.class"},
        {"another user's empty folder", [](const LocalUsers& u) { u.directory("f/p", UserM, 0755); }, classFolder,
         Cause::OtherOwner, "f/p"},
        {"another user's file deep down", [](const LocalUsers& u) { u.file("f/a/b/c/d/X.class", "x", UserM, 0644); },
         classFolder, Cause::OtherOwner, "f/a/b/c/d/X.class"},
        {"a folder inside that every user may write", [](const LocalUsers& u) { u.directory("f/p", 0, 0777); },
         classFolder, Cause::OthersMayWrite, "f/p"},
        {"a folder inside that the group may write, as javac makes it with umask 002",
         [](const LocalUsers& u) { u.directory("f/p", 0, 0775); }, classFolder, {}, ""},
        {"the user's link to another user's folder is not followed",
         [](const LocalUsers& u) {
             u.file("m/Evil.class", "x", UserM, 0644);
             u.link("f/lib", u.scratch().file("m"), 0);
         },
         classFolder, {}, ""},
        {"the folder is left as it is without the rule",
         [](const LocalUsers& u) { u.file("f/Hello.class", "x", UserM, 0666); }, FolderRule{}, {}, ""},
        {"a trusted owner's entries in a program folder",
         [](const LocalUsers& u) {
             u.file("f/p/A.class", "x", UserM, 0644);
             u.link("f/B.class", "/etc/hostname", UserM);
         },
         programFolder, {}, ""},
        {"an entry of a user not trusted in a program folder",
         [](const LocalUsers& u) { u.file("f/p/A.class", "x", UserM + 2, 0644); }, programFolder, Cause::OtherOwner,
         "f/p/A.class"},
        {"nested deeper than looked through",
         [](const LocalUsers& u) {
             std::string deep = "f";
             for (int i = 0; i < 130; ++i)
                 deep += "/d";
             u.directory(deep, 0, 0700);
         },
         classFolder, Cause::Unreachable, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalUsers users;
        const std::string folder = users.directory("f", 0, 0700);
        c.fill(users);
        const auto refusal = platform::checkFolder(folder, c.rule);
        ASSERT_EQ(refusal.has_value(), c.refused.has_value()) << (refusal ? refusal->text() : "passed");
        if (!refusal)
            continue;
        EXPECT_EQ(refusal->cause, *c.refused);
        EXPECT_TRUE(refusal->inside);
        EXPECT_FALSE(refusal->onTheWay);
        if (!c.culprit) {
            EXPECT_EQ(refusal->error, ELOOP);
            continue;
        }
        EXPECT_EQ(refusal->culprit, users.scratch().file(c.culprit));
        struct stat culprit {};
        ASSERT_EQ(::lstat(refusal->culprit.c_str(), &culprit), 0);
        EXPECT_EQ(refusal->owner, culprit.st_uid);
        EXPECT_EQ(refusal->mode, culprit.st_mode);
    }
}

// The folder reached through the user's link is the one looked through.
TEST(FolderCheck, TheFolderBehindTheUsersLinkIsLookedThrough)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "entries of another user need root";
    LocalUsers users;
    users.directory("real", 0, 0700);
    users.file("real/Hello.class", "x", UserM, 0644);
    const std::string link = users.link("out", users.scratch().file("real"), 0);
    const auto refusal = platform::checkFolder(link, {.mayBeLink = true, .contentsToo = true});
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->cause, Cause::OtherOwner);
    EXPECT_EQ(refusal->culprit, users.scratch().file("real/Hello.class"));
}

// A folder inside swapped for another user's between its look and its open: the folder opened is
// the one held to the rule.
TEST(FolderCheck, AFolderInsideSwappedBeforeItsOpenIsCheckedAsOpened)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "entries of another user need root";
    LocalUsers users;
    const std::string folder = users.directory("f", 0, 0700);
    users.directory("f/p", 0, 0700);
    const std::string theirs = users.directory("m", UserM, 0755);
    platform::roadseam::setHook([&](platform::roadseam::Step step, const std::string& path) {
        if (step == platform::roadseam::Step::Open && path == folder + "/p") {
            std::filesystem::rename(path, users.scratch().file("was-p"));
            std::filesystem::rename(theirs, path);
        }
    });
    const auto refusal = platform::checkFolder(folder, {.contentsToo = true});
    platform::roadseam::setHook({});
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->cause, Cause::OtherOwner);
    EXPECT_EQ(refusal->culprit, folder + "/p");
    EXPECT_EQ(refusal->owner, UserM);
}

// A folder holding more entries than are looked through is refused whole, naming it.
TEST(FolderCheck, AFolderTooFullToLookThroughIsRefused)
{
    LocalUsers users;
    const std::string folder = users.directory("f", ::geteuid(), 0700);
    const auto started = std::chrono::steady_clock::now();
    for (long i = 0; i < platform::MaxContentEntries; ++i)
        ::close(::open((folder + "/" + std::to_string(i)).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600));
    const auto look = [&] {
        const auto before = std::chrono::steady_clock::now();
        const auto refusal = platform::checkFolder(folder, {.contentsToo = true});
        std::cout << "looked through " << platform::MaxContentEntries << " entries in "
                  << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - before)
                         .count()
                  << " ms\n";
        return refusal;
    };
    EXPECT_FALSE(look()) << "made in "
                         << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
                                .count()
                         << " ms";
    ::close(::open((folder + "/one-more").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600));
    const auto refusal = look();
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->cause, Cause::TooManyEntries);
    EXPECT_EQ(refusal->culprit, folder);
}

// The program tree's lib and userlib go on class paths while nobody but the user, root and the
// tree's owner can write to them or change a link to them; a missing one passes, since nobody
// else can make it there.
TEST(FolderCheck, ProgramFoldersOfTheTreesOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "folders of another user need root";
    struct Case {
        const char* name;
        uid_t treeOwner;
        uid_t libOwner;
        mode_t libMode;          // of lib, or of the folder its link leads to
        bool libIsLink;          // lib is a link of libOwner to a folder of root
        std::optional<Cause> refused;
    };
    const Case cases[] = {
        {"root's tree", 0, 0, 0755, false, {}},
        {"another user's tree", UserM, UserM, 0755, false, {}},
        {"lib of root in another user's tree", UserM, 0, 0755, false, {}},
        {"lib of a third user", UserM, UserM + 2, 0755, false, Cause::OtherOwner},
        {"lib of another user in root's tree", 0, UserM, 0755, false, Cause::OtherOwner},
        {"lib that the group may write to", 0, 0, 0775, false, Cause::OthersMayWrite},
        {"lib that everyone may write to", UserM, UserM, 0777, false, Cause::OthersMayWrite},
        {"the tree owner's link to root's lib", UserM, UserM, 0755, true, {}},
        {"a third user's link to root's lib", UserM, UserM + 2, 0755, true, Cause::OtherOwner},
        {"a link to a lib that everyone may write to", 0, 0, 0777, true, Cause::OthersMayWrite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalUsers users;
        if (c.libIsLink) {
            users.directory("tree", c.treeOwner, 0755);
            users.link("tree/lib", users.directory("shipped/lib", 0, c.libMode), c.libOwner);
        } else {
            users.directory("tree/lib", c.libOwner, c.libMode);
        }
        const std::string tree = users.directory("tree", c.treeOwner, 0755);
        const testing_support::ScopedVariables programDirectory("MERIDOLE_PROGRAM_DIR", tree);
        const auto refusal = platform::checkProgramFolder("lib");
        ASSERT_EQ(refusal.has_value(), c.refused.has_value()) << (refusal ? refusal->text() : "passed");
        if (refusal)
            EXPECT_EQ(refusal->cause, *c.refused);
        EXPECT_FALSE(platform::checkProgramFolder("userlib")) << "missing";
    }
}
