#include "workbench/Main/TerminationSignals.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace workbench {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The writing end of the pipe of the one instance and the watchdog's; -1 while there is none.
// Handlers running, which the destructor waits for before it closes the pipes.
std::atomic<int> writeEnd{-1};
std::atomic<int> watchdogEnd{-1};
std::atomic<int> handlersRunning{0};
std::atomic<TerminationSignals::HandlerStep> handlerStep{nullptr};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<TerminationSignals::HandlerStep>::is_always_lock_free,
              "a signal handler may use lock-free atomics only");

void onSignal(int signalNumber)
{
    const int savedErrno = errno;
    // Counted before the descriptors are read: once the destructor has taken them away and sees
    // no handler running, no handler can still hold them.
    ++handlersRunning;
    const int own = writeEnd.load();
    const int watchdog = watchdogEnd.load();
    if (const TerminationSignals::HandlerStep step = handlerStep.load())
        step();
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a request: this one may go.
    if (own >= 0)
        [[maybe_unused]] const ssize_t written = ::write(own, &number, 1);
    if (watchdog >= 0)
        [[maybe_unused]] const ssize_t told = ::write(watchdog, &number, 1);
    --handlersRunning;
    errno = savedErrno;
}

} // namespace

void TerminationSignals::setHandlerStep(HandlerStep step)
{
    handlerStep = step;
}

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    if (writeEnd.load() >= 0)
        throw std::logic_error("the termination signals are watched already");
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("cannot watch the termination signals: no pipe");
    writeEnd = pipe_[1];
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &TerminationSignals::readPipe);

    struct sigaction action {};
    action.sa_handler = &onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &action, &previous_[i]);
}

TerminationSignals::~TerminationSignals()
{
    for (size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &previous_[i], nullptr);
    writeEnd = -1;
    watchdogEnd = -1;
    // A handler that read a descriptor before it was taken away writes into it still.
    while (handlersRunning.load() != 0)
        std::this_thread::yield();
    notifier_.reset();
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void TerminationSignals::alsoTell(int watchdogWriteEnd)
{
    watchdogEnd = watchdogWriteEnd;
}

void TerminationSignals::readPipe()
{
    unsigned char numbers[16];
    ssize_t got;
    while ((got = ::read(pipe_[0], numbers, sizeof numbers)) > 0) {
        for (ssize_t i = 0; i < got; ++i)
            emit terminationRequested(numbers[i]);
    }
}

} // namespace workbench
