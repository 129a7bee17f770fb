#pragma once
// The requests to end the program that come as signals (SIGTERM, SIGHUP, SIGINT), turned into a
// Qt signal on the window thread: the handler only writes the signal's number into a pipe, whose
// reading end a socket notifier watches. One instance at a time; the previous handlers come back
// when it goes, and its pipes close only once no handler runs that may still write into them, so
// a handler on another thread never writes into a descriptor closed or given to another file.
#include <QObject>

#include <csignal>
#include <memory>

class QSocketNotifier;

namespace workbench {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // Writes each signal's number into this pipe end as well (a watchdog's, non-blocking), until
    // this object goes; -1 for none. The pipe must outlive this object.
    void alsoTell(int watchdogWriteEnd);

    // For tests: called by the handler once it has read the descriptors it writes into, before
    // it writes (async-signal-safe code only); null for none.
    using HandlerStep = void (*)();
    static void setHandlerStep(HandlerStep step);

signals:
    void terminationRequested(int signalNumber);

private:
    void readPipe();

    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction previous_[3] = {};
};

} // namespace workbench
