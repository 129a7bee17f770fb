#pragma once
// The other side of a link in a forked process. The child runs work(ready) and exits 0 when it
// returns true; calling ready() tells the parent (waitUntilReady) that it has got so far.
#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

class ForkedPeer {
public:
    template <typename Work>
    explicit ForkedPeer(Work work)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const int readyFd = fds[1];
            bool ok = false;
            try {
                ok = work([readyFd] { (void)!::write(readyFd, "r", 1); });
            } catch (...) {
            }
            ::_exit(ok ? 0 : 1);
        }
        ::close(fds[1]);
        ready_ = fds[0];
    }

    ~ForkedPeer()
    {
        kill();
        if (ready_ >= 0)
            ::close(ready_);
    }

    ForkedPeer(const ForkedPeer&) = delete;
    ForkedPeer& operator=(const ForkedPeer&) = delete;

    // False when the child ended without calling ready().
    bool waitUntilReady()
    {
        char byte = 0;
        return ::read(ready_, &byte, 1) == 1;
    }

    // Waits for the child's end: true when its work succeeded.
    bool succeeded()
    {
        if (pid_ <= 0)
            return false;
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    void kill()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int ready_ = -1;
};
