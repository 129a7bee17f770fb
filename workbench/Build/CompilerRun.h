#pragma once
// One run of the build batch: the redirector is started in a process group of its own, with the
// temporary directory T as its argument and working directory; the wait ends when the marker
// ERROR.ntk appears, when the caller asks for a break, or at once when the redirector could not
// start or started no batch. Whatever is left of the group (the batch's shell, javac) is ended
// before the run returns, so nothing of it can write into a later run. The redirector's status
// is read without reaping it, so the group's id names no other process until then.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace build {

struct CompilerRunResult {
    enum class Outcome {
        Finished,    // the marker was read
        UserBreak,   // the caller broke off
        NotStarted,  // the redirector could not be started
        NoBatch,     // the redirector started no batch
        Unreadable,  // the marker appeared but could not be read
    };
    Outcome outcome = Outcome::NotStarted;
    std::string output;             // the marker's text
    std::optional<int> exitStatus;  // javac's, when the batch wrote it
    std::string failure;            // what went wrong, for the outcomes other than Finished
};

class CompilerRun {
public:
    // Lets pending events run for at most the given time: the pause between two looks.
    using Pump = std::function<void(std::chrono::milliseconds)>;
    // True when the run must end as a user break.
    using Stop = std::function<bool()>;

    static constexpr std::chrono::milliseconds PollInterval{10};
    static constexpr int MarkerReadAttempts = 100; // 20 ms apart

    // Deletes the results of an earlier run: the marker, the error output, the status file.
    static void RemoveOldResults(const std::string& tempDirectory);

    static CompilerRunResult Run(const std::string& redirector, const std::string& tempDirectory, const Pump& pump,
                                 const Stop& stop);
};

} // namespace build
