/*
 * Carries out file operations in one folder through a descriptor opened once by Folder::open.
 * Later calls pass bare names to the *at system calls, so the folder's path is not resolved again
 * for them, and path_ serves only to name things and to complete relative links. Opening,
 * duplicating and making temporary files throw through failWrite, while the renames hand back an
 * errno for the caller to judge.
 */
#include "platform/Folder.h"

#include "platform/FileWriteSteps.h"
#include "platform/Paths.h"
#include "platform/RoadSeam.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

Folder::Folder(Descriptor fd, std::string path, FileIdentity identity)
    : fd_(std::move(fd)), path_(std::move(path)), identity_(identity)
{
}

Folder Folder::open(const std::string& path, const std::string& shownName)
{
    // An empty path would fail with ENOENT, so it stands for the current directory, and path()
    // then gives ".".
    const std::string folder = path.empty() ? std::string(".") : path;
    // O_PATH: a folder the user may write and enter but not list is written in as before.
    Descriptor fd(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid())
        writesteps::failWrite(shownName, errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        writesteps::failWrite(shownName, errno);
    return Folder(std::move(fd), folder, writesteps::lookOf(info).identity);
}

Folder Folder::holding(const std::string& file)
{
    return open(parentDirectory(file), file);
}

Folder Folder::again() const
{
    // Duplicating the descriptor looks up no path, so the copy is the same folder even if the path
    // now leads elsewhere, and the identity can be copied unchanged.
    Descriptor fd(::fcntl(fd_.get(), F_DUPFD_CLOEXEC, 0));
    if (!fd.valid())
        writesteps::failWrite(path_, errno);
    return Folder(std::move(fd), path_, identity_);
}

std::string Folder::pathOf(std::string_view name) const
{
    return joinPath(path_, name);
}

NameLook Folder::look(std::string_view name) const
{
    struct stat info {};
    // Any failure, not just a missing name, gives the default NameLook.
    if (::fstatat(fd(), std::string(name).c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return {};
    return writesteps::lookOf(info);
}

std::string Folder::linkLeadsTo(std::string_view name) const
{
    std::array<char, PATH_MAX> text {};
    const ssize_t length = ::readlinkat(fd(), std::string(name).c_str(), text.data(), text.size() - 1);
    if (length < 0)
        return {};
    // readlinkat writes no terminator, so the length it returns sets the end of the text.
    std::string target(text.data(), static_cast<size_t>(length));
    if (!target.starts_with('/'))
        target = pathOf(target);
    return comparablePath(target);
}

Descriptor Folder::openName(std::string_view name, int access) const
{
    return Descriptor(::openat(fd(), std::string(name).c_str(), access | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
}

Folder::Temporary Folder::makeTemporary(std::string_view name, const std::string& shownName, bool mayDecline) const
{
    static constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, letters.size() - 1);
    const std::string pattern = fileNameOf(temporaryFilePattern(name));
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temporary = pattern;
        // Overwrites the last six characters, so the pattern must have at least that many, or the
        // unsigned subtraction wraps round.
        for (size_t i = temporary.size() - 6; i < temporary.size(); ++i)
            temporary[i] = letters[pick(random)];
        roadseam::reach(roadseam::Step::MakeTemporary, *this, temporary);
        Descriptor fd(::openat(fd_.get(), temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600));
        if (fd.valid())
            return {std::move(fd), temporary};
        // Only a name already in use is worth another draw; after 100 of them the call fails with
        // EEXIST.
        if (errno == EEXIST)
            continue;
        if (mayDecline && (errno == EACCES || errno == EPERM || errno == EROFS))
            return {};
        writesteps::failWrite(shownName, errno);
    }
    writesteps::failWrite(shownName, EEXIST);
}

int Folder::rename(std::string_view from, std::string_view to) const
{
    return ::renameat(fd(), std::string(from).c_str(), fd(), std::string(to).c_str()) == 0 ? 0 : errno;
}

int Folder::renameExclusively(std::string_view from, std::string_view to) const
{
    const std::string source(from);
    const std::string target(to);
    if (::renameat2(fd(), source.c_str(), fd(), target.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL can mean the file system lacks the flag, and ENOSYS that the kernel lacks the call.
    // Any other errno is the answer itself, EEXIST for a taken name included.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system that cannot rename without replacing: a second link is made only where
    // nothing stands, then the temporary name goes.
    if (::linkat(fd(), source.c_str(), fd(), target.c_str(), 0) != 0)
        return errno;
    ::unlinkat(fd(), source.c_str(), 0);
    return 0;
}

void Folder::remove(std::string_view name) const
{
    ::unlinkat(fd(), std::string(name).c_str(), 0);
}

} // namespace platform
