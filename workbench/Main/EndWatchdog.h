#pragma once
// Ends the program when a signal to end finds the window thread stuck, in a system call that
// never returns (an open of a FIFO nobody writes, a hung network file system), where the handler
// restarts the call and the loop that would act on the signal never runs again. The handler
// tells this thread too; when the window thread has not acted on the signal within the
// patience, the thread keeps the unsaved texts of the last snapshot the window thread handed
// over (as a signal to end keeps them) and ends the process with _exit(128 + the signal).
// Everything it writes comes from data it owns: the snapshot is handed over whole.
#include "workbench/Files/KeptPages.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace workbench {

class EndWatchdog {
public:
    // recoveryDirectory: where the texts are kept (KeptPages::recoveryDirectory()).
    EndWatchdog(std::string recoveryDirectory, std::chrono::milliseconds patience);
    ~EndWatchdog();
    EndWatchdog(const EndWatchdog&) = delete;
    EndWatchdog& operator=(const EndWatchdog&) = delete;

    // The pipe end a signal handler writes the signal's number into (one byte, never 0).
    int signalEnd() const { return pipe_[1]; }
    // The texts to keep should the window thread get stuck; the window thread hands them over
    // as they change.
    void setTexts(std::vector<KeptPages::PageText> texts);
    // The window thread has acted on the signal to end: the watchdog stands down.
    void acted();

private:
    void watch();

    const std::string recoveryDirectory_;
    const std::chrono::milliseconds patience_;
    int pipe_[2] = {-1, -1};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<KeptPages::PageText> texts_;
    bool acted_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace workbench
