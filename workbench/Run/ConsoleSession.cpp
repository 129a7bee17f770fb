#include "workbench/Run/ConsoleSession.h"

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace run {

ConsoleSession::ConsoleSession(workbench::ProcessWatch& watch) : watch_(watch) {}

ConsoleSession::~ConsoleSession()
{
    // Nobody is left to hear of the end.
    blockSignals(true);
    Terminate();
    CloseDescriptor();
}

void ConsoleSession::Start(platform::ProcessStart how)
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        throw platform::ProcessError("cannot start " + how.program + ": no console connection", errno);
    how.standardInputDescriptor = how.standardOutputDescriptor = how.standardErrorDescriptor = ends[1];
    try {
        pid_ = watch_.start(how, [this](int code, std::chrono::steady_clock::duration) {
            // What the program wrote last is read before its end is told.
            exited_ = code;
            ReadOutput();
        });
    } catch (...) {
        ::close(ends[0]);
        ::close(ends[1]);
        throw;
    }
    ::close(ends[1]);
    descriptor_ = ends[0];
    ::fcntl(descriptor_, F_SETFL, ::fcntl(descriptor_, F_GETFL) | O_NONBLOCK);
    readable_ = std::make_unique<QSocketNotifier>(descriptor_, QSocketNotifier::Read);
    connect(readable_.get(), &QSocketNotifier::activated, this, [this] { ReadOutput(); });
    writable_ = std::make_unique<QSocketNotifier>(descriptor_, QSocketNotifier::Write);
    writable_->setEnabled(false);
    connect(writable_.get(), &QSocketNotifier::activated, this, [this] { WritePending(); });
}

void ConsoleSession::ReadOutput()
{
    // One portion at most: what is left is read on a later turn, when the notifier fires again.
    bool drained = descriptor_ < 0 || !readable_ || !readable_->isEnabled();
    QString arrived;
    char buffer[16 * 1024];
    for (size_t budget = PortionBytes; !drained && budget > 0;) {
        const ssize_t got = ::read(descriptor_, buffer, std::min(sizeof buffer, budget));
        if (got > 0) {
            arrived += decoder_.decode(QByteArrayView(buffer, got));
            budget -= static_cast<size_t>(got);
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        // End of output (nobody writes any more) or a failure: nothing more will come.
        if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
            readable_->setEnabled(false);
        drained = true;
    }
    if (!arrived.isEmpty()) {
        output_.Append(arrived);
        emit OutputArrived(arrived);
    }
    if (!exited_ || exitCode_)
        return;
    if (drained) {
        TellEnd(*exited_);
    } else if (!readingTurn_) {
        // The program ended: no notifier may fire again if nothing is left, so ask for a turn.
        readingTurn_ = true;
        QTimer::singleShot(0, this, [this] {
            readingTurn_ = false;
            ReadOutput();
        });
    }
}

void ConsoleSession::TellEnd(int exitCode)
{
    if (exitCode_)
        return;
    exitCode_ = exitCode;
    emit Ended(exitCode);
}

bool ConsoleSession::SendLine(const QString& line)
{
    return Send(line + '\n');
}

bool ConsoleSession::EndInput(const QString& text)
{
    if (!Send(text))
        return false;
    inputEnding_ = true;
    WritePending();
    return true;
}

bool ConsoleSession::Send(const QString& text)
{
    if (descriptor_ < 0 || inputClosed_ || inputEnding_ || !Running())
        return false;
    pending_ += text.toStdString();
    WritePending();
    return !inputClosed_;
}

void ConsoleSession::WritePending()
{
    while (!pending_.empty() && descriptor_ >= 0) {
        const ssize_t sent = ::send(descriptor_, pending_.data(), pending_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            pending_.erase(0, static_cast<size_t>(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        // The program reads no more: what it was sent is dropped.
        pending_.clear();
        inputClosed_ = true;
        ::shutdown(descriptor_, SHUT_WR);
    }
    // The end of the input follows what was sent before it, as a terminal's end of file does.
    if (pending_.empty() && inputEnding_ && !inputClosed_ && descriptor_ >= 0) {
        inputClosed_ = true;
        ::shutdown(descriptor_, SHUT_WR);
    }
    if (writable_)
        writable_->setEnabled(!pending_.empty());
}

void ConsoleSession::Terminate()
{
    if (!Running())
        return;
    if (!exited_)
        exited_ = watch_.terminate(pid_).value_or(-1);
    // What came before the end is read, one portion at most; nothing after it.
    ReadOutput();
    if (readable_)
        readable_->setEnabled(false);
    TellEnd(*exited_);
}

void ConsoleSession::CloseDescriptor()
{
    readable_.reset();
    writable_.reset();
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
}

} // namespace run
