// Saving a file the user edits: a plain file of the user is replaced atomically; a file with a
// second link, of another owner or group, or in a directory the user cannot write is written
// where it is, keeping its owner, group, mode and links. The cases of another owner and group
// need root (skipped otherwise); the directory is made unwritable for root as well by leaving
// out the capabilities that pass permission checks.
#include "platform/FileIO.h"
#include "platform/UserFiles.h"

#include "platform/Paths.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/PermissionChecks.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr uid_t kOtherUser = 4242;
constexpr gid_t kOtherGroup = 4243;

// Saves the file as a page that read it does.
void saveAsItsPage(const std::string& path, std::string_view bytes)
{
    const platform::OpenedFile opened = platform::readUserFile(path).opened;
    if (!platform::saveOpenedFile(opened, bytes, false, {}))
        throw std::runtime_error("declined");
}

// What the process has handed to write calls so far ("wchar" of /proc/self/io).
long long bytesWrittenByThisProcess()
{
    std::ifstream io("/proc/self/io");
    for (std::string key; io >> key;) {
        long long value = 0;
        io >> value;
        if (key == "wchar:")
            return value;
    }
    return -1;
}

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
            EXPECT_NO_THROW(saveAsItsPage(file, "class App {}\n"));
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
        saveAsItsPage(fixed, "new\n");
        ADD_FAILURE() << "a read-only file was written";
    } catch (const platform::FileError& failure) {
        EXPECT_EQ(failure.reason(), platform::FileError::ReadOnlyFile);
    }
    EXPECT_EQ(scratch.read("Fixed.java"), "old\n");
    std::filesystem::create_directories(scratch.file("Folder"));
    EXPECT_THROW(platform::saveNewFile(scratch.file("Folder"), "x", false, platform::NewFileMode::UsersDefault, {}),
                 platform::FileError);

    platform::saveNewFile(scratch.file("New.java"), "new\n", false, platform::NewFileMode::Private, {});
    EXPECT_EQ(statOf(scratch.file("New.java")).st_mode & 07777, 0600u);
}

// An atomic write takes the steps of a save: the whole file is always replaced, never written in
// place; a file of the user's own keeps its mode and group, whatever stands elsewhere (a link,
// another user's file) is replaced by a file of the user's with the user's default mode.
TEST(SaveUserFile, AnAtomicWriteReplacesTheWholeFile)
{
    struct Case {
        const char* name;
        bool needsRoot;
        std::function<void(const std::string& file, const std::string& elsewhere)> prepare;
        mode_t mode;   // of the file written
        int reason = 0; // refused for this reason
    };
    const Case cases[] = {
        {"a file of the user's own", false, [](auto& file, auto&) { ::chmod(file.c_str(), 0640); }, 0640},
        {"a file of the user's own with a second name", false,
         [](const std::string& file, const std::string& elsewhere) {
             ::chmod(file.c_str(), 0604);
             std::filesystem::remove(elsewhere);
             ASSERT_EQ(::link(file.c_str(), elsewhere.c_str()), 0);
         },
         0604},
        {"a file of the user's in another group", true,
         [](auto& file, auto&) { ASSERT_EQ(::chown(file.c_str(), ::geteuid(), kOtherGroup), 0); }, 0644},
        {"a link to another file", false,
         [](const std::string& file, const std::string& elsewhere) {
             std::filesystem::remove(file);
             std::filesystem::create_symlink(elsewhere, file);
         },
         0666 & ~::platform::currentUmask()},
        {"another user's 0666 file", true,
         [](const std::string& file, auto&) {
             ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
             ASSERT_EQ(::chown(file.c_str(), kOtherUser, kOtherGroup), 0);
         },
         0666 & ~::platform::currentUmask()},
        {"a read-only file of the user's", false, [](auto& file, auto&) { ::chmod(file.c_str(), 0444); }, 0444,
         platform::FileError::ReadOnlyFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && ::geteuid() != 0) {
            std::cout << "skipped without root: " << c.name << "\n";
            continue;
        }
        testing_support::ScratchDir scratch;
        const std::string file = scratch.write("App.java", "old\n");
        ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
        const std::string elsewhere = scratch.write("elsewhere/Other.java", "elsewhere\n");
        c.prepare(file, elsewhere);
        struct stat before {};
        ASSERT_EQ(::lstat(file.c_str(), &before), 0);
        try {
            platform::writeFileAtomically(file, "new\n");
            EXPECT_EQ(c.reason, 0) << "written";
        } catch (const platform::FileError& failure) {
            EXPECT_EQ(failure.reason(), c.reason) << failure.what();
        }
        const struct stat after = statOf(file);
        EXPECT_EQ(after.st_mode & 07777, c.mode) << std::oct << (after.st_mode & 07777);
        if (c.reason != 0) {
            EXPECT_EQ(scratch.read("App.java"), "old\n");
            continue;
        }
        EXPECT_EQ(scratch.read("App.java"), "new\n");
        EXPECT_TRUE(S_ISREG(after.st_mode) && after.st_nlink == 1);
        EXPECT_NE(after.st_ino, before.st_ino);
        const bool own = before.st_uid == ::geteuid() && S_ISREG(before.st_mode);
        EXPECT_EQ(after.st_uid, ::geteuid());
        EXPECT_EQ(after.st_gid, own ? before.st_gid : ::getegid());
        // Nothing elsewhere is written through: a second name keeps the old text.
        EXPECT_EQ(scratch.read("elsewhere/Other.java"), before.st_nlink > 1 ? "old\n" : "elsewhere\n");
    }
}

