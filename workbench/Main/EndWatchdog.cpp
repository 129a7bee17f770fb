#include "workbench/Main/EndWatchdog.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace workbench {

namespace {

// Written straight to the descriptor: the stuck thread may hold the lock of stderr's stream.
void tell(const std::string& text)
{
    const std::string line = "MERIDOLE: " + text + "\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
}

} // namespace

EndWatchdog::EndWatchdog(std::string recoveryDirectory, std::chrono::milliseconds patience)
    : recoveryDirectory_(std::move(recoveryDirectory)), patience_(patience)
{
    if (::pipe2(pipe_, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot watch the end of the program: no pipe");
    // The handler must never block: a full pipe already holds a signal.
    ::fcntl(pipe_[1], F_SETFL, O_NONBLOCK);
    thread_ = std::thread([this] { watch(); });
}

EndWatchdog::~EndWatchdog()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    const unsigned char stop = 0;
    [[maybe_unused]] const ssize_t written = ::write(pipe_[1], &stop, 1);
    thread_.join();
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void EndWatchdog::setTexts(std::vector<KeptPages::PageText> texts)
{
    std::lock_guard lock(mutex_);
    texts_ = std::move(texts);
}

void EndWatchdog::acted()
{
    {
        std::lock_guard lock(mutex_);
        acted_ = true;
    }
    changed_.notify_all();
}

void EndWatchdog::watch()
{
    for (;;) {
        unsigned char number = 0;
        const ssize_t got = ::read(pipe_[0], &number, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got != 1 || number == 0)
            return;
        std::vector<KeptPages::PageText> texts;
        {
            std::unique_lock lock(mutex_);
            if (changed_.wait_for(lock, patience_, [this] { return acted_ || stopping_; })) {
                if (stopping_)
                    return;
                continue; // acted on: later signals are the window thread's too
            }
            texts = std::move(texts_);
        }
        tell("the window thread did not answer the signal to end " + std::to_string(number) + "; ending now");
        try {
            const std::string kept = KeptPages::keep(texts, recoveryDirectory_);
            if (!kept.empty())
                tell("the unsaved texts were kept in " + kept);
        } catch (const std::exception& failure) {
            tell(failure.what());
        }
        ::_exit(128 + number);
    }
}

} // namespace workbench
