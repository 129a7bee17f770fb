#pragma once
// Child processes: started with posix_spawn from an argument vector, in a working directory of
// their own (the caller's current directory never changes), reaped by their owner, and ended
// through their process group only while they are unreaped (so their id names nobody else).
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace platform {

class ProcessError : public std::runtime_error {
public:
    ProcessError(const std::string& what, int errorNumber)
        : std::runtime_error(what), errorNumber_(errorNumber) {}
    int errorNumber() const { return errorNumber_; }

private:
    int errorNumber_;
};

struct ProcessStart {
    std::string program;                 // path of the executable; argv[0] is this path
    std::vector<std::string> arguments;  // argv[1], argv[2], ... (never passed through a shell)
    std::string workingDirectory;        // empty: the caller's current directory
    bool newProcessGroup = true;         // the child leads a group of its own, ended as a whole
    // Empty: the caller's own handle is inherited. Otherwise the file is opened for the child
    // (input read-only; output and error created or truncated, 0600).
    std::string standardInput;
    std::string standardOutput;
    std::string standardError;
    // Not -1: a descriptor of the caller that the child gets as that handle instead (a pipe or
    // socket the caller reads and writes; the caller closes its copy after the start).
    int standardInputDescriptor = -1;
    int standardOutputDescriptor = -1;
    int standardErrorDescriptor = -1;
    // NAME, value pairs set on top of the caller's environment.
    std::vector<std::pair<std::string, std::string>> environment;
};

class Process {
public:
    // Starts the child; throws ProcessError when it cannot be started (missing program, bad
    // working directory, unreadable redirection file).
    static Process start(const ProcessStart& how);

    Process() = default;
    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    // A child still running is handed to the background reaper, never left a zombie.
    ~Process();

    pid_t id() const { return pid_; }
    bool started() const { return pid_ > 0; }

    // True while the child runs; reaps it as soon as it has ended.
    bool running();
    // The exit code once the child has ended (128 + signal number when a signal ended it).
    std::optional<int> exitCode();
    // The exit code of a child that has ended, read without reaping it: until it is reaped, its
    // id and the id of its process group name no other process, so the group can still be
    // ended safely. Nothing while the child runs.
    std::optional<int> peekExitCode();
    // Waits for the end (at most timeout) and gives the exit code, or nothing on time-out.
    std::optional<int> waitFor(std::chrono::milliseconds timeout);
    int wait();

    // Kills the child's process group (or the child alone without a group of its own) while
    // the child is unreaped, running or ended, waits (at most two seconds) until no member of
    // the group runs any more, and reaps the child; does nothing once it has been reaped.
    void terminate();

    // Gives up ownership: the child is neither waited for nor ended (a program that exits
    // right after starting it leaves it to init).
    void detach();

private:
    void reapIfEnded(bool block);
    void handOver();

    pid_t pid_ = -1;
    bool ownGroup_ = false;
    std::optional<int> exitCode_;
};

// True while some process of the group runs (members that have ended but are not reaped yet
// run nothing).
bool processGroupRuns(pid_t group);

// Reaps children handed to the background reaper that have ended meanwhile. Called by every
// start; callers need it only to tidy up at chosen moments.
void reapFinishedChildren();

} // namespace platform
