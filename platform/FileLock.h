#pragma once
// An exclusive open-file-description lock on a lock file. It keeps out every other holder, in
// other processes and in other threads of this one, and goes when its holder closes it or dies.
#include <chrono>
#include <optional>
#include <string>

namespace platform {

class FileLock {
public:
    // Waits at most `wait` for the lock. Throws FileError when the lock file cannot be opened
    // (it is created 0600; a link or another user's file is refused) or the wait runs out.
    static FileLock acquire(const std::string& path, std::chrono::milliseconds wait);
    // The lock when nobody holds it; nothing while another holder has it. Throws FileError when
    // the lock file cannot be opened.
    static std::optional<FileLock> tryAcquire(const std::string& path);

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    const std::string& path() const { return path_; }

private:
    FileLock(std::string path, int file) : path_(std::move(path)), file_(file) {}
    static int openLockFile(const std::string& path);

    std::string path_;
    int file_ = -1;
};

} // namespace platform
