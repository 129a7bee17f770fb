/*
 * Maps a file into memory for several processes and guards it with locks on a second file beside
 * it. The constructor opens both files through openOwnFile(), and lock() and claim() then lock
 * different bytes of the second through setLock(), so neither gets in the other's way. A Guard
 * gives its byte and its turn among the threads back when it ends, while a claim lasts until the
 * lock file is closed.
 */
#include "platform/SharedBlock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

constexpr off_t SemaphoreByte = 0;
constexpr off_t ClaimByte = 1;

bool setLock(int file, off_t byte, short type)
{
    // F_OFD_SETLK needs l_pid to be zero, which the empty braces see to. The call does not wait: a
    // byte held elsewhere gives false at once.
    struct flock request {};
    request.l_type = type;
    request.l_whence = SEEK_SET;
    request.l_start = byte;
    request.l_len = 1;
    int result;
    do {
        result = ::fcntl(file, F_OFD_SETLK, &request);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

// Reads errno, so it has to run before any close or munmap that could change it.
std::string failure(const std::string& what, const std::string& path)
{
    return what + " " + path + ": " + std::strerror(errno);
}

int openOwnFile(const std::string& path)
{
    const int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file < 0)
        return -1;
    struct stat info {};
    if (::fstat(file, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid()) {
        ::close(file);
        errno = EPERM;
        return -1;
    }
    // For the user alone, whatever the umask made of it.
    if ((info.st_mode & 07777) != 0600 && ::fchmod(file, 0600) != 0) {
        const int error = errno;
        ::close(file);
        errno = error;
        return -1;
    }
    return file;
}

} // namespace

SharedBlock::SharedBlock(std::string path, std::size_t size) : path_(std::move(path)), size_(size)
{
    file_ = openOwnFile(path_);
    if (file_ < 0)
        throw SharedBlockError(SharedBlockError::Stage::File, failure("cannot create the block file", path_));

    struct stat info {};
    ::fstat(file_, &info);
    // Growing only: a shorter file would cut a peer's mapping.
    if (static_cast<std::size_t>(info.st_size) < size_ && ::ftruncate(file_, static_cast<off_t>(size_)) != 0) {
        const std::string what = failure("cannot size the block file", path_);
        ::close(file_);
        throw SharedBlockError(SharedBlockError::Stage::Mapping, what);
    }

    void* mapped = ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_SHARED, file_, 0);
    if (mapped == MAP_FAILED) {
        const std::string what = failure("cannot map the block file", path_);
        ::close(file_);
        throw SharedBlockError(SharedBlockError::Stage::View, what);
    }
    data_ = mapped;

    lockFile_ = openOwnFile(path_ + ".lock");
    // The destructor does not run when a constructor throws, so the mapping and the file are
    // undone here by hand.
    if (lockFile_ < 0) {
        const std::string what = failure("cannot open the lock file of", path_);
        ::munmap(data_, size_);
        ::close(file_);
        throw SharedBlockError(SharedBlockError::Stage::Lock, what);
    }
}

SharedBlock::~SharedBlock()
{
    ::munmap(data_, size_);
    ::close(file_);
    ::close(lockFile_); // also drops this block's locks
}

SharedBlock::Guard SharedBlock::lock(std::chrono::milliseconds wait) const
{
    // Threads using one block share its open file description, and such locks never conflict
    // within one; only the mutex keeps them apart.
    std::unique_lock turn(threads_);
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (setLock(lockFile_, SemaphoreByte, F_WRLCK))
            return Guard(std::move(turn), lockFile_);
        // The turn among threads stays with the guard even when the semaphore was not taken.
        // Testing the time after the attempt gives one try even with a wait of zero.
        if (std::chrono::steady_clock::now() >= deadline)
            return Guard(std::move(turn), -1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool SharedBlock::claim()
{
    if (!claimed_)
        claimed_ = setLock(lockFile_, ClaimByte, F_WRLCK);
    return claimed_;
}

SharedBlock::Guard::Guard(Guard&& other) noexcept
    : turn_(std::move(other.turn_)), lockFile_(std::exchange(other.lockFile_, -1))
{
}

SharedBlock::Guard& SharedBlock::Guard::operator=(Guard&& other) noexcept
{
    if (this != &other) {
        release();
        turn_ = std::move(other.turn_);
        lockFile_ = std::exchange(other.lockFile_, -1);
    }
    return *this;
}

SharedBlock::Guard::~Guard()
{
    release();
}

void SharedBlock::Guard::release()
{
    // The byte is freed before the mutex. The other way round, the next thread could take the lock
    // on the same description and this call would then drop it.
    if (lockFile_ >= 0)
        setLock(lockFile_, SemaphoreByte, F_UNLCK);
    lockFile_ = -1;
    if (turn_.owns_lock())
        turn_.unlock();
}

} // namespace platform
