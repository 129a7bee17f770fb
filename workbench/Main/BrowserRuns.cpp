/*
 * Starts browsers and watches each process until it ends, to tell the user when one could not be
 * started or failed soon after. Each run is owned by runs_ and watched through a process
 * descriptor, or by a timer where there is none. Both ways lead to ended, which collects the exit
 * code and drops the run.
 */
#include "workbench/Main/BrowserRuns.h"

#include "notices/Notices.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <sys/syscall.h>
#include <unistd.h>

namespace workbench {

namespace {

// A descriptor that becomes readable when the process ends; -1 where the kernel has none.
int processDescriptor(pid_t pid)
{
#ifdef SYS_pidfd_open
    // A failing call gives -1 as well, for instance on a kernel older than the headers, and start
    // then falls back to the timer.
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

} // namespace

struct BrowserRuns::Run {
    platform::Process process;
    std::chrono::steady_clock::time_point started;
    int descriptor = -1;
    std::unique_ptr<QSocketNotifier> notifier;
    std::unique_ptr<QTimer> poll;

    ~Run()
    {
        // The notifier has to go before the descriptor it watches is closed.
        notifier.reset();
        if (descriptor >= 0)
            ::close(descriptor);
    }
};

BrowserRuns::BrowserRuns(std::chrono::milliseconds startWindow) : startWindow_(startWindow) {}

// Browsers still open stay open; the process hands them to its background reaper.
BrowserRuns::~BrowserRuns() = default;

pid_t BrowserRuns::start(const std::string& browser, const std::vector<std::string>& arguments)
{
    auto run = std::make_unique<Run>();
    try {
        platform::ProcessStart how;
        how.program = browser;
        how.arguments = arguments;
        run->process = platform::Process::start(how);
    } catch (const platform::ProcessError&) {
        showNotFound();
        return -1;
    }
    run->started = std::chrono::steady_clock::now();
    const pid_t pid = run->process.id();
    // Stays valid after the move into runs_ below: only the owning pointer moves, not the run.
    Run* watched = run.get();
    run->descriptor = processDescriptor(pid);
    if (run->descriptor >= 0) {
        run->notifier = std::make_unique<QSocketNotifier>(run->descriptor, QSocketNotifier::Read);
        connect(run->notifier.get(), &QSocketNotifier::activated, this, [this, watched] { ended(watched); });
    } else {
        run->poll = std::make_unique<QTimer>();
        // The end is noticed up to about 250 ms late, and that delay counts towards the start
        // window.
        run->poll->setInterval(250);
        connect(run->poll.get(), &QTimer::timeout, this, [this, watched] {
            if (!watched->process.running())
                ended(watched);
        });
        run->poll->start();
    }
    runs_.push_back(std::move(run));
    return pid;
}

void BrowserRuns::ended(Run* run)
{
    // The pointer is only compared until it is found, so a late signal for a run already dropped
    // does no harm.
    const auto found = std::find_if(runs_.begin(), runs_.end(), [run](const auto& owned) { return owned.get() == run; });
    if (found == runs_.end())
        return;
    const int code = run->process.wait();
    const bool early = std::chrono::steady_clock::now() - run->started < startWindow_;
    // The watchers go later: this call comes from one of their signals.
    if (run->notifier) {
        // Erasing the run closes the descriptor while the notifier lives on until the event loop
        // deletes it, so it must stop watching now.
        run->notifier->setEnabled(false);
        run->notifier.release()->deleteLater();
    }
    if (run->poll) {
        run->poll->stop();
        run->poll.release()->deleteLater();
    }
    // This destroys the run, which is why code and early were worked out before.
    runs_.erase(found);
    // A quick end with code 0 is no failure, and neither is an error code after the start window
    // has passed.
    if (code != 0 && early)
        showNotFound();
}

void BrowserRuns::showNotFound()
{
    notices::messageShow(platform::MB_OK, notices::ER_M_BROWSERNOTFOUND, "", notices::ER_T_ERROR);
}

} // namespace workbench
