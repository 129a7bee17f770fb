/*
 * Checks a file-backed block of memory that several openers share: the mode and size of its file,
 * the paths it refuses, and two separate kinds of ownership, a lock held through a guard and a
 * claim held by an open block. Exclusion is tried between blocks opened in one process and against
 * a forked peer. The peer reports through a pipe once it holds both, and is then killed to show
 * that neither outlives it.
 */
#include "platform/SharedBlock.h"
#include "platform/testing/ScratchDir.h"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;
using testing_support::ScratchDir;
using namespace std::chrono_literals;

namespace {

// A forked peer that opens the block on its own, does `work` and then waits to be killed.
// The parent reads one byte from the returned pipe once the peer is ready.
struct Peer {
    pid_t pid = -1;
    int ready = -1;

    template <typename Work>
    static Peer start(const std::string& path, Work work)
    {
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        Peer peer;
        peer.pid = ::fork();
        if (peer.pid == 0) {
            ::close(fds[0]);
            // Opened after the fork, so the lock and claim belong to the peer's own opening and
            // not to one inherited from the parent.
            SharedBlock block(path, 64);
            char result = work(block) ? 'y' : 'n';
            (void)!::write(fds[1], &result, 1);
            // Keeps the block open, and whatever the work took held, until SIGKILL; no destructor
            // runs then, so nothing is released in an orderly way.
            for (;;)
                ::pause();
        }
        ::close(fds[1]);
        peer.ready = fds[0];
        return peer;
    }

    char result()
    {
        // Stays 0, neither 'y' nor 'n', if the peer ends before it writes: the parent has closed
        // its own write end, so the read meets end of file instead of blocking.
        char answer = 0;
        (void)!::read(ready, &answer, 1);
        return answer;
    }

    // Waits for the peer to be gone before returning, so a test may check at once what its death
    // freed.
    void kill()
    {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        ::close(ready);
    }
};

} // namespace

TEST(SharedBlock, CreatedPrivateSharedAndNeverShrunk)
{
    ScratchDir scratch;
    const std::string path = scratch.file("Visual.qx");
    {
        SharedBlock first(path, 100);
        SharedBlock second(path, 100);
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_EQ(info.st_size, 100);
        EXPECT_EQ(static_cast<unsigned char*>(first.data())[99], 0);
        std::memcpy(first.data(), "shared", 7);
        EXPECT_STREQ(static_cast<const char*>(second.data()), "shared");
    }
    // Both earlier blocks are closed here, so the text comes from the file, which keeps its 100
    // bytes although only 10 are asked for.
    SharedBlock smaller(path, 10);
    EXPECT_EQ(std::filesystem::file_size(path), 100u);
    EXPECT_STREQ(static_cast<const char*>(smaller.data()), "shared");
}

// Block and lock files are for the user alone whatever the umask, also when found wider.
TEST(SharedBlock, PrivateWhateverTheUmask)
{
    ScratchDir scratch;
    const std::string found = scratch.write("found.qx", std::string(16, '\0'));
    ::chmod(found.c_str(), 0644);
    // This mask takes the owner's write bit too: a file created with 0600 would end up as 0400, so
    // the mode given at creation is not enough to pass.
    const mode_t oldMask = ::umask(0277);
    {
        SharedBlock made(scratch.file("made.qx"), 16);
        SharedBlock opened(found, 16);
    }
    ::umask(oldMask);
    for (const char* name : {"made.qx", "made.qx.lock", "found.qx", "found.qx.lock"}) {
        struct stat info {};
        ASSERT_EQ(::stat(scratch.file(name).c_str(), &info), 0) << name;
        EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
    }
}

TEST(SharedBlock, RefusesWhatIsNotAPlainFile)
{
    ScratchDir scratch;
    // The link's target does not exist; an open that followed the link and created the file would
    // leave it behind, which the last check rules out.
    std::filesystem::create_symlink(scratch.file("elsewhere"), scratch.file("link.qx"));
    std::filesystem::create_directory(scratch.file("dir.qx"));
    for (const char* name : {"link.qx", "dir.qx", "missing/block.qx"}) {
        try {
            SharedBlock block(scratch.file(name), 16);
            ADD_FAILURE() << name << " was opened";
        } catch (const SharedBlockError& error) {
            EXPECT_EQ(error.code(), 3) << name;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(scratch.file("elsewhere")));
}

// The semaphore: one holder at a time; a guard that did not get it releases nothing.
TEST(SharedBlock, LockIsExclusiveAndReleasedOnlyByItsHolder)
{
    ScratchDir scratch;
    const std::string path = scratch.file("pagefile.qx");
    SharedBlock holder(path, 64), other(path, 64), third(path, 64);
    SharedBlock::Guard held = holder.lock();
    ASSERT_TRUE(held.taken());
    {
        // This guard's end of scope must not free the holder's lock, which the third block then
        // tests.
        SharedBlock::Guard missed = other.lock(10ms);
        EXPECT_FALSE(missed.taken());
    }
    EXPECT_FALSE(third.lock(10ms).taken());
    held.release();
    EXPECT_TRUE(other.lock().taken());
}

// A holder that dies frees the lock and its claim at once.
TEST(SharedBlock, PeerKilledWhileHoldingFreesLockAndClaim)
{
    ScratchDir scratch;
    const std::string path = scratch.file("pagefile.qx");
    Peer peer = Peer::start(path, [](SharedBlock& block) {
        // Static, so it outlives the lambda; a local guard would end on return, before the parent
        // tries the lock.
        static SharedBlock::Guard guard;
        guard = block.lock();
        return guard.taken() && block.claim();
    });
    // Waiting for the answer orders the two processes: the parent tries only after the peer holds
    // both.
    ASSERT_EQ(peer.result(), 'y');
    SharedBlock mine(path, 64);
    EXPECT_FALSE(mine.lock(10ms).taken());
    EXPECT_FALSE(mine.claim());
    peer.kill();
    EXPECT_TRUE(mine.lock().taken());
    EXPECT_TRUE(mine.claim());
}

TEST(SharedBlock, ClaimBelongsToOneOpenBlock)
{
    ScratchDir scratch;
    const std::string path = scratch.file("pagefile.qx");
    auto owner = std::make_unique<SharedBlock>(path, 64);
    SharedBlock second(path, 64);
    EXPECT_TRUE(owner->claim());
    // Claiming again through the block that already has the claim succeeds.
    EXPECT_TRUE(owner->claim());
    EXPECT_FALSE(second.claim());
    // The claim does not block the semaphore.
    EXPECT_TRUE(second.lock(10ms).taken());
    // Closing the block is what gives the claim up.
    owner.reset();
    EXPECT_TRUE(second.claim());
}
