#include "workbench/Run/ConsoleSession.h"

#include <QSocketNotifier>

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
            ReadOutput();
            exitCode_ = code;
            emit Ended(code);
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
    if (descriptor_ < 0)
        return;
    QString arrived;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(descriptor_, buffer, sizeof buffer);
        if (got > 0) {
            arrived += decoder_.decode(QByteArrayView(buffer, got));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        // End of output (nobody writes any more) or a failure: nothing more will come.
        if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
            readable_->setEnabled(false);
        break;
    }
    if (arrived.isEmpty())
        return;
    text_ += arrived;
    emit OutputArrived(arrived);
}

bool ConsoleSession::SendLine(const QString& line)
{
    if (descriptor_ < 0 || inputClosed_ || !Running())
        return false;
    pending_ += (line + '\n').toStdString();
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
    if (writable_)
        writable_->setEnabled(!pending_.empty());
}

void ConsoleSession::Terminate()
{
    if (!Running())
        return;
    const std::optional<int> code = watch_.terminate(pid_);
    ReadOutput();
    exitCode_ = code.value_or(-1);
    emit Ended(*exitCode_);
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
