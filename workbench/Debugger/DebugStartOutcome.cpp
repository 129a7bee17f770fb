/*
 * Collects what a debugged program prints and throws between its start and its first stop, and
 * makes one failure text of it. Begin opens the watch; Settle, LaunchFailure and Ended close it,
 * and reports that come while it is closed are dropped.
 */
#include "workbench/Debugger/DebugStartOutcome.h"

namespace workbench {

void DebugStartOutcome::Begin()
{
    watching_ = true;
    printed_.clear();
    thrown_.clear();
}

void DebugStartOutcome::Printed(const std::string& line)
{
    if (!watching_)
        return;
    printed_.push_back(line);
    // A seventh line pushes out the oldest, so the newest six remain.
    if (printed_.size() > KeptLines)
        printed_.pop_front();
}

void DebugStartOutcome::Threw(const std::string& text)
{
    if (watching_ && thrown_.empty())
        thrown_ = text;
}

void DebugStartOutcome::Settle()
{
    watching_ = false;
}

std::string DebugStartOutcome::PrintedText() const
{
    std::string text;
    for (const std::string& line : printed_)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

std::string DebugStartOutcome::LaunchFailure(int reply)
{
    watching_ = false;
    const std::string printed = PrintedText();
    // With nothing printed, a reply of -4 gives "reply -4".
    return printed.empty() ? "reply " + std::to_string(reply) : printed;
}

std::optional<std::string> DebugStartOutcome::Ended(const std::string& quitText)
{
    if (!watching_)
        return std::nullopt;
    watching_ = false;
    if (quitText == "exit 0")
        return std::nullopt;
    // The uncaught exception says more than the stack trace printed after it.
    const std::string cause = thrown_.empty() ? PrintedText() : thrown_;
    return cause.empty() ? quitText : cause + "\n" + quitText;
}

} // namespace workbench