namespace {

// A node of each kind that is no file, made where the test can: a device only as root.
std::optional<std::string> makeNode(const std::string& path, const std::string& kind)
{
    if (kind == "FIFO")
        return ::mkfifo(path.c_str(), 0666) == 0 ? std::optional(path) : std::nullopt;
    if (kind == "directory")
        return ::mkdir(path.c_str(), 0777) == 0 ? std::optional(path) : std::nullopt;
    if (kind == "socket") {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return bound ? std::optional(path) : std::nullopt;
    }
    // A device like /dev/null, "mknod mynull c 1 3".
    return ::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0 ? std::optional(path) : std::nullopt;
}

} // namespace

// A save and an atomic write never write or replace a device, FIFO, socket or directory; a link
// to one under the name is replaced, never written through.
TEST(SaveUserFile, NeverWritesOrReplacesWhatIsNoFile)
{
    struct Case {
        const char* kind;
        int reason;
    };
    const Case cases[] = {
        {"device", platform::FileError::DeviceFile},
        {"FIFO", platform::FileError::FifoFile},
        {"socket", platform::FileError::SocketFile},
        {"directory", EISDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        testing_support::ScratchDir scratch;
        const std::optional<std::string> node = makeNode(scratch.file("mynode"), c.kind);
        if (!node) {
            std::cout << "skipped: cannot make a " << c.kind << " here\n";
            continue;
        }
        const std::string link = scratch.file("Null.java");
        ASSERT_EQ(::symlink(node->c_str(), link.c_str()), 0);
        const struct stat before = statOf(*node);
        try {
            platform::saveNewFile(*node, "class Null {}\n", false, platform::NewFileMode::UsersDefault, {});
            ADD_FAILURE() << "written: " << *node;
        } catch (const platform::FileError& failure) {
            EXPECT_EQ(failure.reason(), c.reason);
            EXPECT_EQ(failure.path(), *node);
        }
        EXPECT_THROW(platform::writeFileAtomically(*node, "x"), platform::FileError);
        const struct stat after = statOf(*node);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);

        platform::saveNewFile(link, "class Null {}\n", false, platform::NewFileMode::UsersDefault, {});
        EXPECT_EQ(scratch.read("Null.java"), "class Null {}\n");
        EXPECT_EQ(statOf(*node).st_ino, before.st_ino);
        ASSERT_EQ(::unlink(link.c_str()), 0);
        ASSERT_EQ(::symlink(node->c_str(), link.c_str()), 0);
        platform::writeFileAtomically(link, "class Null {}\n");
        EXPECT_EQ(scratch.read("Null.java"), "class Null {}\n");
        EXPECT_EQ(statOf(*node).st_ino, before.st_ino);
    }
}

