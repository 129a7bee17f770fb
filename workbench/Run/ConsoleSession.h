#pragma once
// A program that runs in a console window of the workbench: its standard input, output and
// error are one end of a socket pair, the other end is the session's. What the program writes
// arrives as text (UTF-8, split characters joined again) in the order written, read in portions
// of at most PortionBytes per turn of the event loop, so a program that writes without pause
// never holds the workbench up; the session keeps only the last lines (ScrollBack). A line sent
// to it reaches its standard input with a line end; ending the input lets it read to the end.
// The session ends the program's process group when it goes while the program still runs.
#include "workbench/Core/ProcessWatch.h"
#include "workbench/Run/ScrollBack.h"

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
    static constexpr size_t PortionBytes = 64 * 1024;

    explicit ConsoleSession(workbench::ProcessWatch& watch);
    ~ConsoleSession() override;

    // Starts the program with its standard handles on the session. Throws
    // platform::ProcessError when it cannot be started.
    void Start(platform::ProcessStart how);

    pid_t Id() const { return pid_; }
    // Until the end is told, which comes after the last output was read.
    bool Running() const { return pid_ > 0 && !exitCode_; }
    std::optional<int> ExitCode() const { return exitCode_; }
    // The last lines the program has written (earlier ones dropped).
    QString Text() const { return output_.Text(); }
    bool OutputDropped() const { return output_.Dropped(); }

    // Sends the line and a line end; false when the program reads no more.
    bool SendLine(const QString& line);
    // Sends the text as it stands, then ends the program's input: after what was sent, its
    // reads find the end. False when the program reads no more.
    bool EndInput(const QString& text = {});
    // Ends the program (its whole process group) while it runs; Ended follows.
    void Terminate();

signals:
    void OutputArrived(const QString& text);
    void Ended(int exitCode);

private:
    void ReadOutput();
    void TellEnd(int exitCode);
    bool Send(const QString& text);
    void WritePending();
    void CloseDescriptor();

    workbench::ProcessWatch& watch_;
    int descriptor_ = -1;
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
    std::optional<int> exited_; // the program ended; told once its output is read
    std::unique_ptr<QSocketNotifier> readable_;
    std::unique_ptr<QSocketNotifier> writable_;
    std::string pending_;
    bool inputClosed_ = false;
    bool inputEnding_ = false; // the input ends once what is pending went
    bool readingTurn_ = false; // a further portion is asked for on the next turn
    QStringDecoder decoder_{QStringDecoder::Utf8};
    ScrollBack output_;
};

} // namespace run
