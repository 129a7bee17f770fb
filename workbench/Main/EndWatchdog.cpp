/*
 * Waits on a pipe for the number of a signal to end, then holds the process to its times. keeper_,
 * guarded by mutex_, settles who keeps the unsaved texts: the window thread claims them through
 * acting(), or the watching thread takes them once the patience is up, and the first claim stands.
 * After that the watching thread either waits out the rest of the way out or keeps the last texts
 * itself, and ends the process with _exit. The destructor ends the watch through the same pipe.
 */
#include "workbench/Main/EndWatchdog.h"

#include <cerrno>
#include <cstdio>
#include <csignal>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <pthread.h>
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

// The end of last resort: SIGALRM with its default action ends the process after the time,
// whatever each of its threads does, also once this object is gone.
void setAlarm(std::chrono::seconds after)
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGALRM, &action, nullptr);
    // A signal blocked in every thread would stay pending and end nothing, so this thread at least
    // lets it through.
    sigset_t alarmOnly;
    sigemptyset(&alarmOnly);
    sigaddset(&alarmOnly, SIGALRM);
    ::pthread_sigmask(SIG_UNBLOCK, &alarmOnly, nullptr);
    ::alarm(static_cast<unsigned>(after.count()));
}

std::string secondsText(std::chrono::milliseconds time)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", std::chrono::duration<double>(time).count());
    return text;
}

} // namespace

EndWatchdog::EndWatchdog(std::string recoveryDirectory, EndTimes times)
    : recoveryDirectory_(std::move(recoveryDirectory)), times_(times)
{
    if (::pipe2(pipe_, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot watch the end of the program: no pipe");
    // The handler must never block: a full pipe already holds a signal.
    ::fcntl(pipe_[1], F_SETFL, O_NONBLOCK);
    // Started last, when the pipe and the members watch() uses are ready.
    thread_ = std::thread([this] { watch(); });
}

EndWatchdog::~EndWatchdog()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // Wakes a watch still blocked in read(), as the notify above wakes one already waiting on
    // changed_. Without this byte join() would never return when no signal had come.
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

bool EndWatchdog::acting()
{
    {
        std::lock_guard lock(mutex_);
        // Checked under the lock the watchdog claims under, so the two can't both keep the texts.
        if (keeper_ == Keeper::Watchdog)
            return false;
        keeper_ = Keeper::WindowThread;
    }
    changed_.notify_all();
    return true;
}

void EndWatchdog::watch()
{
    unsigned char number = 0;
    for (;;) {
        const ssize_t got = ::read(pipe_[0], &number, 1);
        if (got < 0 && errno == EINTR)
            continue;
        // 0 is the destructor's stop byte; an end of file or a failed read ends the watch too.
        if (got != 1 || number == 0)
            return;
        break;
    }
    // The way out counts from here, not from acting(): with the default 20 s, a window thread that
    // acts after 1.5 s has 18.5 s left.
    const auto signalled = std::chrono::steady_clock::now();
    // Set before the mutex is taken, so it holds even if that wait never ends. By default it goes
    // off after 21 s, one second behind the _exit below.
    setAlarm(times_.wayOut + std::chrono::seconds(1));
    std::vector<KeptPages::PageText> texts;
    {
        std::unique_lock lock(mutex_);
        if (changed_.wait_for(lock, times_.patience, [this] { return keeper_ != Keeper::Nobody || stopping_; })) {
            // The window thread acts; the rest of the way out has its time.
            if (changed_.wait_until(lock, signalled + times_.wayOut, [this] { return stopping_; }))
                return;
            lock.unlock();
            tell("the program did not end within " + secondsText(times_.wayOut) + " of the signal to end " +
                 std::to_string(number) + "; ending now");
            ::_exit(128 + number);
        }
        // From here acting() returns false, and a later setTexts() no longer changes what is kept.
        keeper_ = Keeper::Watchdog;
        texts = std::move(texts_);
    }
    // _exit runs no destructors or exit handlers, which could wait for the stuck thread. The
    // status for SIGTERM (15) is 143.
    tell("the window thread did not answer the signal to end " + std::to_string(number) + "; ending now");
    keepWithinTime(std::move(texts));
    ::_exit(128 + number);
}

void EndWatchdog::keepWithinTime(std::vector<KeptPages::PageText> texts)
{
    struct Outcome {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        std::string told;
    };
    // Shared with the detached thread, which may finish after this call has given up waiting and
    // still writes its outcome here.
    auto outcome = std::make_shared<Outcome>();
    auto keep = [outcome, texts = std::move(texts), directory = recoveryDirectory_] {
        std::string told;
        try {
            const std::string kept = KeptPages::keep(texts, directory);
            if (!kept.empty())
                told = "the unsaved texts were kept in " + kept;
        } catch (const std::exception& failure) {
            told = failure.what();
        }
        {
            std::lock_guard lock(outcome->mutex);
            outcome->finished = true;
            outcome->told = std::move(told);
        }
        outcome->done.notify_all();
    };
    try {
        // A keep stuck in a hung file system stays behind; the process ends without it.
        std::thread(keep).detach();
    } catch (const std::system_error&) {
        // No thread could be started, so the keep runs here from the lambda that was only copied
        // above. The keeping time doesn't bound it then; the alarm does.
        keep();
    }
    std::unique_lock lock(outcome->mutex);
    if (!outcome->done.wait_for(lock, times_.keeping, [&] { return outcome->finished; }))
        tell("the unsaved texts could not be kept within " + secondsText(times_.keeping));
    else if (!outcome->told.empty())
        tell(outcome->told);
}

} // namespace workbench