// A name may take all the bytes a name can have: a page's file, a name never read and an atomic
// write are saved all the same (the temporary files beside them are short). A backup whose name
// would be longer than a name can be is asked about, and Yes saves without it.
TEST(SaveUserFile, ANameOfAnyLengthAFileCanHaveIsSaved)
{
    struct Case {
        std::string name;
        bool backupFits;
    };
    const std::string umlauts = "\xC3\xA4\xC3\xB6\xC3\xBC"; // äöü, two bytes each
    const Case cases[] = {
        {std::string(241, 'A') + ".java", true},                     // 246 bytes
        {std::string(246, 'B') + ".java", true},                     // 251: its backup 255
        {std::string(247, 'C') + ".java", false},                    // 252
        {std::string(244, 'D') + umlauts + ".java", false},          // 255
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.name.size()) + " bytes");
        testing_support::ScratchDir scratch;
        const std::string file = scratch.write("src/" + c.name, "class Long {}\n");
        std::filesystem::create_directories(scratch.file("atomic"));
        std::filesystem::create_directories(scratch.file("new"));
        std::vector<std::string> asked;
        platform::WriteQuestions questions;
        questions.saveWithoutBackup = [&](const std::string& backup, const platform::BackupNotMade& why) {
            asked.push_back(backup + ": " + (why.failure ? std::to_string(why.failure->reason()) : "taken"));
            return true;
        };
        try {
            const platform::OpenedFile opened = platform::readUserFile(file).opened;
            EXPECT_TRUE(platform::saveOpenedFile(opened, "class Long { int x; }\n", true, questions));
            platform::writeFileAtomically(scratch.file("atomic/" + c.name), "atomic\n");
            EXPECT_TRUE(platform::saveNewFile(scratch.file("new/" + c.name), "new\n", true, platform::NewFileMode::UsersDefault, {}));
        } catch (const platform::FileError& failure) {
            ADD_FAILURE() << failure.what();
        }
        EXPECT_EQ(scratch.read("src/" + c.name), "class Long { int x; }\n");
        EXPECT_EQ(scratch.read("atomic/" + c.name), "atomic\n");
        EXPECT_EQ(scratch.read("new/" + c.name), "new\n");
        if (c.backupFits) {
            EXPECT_TRUE(asked.empty());
            EXPECT_EQ(scratch.read("src/" + c.name + ".BAK"), "class Long {}\n");
        } else {
            EXPECT_EQ(asked, std::vector<std::string>{platform::backupFileName(file) + ": " + std::to_string(ENAMETOOLONG)});
        }
        // No temporary file stays beside them.
        for (const char* folder : {"src", "atomic", "new"})
            for (const auto& entry : std::filesystem::directory_iterator(scratch.file(folder)))
                EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
    }
}

