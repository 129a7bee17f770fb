#pragma once
// Sees to it that a signal to end ends the program, whatever holds up the window thread. The
// signal handler tells this thread too. When the window thread has not started acting on the
// signal within the patience (stuck in a system call that never returns: an open of a FIFO
// nobody writes, a hung network file system), this thread keeps the unsaved texts of the last
// snapshot the window thread handed over and ends the process with _exit(128 + the signal), the
// keep or not, once the keeping time is up. Once the window thread acts, it alone keeps the
// texts, and the rest of the way out has until the way-out time after the signal: then this
// thread ends the process the same way, and an alarm a second later (SIGALRM, default action)
// ends it where this thread is gone or stuck too. The alarm stays set after this object goes,
// for the rest of the process's way out.
// Everything it writes comes from data it owns: the snapshot is handed over whole, its lines
// shared and never changed.
#include "workbench/Files/KeptPages.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace workbench {

// The times a signal to end gives the program.
struct EndTimes {
    std::chrono::milliseconds patience{std::chrono::seconds(2)}; // for the window thread to start acting
    std::chrono::milliseconds keeping{std::chrono::seconds(5)};  // for the watchdog's own keep
    std::chrono::seconds wayOut{20};                             // from the signal to the end
};

class EndWatchdog {
public:
    // recoveryDirectory: where the texts are kept (KeptPages::recoveryDirectory()).
    EndWatchdog(std::string recoveryDirectory, EndTimes times);
    ~EndWatchdog();
    EndWatchdog(const EndWatchdog&) = delete;
    EndWatchdog& operator=(const EndWatchdog&) = delete;

    // The pipe end a signal handler writes the signal's number into (one byte, never 0).
    int signalEnd() const { return pipe_[1]; }
    // The texts to keep should the window thread get stuck; the window thread hands them over
    // as they change.
    void setTexts(std::vector<KeptPages::PageText> texts);
    // The window thread starts acting on a signal to end. True: it keeps the texts itself; false:
    // this thread keeps them already and is about to end the process.
    bool acting();

private:
    enum class Keeper { Nobody, WindowThread, Watchdog };
    void watch();
    // Keeps the texts on a thread of its own and waits for it at most the keeping time.
    void keepWithinTime(std::vector<KeptPages::PageText> texts);

    const std::string recoveryDirectory_;
    const EndTimes times_;
    int pipe_[2] = {-1, -1};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<KeptPages::PageText> texts_;
    Keeper keeper_ = Keeper::Nobody;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace workbench
