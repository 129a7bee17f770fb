// Saving a file the user edits: a plain file of the user is replaced atomically; a file with a
// second link, of another owner or group, or in a directory the user cannot write is written
// where it is, keeping its owner, group, mode and links. The cases of another owner and group
// need root (skipped otherwise); the directory is made unwritable for root as well by leaving
// out the capabilities that pass permission checks.
#include "platform/FileIO.h"

#include "platform/testing/PermissionChecks.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t kOtherUser = 4242;
constexpr gid_t kOtherGroup = 4243;

struct stat statOf(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info;
}

} // namespace

TEST(SaveUserFile, ReplacesOrWritesInPlaceKeepingWhatTheFileIs)
{
    struct Case {
        const char* name;
        bool inPlace;
        bool needsRoot;
        // Prepares the file (and its directory) after it was written with the old text.
        std::function<void(const std::string& file, const std::string& dir)> prepare;
        bool unwritableDirectory = false;
    };
    const Case cases[] = {
        {"a plain file of the user is replaced", false, false, [](auto&, auto&) {}},
        {"a hard link keeps both names on one text", true, false,
         [](const std::string& file, const std::string& dir) {
             ASSERT_EQ(::link(file.c_str(), (dir + "/Second.java").c_str()), 0);
         }},
        {"a file of another owner stays his", true, true,
         [](const std::string& file, auto&) { ASSERT_EQ(::chown(file.c_str(), kOtherUser, kOtherGroup), 0); }},
        {"a file of another group keeps its group", false, true,
         [](const std::string& file, auto&) { ASSERT_EQ(::chown(file.c_str(), ::geteuid(), kOtherGroup), 0); }},
        {"a directory the user cannot write", true, false,
         [](auto&, const std::string& dir) { ASSERT_EQ(::chmod(dir.c_str(), 0555), 0); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && ::geteuid() != 0) {
            std::cout << "skipped without root: " << c.name << "\n";
            continue;
        }
        testing_support::ScratchDir scratch;
        const std::string dir = scratch.file("src");
        const std::string file = scratch.write("src/App.java", "class App { // the old and longer text\n}\n");
        ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
        c.prepare(file, dir);
        const struct stat before = statOf(file);

        {
            std::optional<testing_support::PermissionChecks> checks;
            if (c.unwritableDirectory)
                checks.emplace();
            EXPECT_NO_THROW(platform::saveUserFile(file, "class App {}\n"));
        }
        ::chmod(dir.c_str(), 0755);

        EXPECT_EQ(scratch.read("src/App.java"), "class App {}\n");
        const struct stat after = statOf(file);
        EXPECT_EQ(after.st_ino == before.st_ino, c.inPlace);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_nlink, before.st_nlink);
        if (before.st_nlink > 1) {
            EXPECT_EQ(scratch.read("src/Second.java"), "class App {}\n");
        }
        // No temporary file stays beside it.
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
    }
}

// A read-only file or a directory is not written in place either; a new file gets its mode.
TEST(SaveUserFile, RefusesWhatAnAtomicWriteRefuses)
{
    testing_support::ScratchDir scratch;
    const std::string fixed = scratch.write("Fixed.java", "old\n");
    ASSERT_EQ(::chmod(fixed.c_str(), 0444), 0);
    ASSERT_EQ(::link(fixed.c_str(), scratch.file("Linked.java").c_str()), 0);
    try {
        platform::saveUserFile(fixed, "new\n");
        ADD_FAILURE() << "a read-only file was written";
    } catch (const platform::FileError& failure) {
        EXPECT_EQ(failure.reason(), platform::FileError::ReadOnlyFile);
    }
    EXPECT_EQ(scratch.read("Fixed.java"), "old\n");
    std::filesystem::create_directories(scratch.file("Folder"));
    EXPECT_THROW(platform::saveUserFile(scratch.file("Folder"), "x"), platform::FileError);

    platform::saveUserFile(scratch.file("New.java"), "new\n", 0600);
    EXPECT_EQ(statOf(scratch.file("New.java")).st_mode & 07777, 0600u);
}