// A copy (a project's file copied along, a backup) gets the user's default mode within its
// source's bits: 0666 less the umask, or 0777 less the umask for a source that may be executed.
TEST(SaveUserFile, ACopyKeepsItsSourcesExecuteBitsAndIsNeverMoreReadable)
{
    struct Case {
        mode_t source;
        mode_t umask;
        mode_t copy;
    };
    const Case cases[] = {
        {0755, 022, 0755}, {0755, 077, 0700}, {0711, 022, 0711}, {0744, 022, 0744}, {0777, 002, 0775},
        {0700, 0, 0700},   {0644, 022, 0644}, {0666, 022, 0644}, {0640, 077, 0600}, {0400, 022, 0400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("source 0" + std::to_string(c.source / 64) + std::to_string(c.source / 8 % 8) +
                     std::to_string(c.source % 8) + ", umask 0" + std::to_string(c.umask / 8) + std::to_string(c.umask % 8));
        testing_support::ScratchDir scratch;
        const platform::Folder folder = platform::Folder::open(scratch.path(), scratch.path());
        const mode_t saved = ::umask(c.umask);
        ASSERT_TRUE(platform::saveCopyFile(folder, "run.sh", "#!/bin/sh\n", false, c.source, {}));
        ASSERT_EQ(platform::writeBackupFile(folder, "run.sh.BAK", "#!/bin/sh\n", c.source), platform::BackupRefusal::None);
        ::umask(saved);
        EXPECT_EQ(statOf(scratch.file("run.sh")).st_mode & 07777, c.copy) << std::oct << statOf(scratch.file("run.sh")).st_mode;
        EXPECT_EQ(statOf(scratch.file("run.sh.BAK")).st_mode & 07777, c.copy);
    }
}

// A write into the file itself that fails part-way puts the old text back.
TEST(SaveUserFile, AnInPlaceWriteThatFailsPutsTheOldTextBack)
{
    testing_support::ScratchDir scratch;
    const std::string old(30000, 'o');
    const std::string file = scratch.write("src/Big.java", old);
    ASSERT_EQ(::link(file.c_str(), scratch.file("src/Second.java").c_str()), 0);
    {
        testing_support::FileSizeLimit limit(40000);
        EXPECT_THROW(saveAsItsPage(file, std::string(80000, 'n')), platform::FileError);
    }
    EXPECT_TRUE(scratch.read("src/Big.java") == old) << "the old text is damaged";
}

// On a file system that cannot reserve space (ext2), an in-place write that would not fit
// fails before the old text is touched. Needs root for the loop device.
TEST(SaveUserFile, AFullFileSystemWithoutReservationsKeepsTheOldText)
{
    if (::geteuid() != 0 || !std::filesystem::exists("/usr/sbin/mkfs.ext2"))
        GTEST_SKIP() << "a loop-mounted ext2 file system needs root and mkfs.ext2";
    testing_support::ScratchDir scratch;
    const std::string image = scratch.file("ext2.img");
    const std::string mount = scratch.file("mnt");
    std::filesystem::create_directories(mount);
    ASSERT_EQ(::truncate((scratch.write("ext2.img", ""), image).c_str(), 1 << 20), 0);
    ASSERT_EQ(std::system(("/usr/sbin/mkfs.ext2 -q -F " + image + " >/dev/null 2>&1").c_str()), 0);
    if (std::system(("mount -o loop " + image + " " + mount + " 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "loop devices cannot be mounted here";
    struct Unmount {
        std::string at;
        ~Unmount() { std::system(("umount " + at).c_str()); }
    } unmount{mount};

    // Another user's file (so it is written in place), then the disk filled to the last block.
    const std::string old(30000, 'o');
    const std::string file = platform::joinPath(mount, "Shared.java");
    platform::writeFileAtomically(file, old);
    ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    ASSERT_EQ(::chown(file.c_str(), 4242, 4242), 0);
    const int filler = ::open(platform::joinPath(mount, "filler").c_str(), O_WRONLY | O_CREAT, 0600);
    const std::string block(1024, 'f');
    while (::write(filler, block.data(), block.size()) > 0) {
    }
    ::close(filler);
    // Refused before anything is written: not a byte goes out (the kernel may still touch the
    // modification time when it cannot reserve, so the bytes written are counted).
    const long long writtenBefore = bytesWrittenByThisProcess();
    try {
        saveAsItsPage(file, std::string(80000, 'n'));
        ADD_FAILURE() << "written on a full disk";
    } catch (const platform::FileError& failure) {
        EXPECT_EQ(failure.reason(), ENOSPC) << failure.what();
    }
    EXPECT_EQ(bytesWrittenByThisProcess(), writtenBefore) << "the file was written before the space was known";
    EXPECT_TRUE(platform::readFileBytes(file) == old) << "the old text is damaged";
}
