#pragma once
// The requests to end the program that come as signals (SIGTERM, SIGHUP, SIGINT), turned into a
// Qt signal on the window thread: the handler only writes the signal's number into a pipe, whose
// reading end a socket notifier watches. One instance at a time; the previous handlers come back
// when it goes.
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
    // this object goes; -1 for none.
    void alsoTell(int watchdogWriteEnd);

signals:
    void terminationRequested(int signalNumber);

private:
    void readPipe();

    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction previous_[3] = {};
};

} // namespace workbench
