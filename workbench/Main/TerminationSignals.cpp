#include "workbench/Main/TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace workbench {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The writing end of the pipe of the one instance; -1 while there is none. The watchdog's pipe
// hears of each signal too.
volatile sig_atomic_t writeEnd = -1;
volatile sig_atomic_t watchdogEnd = -1;

void onSignal(int signalNumber)
{
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a request: this one may go.
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &number, 1);
    if (const int watchdog = watchdogEnd; watchdog >= 0)
        [[maybe_unused]] const ssize_t told = ::write(watchdog, &number, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    if (writeEnd >= 0)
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
