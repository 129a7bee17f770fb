/*
 * Starts the redirector, polls for the marker file that ends the batch, and returns the marker's
 * text with javac's exit status. Between two looks the caller's pump runs, so events are handled
 * while the run waits. RemoveOldResults has to be called before Run, which doesn't do it itself: a
 * marker left from an earlier run would end the wait at once with old text.
 */
#include "workbench/Build/CompilerRun.h"

#include "workbench/Build/CompileBatch.h"
#include "workbench/Build/JavacOutput.h"

#include "platform/FileIO.h"
#include "platform/Paths.h"
#include "platform/Process.h"

#include <cstdio>
#include <thread>

namespace build {

void CompilerRun::RemoveOldResults(const std::string& tempDirectory)
{
    for (std::string_view name : {files::Marker, files::MarkerPart, files::ErrorOutput, files::ExitStatus})
        std::remove(platform::joinPath(tempDirectory, name).c_str());
}

CompilerRunResult CompilerRun::Run(const std::string& redirector, const std::string& tempDirectory, const Pump& pump,
                                   const Stop& stop)
{
    using Outcome = CompilerRunResult::Outcome;
    CompilerRunResult result;
    platform::ProcessStart how;
    how.program = redirector;
    how.arguments = {tempDirectory};
    how.workingDirectory = tempDirectory;
    how.standardOutput = "/dev/null";
    // The redirector takes the system's temporary path: make it the workbench's own.
    how.environment = {{"TMPDIR", tempDirectory}, {"MERIDOLE_TEMP_DIR", tempDirectory}};
    platform::Process process;
    try {
        process = platform::Process::start(how);
    } catch (const platform::ProcessError& failure) {
        result.failure = failure.what();
        return result;
    }

    const std::string marker = platform::joinPath(tempDirectory, files::Marker);
    result.outcome = Outcome::Finished;
    for (;;) {
        // The marker is looked for first, so a run that has produced it counts as finished even if
        // a break is asked for in the same round.
        if (platform::fileExists(marker))
            break;
        if (stop()) {
            result.outcome = Outcome::UserBreak;
            break;
        }
        // Exit code 1: the batch was started; it runs on after the redirector has ended.
        const std::optional<int> code = process.peekExitCode();
        // No code yet means the redirector is still running, which keeps the wait going just as
        // code 1 does; code 0 or 2 ends it as NoBatch.
        if (code && *code != 1) {
            result.outcome = Outcome::NoBatch;
            result.failure = "The redirector started no batch (exit code " + std::to_string(*code) + ").";
            break;
        }
        pump(PollInterval);
    }
    process.terminate();
    if (result.outcome != Outcome::Finished)
        return result;

    std::optional<std::string> text;
    // Up to 100 tries with 20 ms between them, about two seconds, during which no events are
    // pumped. An empty marker counts as read.
    for (int attempt = 0; attempt < MarkerReadAttempts && !text; ++attempt) {
        text = platform::readFileBytes(marker);
        if (!text)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!text) {
        result.outcome = Outcome::Unreadable;
        result.failure = "Cannot read " + marker + ".";
        return result;
    }
    result.output = std::move(*text);
    // Without a readable number in the status file exitStatus stays empty, and the outcome is
    // still Finished.
    if (const auto status = platform::readFileBytes(platform::joinPath(tempDirectory, files::ExitStatus)))
        result.exitStatus = ParseExitStatus(*status);
    return result;
}

} // namespace build
