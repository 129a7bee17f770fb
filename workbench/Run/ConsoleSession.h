#pragma once
// A program that runs in a console window of the workbench: its standard input, output and
// error are one end of a socket pair, the other end is the session's. What the program writes
// arrives as text (UTF-8, split characters joined again) in the order written; a line sent to it
// reaches its standard input with a line end. The session ends the program's process group when
// it goes while the program still runs.
#include "workbench/Main/ProcessWatch.h"

#include <QObject>
#include <QString>
#include <QStringDecoder>

#include <memory>
#include <optional>
#include <string>

class QSocketNotifier;

namespace run {

class ConsoleSession : public QObject {
    Q_OBJECT
public:
    explicit ConsoleSession(workbench::ProcessWatch& watch);
    ~ConsoleSession() override;

    // Starts the program with its standard handles on the session. Throws
    // platform::ProcessError when it cannot be started.
    void Start(platform::ProcessStart how);

    pid_t Id() const { return pid_; }
    bool Running() const { return pid_ > 0 && !exitCode_; }
    std::optional<int> ExitCode() const { return exitCode_; }
    // Everything the program has written so far.
    const QString& Text() const { return text_; }

    // Sends the line and a line end; false when the program reads no more.
    bool SendLine(const QString& line);
    // Ends the program (its whole process group) while it runs; Ended follows.
    void Terminate();

signals:
    void OutputArrived(const QString& text);
    void Ended(int exitCode);

private:
    void ReadOutput();
    void WritePending();
    void CloseDescriptor();

    workbench::ProcessWatch& watch_;
    int descriptor_ = -1;
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
    std::unique_ptr<QSocketNotifier> readable_;
    std::unique_ptr<QSocketNotifier> writable_;
    std::string pending_;
    bool inputClosed_ = false;
    QStringDecoder decoder_{QStringDecoder::Utf8};
    QString text_;
};

} // namespace run
