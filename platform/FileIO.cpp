#include "platform/FileIO.h"

#include "platform/Paths.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

FileError::FileError(Access access, std::string path, int reason, const std::string& what)
    : std::runtime_error(what), access_(access), path_(std::move(path)), reason_(reason)
{
}

std::optional<FileIdentity> fileIdentity(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino)};
}

std::optional<std::string> readFileBytes(const std::string& path)
{
    // Only a regular file is read. The look before opening keeps devices unopened; opening
    // without waiting and looking again keeps a file swapped meanwhile from blocking the reader.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string content;
    char buffer[65536];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        content.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return content;
}

void writeFileAtomically(const std::string& path, std::string_view bytes, unsigned newFileMode)
{
    auto fail = [&](int reason) {
        const std::string what = reason == EISDIR                    ? "it is a directory"
                                 : reason == FileError::ReadOnlyFile ? "the file is read-only"
                                                                     : std::strerror(reason);
        throw FileError(FileError::Access::Write, path, reason, "cannot write " + path + ": " + what);
    };

    mode_t mode = static_cast<mode_t>(newFileMode);
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode))
            fail(EISDIR);
        // A read-only file stays read-only, also for root: the write fails as it would in place.
        if ((existing.st_mode & S_IWUSR) == 0)
            fail(FileError::ReadOnlyFile);
        mode = existing.st_mode & 07777;
    }

    std::string dir = parentDirectory(path);
    if (dir.empty())
        dir = ".";
    std::string temporary = joinPath(dir, "." + fileNameOf(path) + ".XXXXXX");
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        fail(errno);

    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            const int reason = errno;
            ::close(fd);
            ::unlink(temporary.c_str());
            fail(reason);
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) {
        const int reason = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        fail(reason);
    }
    ::close(fd);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int reason = errno;
        ::unlink(temporary.c_str());
        fail(reason);
    }
}

} // namespace platform
