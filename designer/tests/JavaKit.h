#pragma once
// The installed Java kit for the tests that compile or run Java: JAVA_HOME, else the kit that
// javac on PATH resolves to.
#include "platform/Paths.h"
#include "platform/Process.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace design_testing {

inline std::string javaKit()
{
    if (const char* home = std::getenv("JAVA_HOME"); home && *home)
        return home;
    const std::string javac = platform::canonicalPath(platform::findOnPath("javac"));
    return platform::parentDirectory(platform::parentDirectory(javac));
}

// Runs a program of the kit and gives its exit code (-1 when it did not end in time).
inline int runKitProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingDirectory, const std::string& errorFile)
{
    platform::ProcessStart how;
    how.program = platform::joinPath(javaKit(), "bin", program);
    how.arguments = arguments;
    how.workingDirectory = workingDirectory;
    how.standardError = errorFile;
    how.standardOutput = errorFile + ".out";
    how.environment = {{"LC_ALL", "C.UTF-8"}};
    platform::Process process = platform::Process::start(how);
    return process.waitFor(std::chrono::minutes(3)).value_or(-1);
}

} // namespace design_testing
