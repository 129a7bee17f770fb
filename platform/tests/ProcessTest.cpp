#include "platform/Process.h"
#include "platform/testing/ScratchDir.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>
#include <thread>

using namespace platform;
using testing_support::ScratchDir;

namespace {

ProcessStart shell(const std::string& script, std::vector<std::string> arguments = {})
{
    ProcessStart how;
    how.program = "/bin/sh";
    how.arguments = {"-c", script, "sh"};
    how.arguments.insert(how.arguments.end(), arguments.begin(), arguments.end());
    return how;
}

bool waitForFile(const std::string& path)
{
    for (int i = 0; i < 2000 && !std::filesystem::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return std::filesystem::exists(path);
}

// Gone, or a zombie waiting for init.
bool processEnded(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pidText, name, state;
    if (!(stat >> pidText >> name >> state))
        return true;
    return state == "Z" || state == "X";
}

} // namespace

// Arguments reach the child verbatim (no shell in between), it runs in its own directory, the
// caller's directory stays, and the exit code comes back.
TEST(Process, ArgumentsDirectoryRedirectionAndExitCode)
{
    ScratchDir scratch;
    const auto before = std::filesystem::current_path();
    ProcessStart how = shell("pwd; printf '%s|' \"$@\"; echo \"$EXTRA\"; exit 3",
                             {"two words", "it's", "$HOME;rm -rf /", ""});
    how.workingDirectory = scratch.path();
    how.standardOutput = scratch.file("out.txt");
    how.environment = {{"EXTRA", "Übung"}};
    Process process = Process::start(how);
    EXPECT_EQ(process.wait(), 3);
    EXPECT_FALSE(process.running());
    EXPECT_EQ(std::filesystem::current_path(), before);
    EXPECT_EQ(scratch.read("out.txt"), scratch.path() + "\ntwo words|it's|$HOME;rm -rf /||Übung\n");
}

// The standard handles can be the caller's own descriptors: here one end of a socket pair, on
// which the child reads a line and writes it back, its error output included.
TEST(Process, StandardHandlesOnTheCallersDescriptors)
{
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    ProcessStart how = shell("read line; echo \"out $line\"; echo \"err $line\" >&2");
    how.standardInputDescriptor = how.standardOutputDescriptor = how.standardErrorDescriptor = ends[1];
    Process process = Process::start(how);
    ::close(ends[1]);
    ASSERT_EQ(::write(ends[0], "Grüße\n", 8), 8);
    std::string received;
    char buffer[256];
    for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        received.append(buffer, static_cast<size_t>(got));
    ::close(ends[0]);
    EXPECT_EQ(process.wait(), 0);
    EXPECT_EQ(received, "out Grüße\nerr Grüße\n");
}

TEST(Process, StartFailuresAreReported)
{
    ScratchDir scratch;
    ProcessStart missing;
    missing.program = scratch.file("no-such-program");
    try {
        Process::start(missing);
        FAIL() << "a missing program started";
    } catch (const ProcessError& error) {
        EXPECT_EQ(error.errorNumber(), ENOENT);
    }

    ProcessStart badDirectory = shell("exit 0");
    badDirectory.workingDirectory = scratch.file("no-such-directory");
    EXPECT_THROW(Process::start(badDirectory), ProcessError);
}

// Ending a child ends its whole group (grandchildren too), and only while the child lives.
TEST(Process, TerminateEndsTheGroupOnlyWhileAlive)
{
    ScratchDir scratch;
    ProcessStart how = shell("sleep 100 & echo $! > grandchild.tmp && mv grandchild.tmp grandchild; wait");
    how.workingDirectory = scratch.path();
    Process process = Process::start(how);
    ASSERT_TRUE(waitForFile(scratch.file("grandchild")));
    const pid_t grandchild = std::stoi(scratch.read("grandchild"));
    EXPECT_TRUE(process.running());
    process.terminate();
    EXPECT_FALSE(process.running());
    EXPECT_EQ(process.exitCode(), 128 + SIGKILL);
    for (int i = 0; i < 2000 && !processEnded(grandchild); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(processEnded(grandchild));

    // A child that has ended is not ended again: its code stays.
    Process done = Process::start(shell("exit 7"));
    EXPECT_EQ(done.waitFor(std::chrono::seconds(10)), 7);
    done.terminate();
    EXPECT_EQ(done.exitCode(), 7);
}

// A leader that has ended is read without reaping it: its group id stays reserved, so ending
// the group afterwards still reaches the members it left running, and nothing else.
TEST(Process, PeekedLeaderKeepsItsGroupForTerminate)
{
    ScratchDir scratch;
    ProcessStart how = shell("sleep 100 & echo $! > member.tmp && mv member.tmp member; exit 3");
    how.workingDirectory = scratch.path();
    Process leader = Process::start(how);
    ASSERT_TRUE(waitForFile(scratch.file("member")));
    const pid_t member = std::stoi(scratch.read("member"));
    std::optional<int> code;
    for (int i = 0; i < 2000 && !code; ++i) {
        code = leader.peekExitCode();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(code, 3);
    EXPECT_EQ(leader.peekExitCode(), 3); // still not reaped: the answer stays
    EXPECT_TRUE(processGroupRuns(leader.id()));
    EXPECT_FALSE(processEnded(member));

    leader.terminate();
    EXPECT_TRUE(processEnded(member));
    EXPECT_FALSE(processGroupRuns(leader.id()));
    EXPECT_EQ(leader.exitCode(), 3);
}

TEST(Process, WaitForTimesOutOnARunningChild)
{
    Process process = Process::start(shell("sleep 100"));
    EXPECT_EQ(process.waitFor(std::chrono::milliseconds(20)), std::nullopt);
    EXPECT_TRUE(process.running());
    process.terminate();
    EXPECT_FALSE(process.running());
}

// A child given up while it runs is reaped later, never left a zombie.
TEST(Process, DroppedChildIsReapedInTheBackground)
{
    ScratchDir scratch;
    pid_t pid;
    {
        ProcessStart how = shell("while [ ! -e go ]; do sleep 0.01; done");
        how.workingDirectory = scratch.path();
        Process process = Process::start(how);
        pid = process.id();
    }
    scratch.write("go", "");
    for (int i = 0; i < 2000; ++i) {
        reapFinishedChildren();
        if (!std::filesystem::exists("/proc/" + std::to_string(pid)))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(std::filesystem::exists("/proc/" + std::to_string(pid)));
}

// A child starts with the signals its caller ignores handled the default way again: a workbench
// that ignores SIGXFSZ (to report a write past the file size limit) and SIGPIPE starts programs
// that end on them as programs do. The child shows its own mask of ignored signals.
TEST(Process, ChildrenGetTheDefaultHandlingOfIgnoredSignals)
{
    for (const int signal : {SIGXFSZ, SIGPIPE}) {
        SCOPED_TRACE(signal);
        struct sigaction ignore {}, previous {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ASSERT_EQ(::sigaction(signal, &ignore, &previous), 0);
        ScratchDir scratch;
        ProcessStart how;
        how.program = "/bin/cat";
        how.arguments = {"/proc/self/status"};
        how.standardOutput = scratch.file("status.txt");
        Process child = Process::start(how);
        EXPECT_EQ(child.wait(), 0);
        ::sigaction(signal, &previous, nullptr);
        const std::string status = scratch.read("status.txt");
        const size_t at = status.find("\nSigIgn:");
        ASSERT_NE(at, std::string::npos) << status;
        const unsigned long long ignored = std::stoull(status.substr(at + 8), nullptr, 16);
        EXPECT_EQ(ignored >> (signal - 1) & 1, 0u) << status.substr(at, 30);
    }
}
