#pragma once
// Whether a debug start came to anything, from what its program reports until its first stop:
// a launch the server refused, or a program that ended with an error before it ever stopped,
// has failed, and the reason is what the program printed last (or its uncaught exception) and
// how it ended. A stop ends the watch; each start begins it anew.
#include <deque>
#include <optional>
#include <string>

namespace workbench {

class DebugStartOutcome {
public:
    // The lines of output a reason keeps, the last ones.
    static constexpr std::size_t KeptLines = 6;

    // A debug start begins (also its second try): nothing reported yet.
    void Begin();
    void Printed(const std::string& line);
    void Threw(const std::string& text);
    // The start is settled (the program stopped, or the start was given up): nothing later
    // counts.
    void Settle();
    // Whether the program has not stopped since the start began.
    bool Watching() const { return watching_; }

    // The reason a launch failed with the server's reply: what the server and the program
    // printed, else the reply itself. Ends the watch.
    std::string LaunchFailure(int reply);
    // The program ended, with the quit text ("exit <code>"): the reason when the start failed
    // (an end other than "exit 0" before the first stop), else none. Ends the watch.
    std::optional<std::string> Ended(const std::string& quitText);

private:
    std::string PrintedText() const;

    bool watching_ = false;
    std::deque<std::string> printed_;
    std::string thrown_;
};

} // namespace workbench
