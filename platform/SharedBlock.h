#pragma once
// Shared blocks: what a named file mapping with its named semaphore is between two processes.
//
// A block is a file (0600 whatever the umask, normally in the private temporary directory) mapped shared by
// every process that opens it; it is grown to its size but never truncated, so a peer's mapping
// stays valid. Beside it, "<file>.lock" carries two open-file-description locks: byte 0 is the
// semaphore (taken for one access, waited for at most a second), byte 1 the owner's claim (held
// for the life of the owner's block). Both are freed at once when their holder dies. Threads of
// one process sharing a block take turns through a mutex before they wait for the semaphore.
#include <chrono>
#include <cstddef>
#include <mutex>
#include <stdexcept>
#include <string>

namespace platform {

class SharedBlockError : public std::runtime_error {
public:
    // The failure codes the callers know: the backing file, the mapping, the view, the semaphore.
    enum class Stage { File = 3, Mapping = 1, View = 2, Lock = 6 };

    SharedBlockError(Stage stage, const std::string& what) : std::runtime_error(what), stage_(stage) {}
    Stage stage() const { return stage_; }
    int code() const { return static_cast<int>(stage_); }

private:
    Stage stage_;
};

class SharedBlock {
public:
    static constexpr std::chrono::milliseconds DefaultLockWait{1000};

    // Opens (or creates) the file, grows it to at least size bytes and maps size bytes of it.
    // The file must be a regular file of the current user. Throws SharedBlockError.
    SharedBlock(std::string path, std::size_t size);
    ~SharedBlock();
    SharedBlock(const SharedBlock&) = delete;
    SharedBlock& operator=(const SharedBlock&) = delete;

    void* data() const { return data_; }
    std::size_t size() const { return size_; }
    const std::string& path() const { return path_; }

    // The semaphore, held while the guard lives. The wait ends after at most `wait`; callers go
    // on either way, and only a guard whose lock was taken releases it.
    class Guard {
    public:
        Guard() = default;
        Guard(Guard&& other) noexcept;
        Guard& operator=(Guard&& other) noexcept;
        ~Guard();
        bool taken() const { return lockFile_ >= 0; }
        void release();

    private:
        friend class SharedBlock;
        Guard(std::unique_lock<std::mutex> turn, int lockFile) : turn_(std::move(turn)), lockFile_(lockFile) {}
        std::unique_lock<std::mutex> turn_;
        int lockFile_ = -1;
    };
    Guard lock(std::chrono::milliseconds wait = DefaultLockWait) const;

    // Claims the block for this object until it is destroyed; false while another open block
    // (of any process) holds the claim.
    bool claim();
    bool claimed() const { return claimed_; }

private:
    std::string path_;
    std::size_t size_ = 0;
    void* data_ = nullptr;
    int file_ = -1;
    int lockFile_ = -1;
    bool claimed_ = false;
    mutable std::mutex threads_;
};

} // namespace platform
