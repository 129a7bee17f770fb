// The debugger server on a real Java virtual machine: the test plays the workbench through the
// real debug link and drives every command on small debuggees (tests/fixtures, compiled with -g).
// The debuggee attaches to a port of the server's; a connection of another program, of a socket
// already closed or of another user to that port is refused (the tests with another user run
// only as root, which can act as another user).
#include "bridges/debuglink/DebugLinkBlock.h"
#include "bridges/debuglink/DebugLinkSession.h"
#include "editor/settings/KitLocator.h"
#include "platform/Endpoint.h"
#include "platform/FileIO.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/ProgramDirs.h"
#include "platform/testing/LocalUsers.h"
#include "platform/testing/ScratchDir.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <poll.h>
#include <sys/ptrace.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;
using debuglink::DebugLinkSession;
using debuglink::NoReply;

namespace {

using Event = std::pair<int, std::string>;
using Events = std::vector<Event>;

std::string fixtures()
{
    return std::getenv("MERIDOLE_QNSERVER_FIXTURES");
}

bool groupAlive(pid_t group)
{
    return ::kill(-group, 0) == 0 || errno == EPERM;
}

bool waitUntilGone(pid_t group, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (groupAlive(group) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    return !groupAlive(group);
}

// The workbench's side: the block, its window, and the server started as the workbench starts it.
class Server {
public:
    // wrapInShell: the server's parent is a shell that the test can kill in place of a workbench.
    explicit Server(bool wrapInShell = false, std::vector<std::pair<std::string, std::string>> environment = {})
    {
        link_.initialize(window_.id());
        platform::ProcessStart how;
        const std::string java = platform::joinPath(findJavaKit(), "bin/java");
        std::vector<std::string> command = {
            java, "-classpath", platform::programPath("lib"),
            "-Djava.library.path=" + platform::withoutTrailingSeparator(platform::programDirectory()), "QNSERVER"};
        if (wrapInShell) {
            how.program = "/bin/sh";
            how.arguments = {"-c", "\"$@\"; exit 0", "sh"};
            how.arguments.insert(how.arguments.end(), command.begin(), command.end());
        } else {
            how.program = command.front();
            how.arguments.assign(command.begin() + 1, command.end());
        }
        how.workingDirectory = environment_.tempDir();
        how.standardError = environment_.root().file("server-errors.txt");
        how.environment = {{"LC_ALL", "C.UTF-8"}};
        how.environment.insert(how.environment.end(), environment.begin(), environment.end());
        process = platform::Process::start(how);
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (link_.serverStarted() == 0 && process.running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
    }
    ~Server() { process.terminate(); }

    bool started() { return link_.serverStarted() == 1; }
    std::string errors() const
    {
        return platform::readFileBytes(environment_.root().file("server-errors.txt")).value_or("");
    }
    DebugLinkSession& link() { return link_; }
    const testing_support::ScratchEnvironment& environment() const { return environment_; }

    // Sends the command and waits for its reply; the events that came before it are in events.
    int command(int code)
    {
        link_.setClientCommand(code);
        return awaitReply();
    }

    // Waits for the reply to the command sent last.
    int awaitReply()
    {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (link_.serverMessage() == NoReply && std::chrono::steady_clock::now() < deadline) {
            window_.waitFor(100ms);
            takeEvents();
        }
        takeEvents();
        return link_.serverMessage();
    }

    // Waits until an event with the code has come (and takes everything up to it).
    bool waitForEvent(int code, std::chrono::milliseconds timeout = 30s)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            takeEvents();
            if (std::any_of(events.begin(), events.end(), [code](const Event& e) { return e.first == code; }))
                return true;
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            window_.waitFor(100ms);
        }
    }

    // Starts a debuggee through the commands of a debug start: 100, 101, the breakpoints, 102.
    void launch(const std::string& interpreterArguments, const std::string& classAndArguments,
                std::vector<std::pair<std::string, int>> breakpoints = {}, bool run = true)
    {
        link_.setJavaArgs(interpreterArguments);
        link_.setClassArgs(classAndArguments);
        link_.setVerbose(1);
        ASSERT_EQ(command(100), 0) << printed();
        ASSERT_EQ(command(101), 0);
        for (const auto& [name, line] : breakpoints)
            ASSERT_EQ(setBreakpoint(103, name, line), 0);
        if (run) {
            ASSERT_EQ(command(102), 0);
        }
    }

    int setBreakpoint(int code, const std::string& name, int line)
    {
        link_.setClassSpecName(name);
        link_.setBreakPointLine(line);
        return command(code);
    }

    // Waits until the program has printed the line, before or after the last stop (its output
    // comes on a thread of its own, so it may come after a stop that follows it in the program).
    bool waitForPrinted(const std::string& line, std::chrono::milliseconds timeout = 30s)
    {
        const auto printed = [&line](const Events& some) {
            return std::find(some.begin(), some.end(), Event{1, line}) != some.end();
        };
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            takeEvents();
            if (printed(beforeStop) || printed(events))
                return true;
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            window_.waitFor(100ms);
        }
    }

    // The texts of the events with the code, in order.
    std::vector<std::string> eventTexts(int code) const
    {
        std::vector<std::string> texts;
        for (const auto& [c, text] : events)
            if (c == code)
                texts.push_back(text);
        return texts;
    }
    // What the program printed (and why a launch failed), for failure messages.
    std::string printed() const
    {
        std::string text;
        for (const std::string& line : eventTexts(1))
            text += line + "\n";
        return text;
    }
    std::vector<int> codes() const
    {
        std::vector<int> result;
        for (const auto& event : events)
            result.push_back(event.first);
        return result;
    }

    // Waits for the next stop and gives its location; events then holds the stop's events, and
    // beforeStop what came before it (the stop itself goes out first, the tree's events after).
    std::string nextStop()
    {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        for (;;) {
            takeEvents();
            const auto stop = std::find_if(events.begin(), events.end(), [](const Event& e) { return e.first == 2; });
            if (stop != events.end() && std::any_of(stop, events.end(), [](const Event& e) { return e.first == 15; })) {
                const auto before = stop - events.begin();
                // The locals are the stop's last events; give stragglers a moment.
                std::this_thread::sleep_for(50ms);
                takeEvents();
                beforeStop.assign(events.begin(), events.begin() + before);
                events.erase(events.begin(), events.begin() + before);
                return events.front().second;
            }
            if (std::chrono::steady_clock::now() > deadline)
                return "(no stop)";
            window_.waitFor(100ms);
        }
    }

    // Sends a command that lets the program run and gives the location of the stop it comes to.
    std::string runTo(int code)
    {
        events.clear();
        const int reply = command(code);
        return reply == 0 ? nextStop() : "(reply " + std::to_string(reply) + ")";
    }

    Events events;
    Events beforeStop;
    platform::Process process;

private:
    void takeEvents()
    {
        std::string text;
        while (int code = link_.takeCallback(text))
            events.emplace_back(code, text);
    }

    testing_support::ScratchEnvironment environment_;
    platform::EndpointReceiver window_;
    DebugLinkSession link_;
};

std::string classPathArguments(const std::string& classPath)
{
    return "-classpath " + classPath;
}

// A text in double quotes, as the Java launcher's argument files read it.
std::string quoted(const std::string& text)
{
    std::string result = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"')
            result += '\\';
        result += c;
    }
    return result + "\"";
}

bool contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The ports the process listens on (its sockets in the listening state of /proc/net/tcp and tcp6;
// Java's sockets are IPv6 ones, also for an IPv4 address).
std::set<int> listeningPorts(pid_t process)
{
    std::set<std::string> inodes;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/fd", error)) {
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        if (target.rfind("socket:[", 0) == 0)
            inodes.insert(target.substr(8, target.size() - 9));
    }
    std::set<int> ports;
    for (const char* name : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::ifstream table(name);
        std::string line;
        std::getline(table, line);
        while (std::getline(table, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
            fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
            if (state == "0A" && inodes.count(inode))
                ports.insert(std::stoi(local.substr(local.find(':') + 1), nullptr, 16));
        }
    }
    return ports;
}

// Opens the pipe for writing and closes it again, which ends a reader's wait on it with end of
// file; false when nobody came to read it within the time.
bool releaseGate(const std::string& gate, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const int descriptor = ::open(gate.c_str(), O_WRONLY | O_NONBLOCK);
        if (descriptor >= 0)
            return ::close(descriptor) == 0;
        if (errno != ENXIO || std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(10ms);
    }
}

// The state letter and parent of a process ("/proc/<pid>/stat"); nothing once it is gone.
std::optional<std::pair<char, pid_t>> stateAndParent(pid_t process)
{
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string text;
    std::getline(stat, text);
    const std::size_t end = text.rfind(')');
    if (end == std::string::npos)
        return std::nullopt;
    std::istringstream fields(text.substr(end + 1));
    char state = 0;
    pid_t parent = 0;
    fields >> state >> parent;
    return std::make_pair(state, parent);
}

// A child of the process; 0 while it has none.
pid_t childOf(pid_t parent)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const pid_t process = std::stoi(name);
        if (const auto found = stateAndParent(process); found && found->second == parent)
            return process;
    }
    return 0;
}

} // namespace

// A debug start, a breakpoint hit with the watch tree's events, steps over, into and out of a
// method, the tree's questions, and the run to the end.
TEST(QnServer, BreakpointStepsAndTheWatchTreesQuestions)
{
    Server server;
    ASSERT_TRUE(server.started()) << server.errors();
    server.link().setJavaArgs(classPathArguments(fixtures()));
    server.link().setClassArgs("Counter");
    ASSERT_EQ(server.command(100), 0) << server.printed();
    EXPECT_EQ(server.codes(), (std::vector<int>{6}));
    server.events.clear();
    ASSERT_EQ(server.command(101), 0);
    EXPECT_EQ(server.events, (Events{{17, fixtures()}, {20, "java.lang.Throwable (uncaught)"}}));
    server.events.clear();
    EXPECT_EQ(server.setBreakpoint(103, "Counter", 9), 0);
    EXPECT_EQ(server.events, (Events{{8, "Counter.java:9 (deferred)"}}));
    EXPECT_EQ(server.runTo(102), "Counter.main:9");
    // The stop's events in their order: each after the node it lands in.
    std::vector<int> expected = {2, 6, 8, 17, 18, 19, 20, 16, 14, 15, 15, 15};
    EXPECT_EQ(server.codes(), expected);
    EXPECT_EQ(server.eventTexts(8), std::vector<std::string>{"Counter.java:9"});
    EXPECT_EQ(server.eventTexts(16), std::vector<std::string>{"main"});
    EXPECT_EQ(server.eventTexts(14), std::vector<std::string>{"Counter.main(Counter.java:9)"});
    EXPECT_EQ(server.eventTexts(15),
              (std::vector<std::string>{"args = java.lang.String[0] {}", "sum = 0", "i = 0"}));
    EXPECT_GT(std::stoll(server.eventTexts(18)[0]), 0);
    EXPECT_GT(std::stoll(server.eventTexts(19)[0]), 0);

    // Over the call, to the loop's head; into add; out of it, back into the line of the call.
    EXPECT_EQ(server.runTo(110), "Counter.main:8");
    EXPECT_EQ(server.runTo(110), "Counter.main:9");
    EXPECT_TRUE(contains(server.eventTexts(15), "i = 1"));
    EXPECT_EQ(server.runTo(109), "Counter.add:17");
    EXPECT_EQ(server.eventTexts(14),
              (std::vector<std::string>{"Counter.add(Counter.java:17)", "Counter.main(Counter.java:9)"}));
    EXPECT_EQ(server.eventTexts(15), (std::vector<std::string>{"a = 0", "b = 1"}));
    EXPECT_EQ(server.runTo(108), "Counter.main:9");

    // The watch tree's questions while the program stands.
    server.events.clear();
    server.link().setClassSpecName("Counter");
    ASSERT_EQ(server.command(106), 0);
    EXPECT_TRUE(contains(server.eventTexts(10), "public static void main(java.lang.String[])"));
    EXPECT_TRUE(contains(server.eventTexts(10), "public static int add(int, int)"));
    EXPECT_TRUE(contains(server.eventTexts(10), "public Counter()"));
    EXPECT_EQ(server.eventTexts(11), (std::vector<std::string>{"total = 7", "greeting = \"Grüß dich\""}));

    server.events.clear();
    ASSERT_EQ(server.command(107), 0);
    EXPECT_TRUE(contains(server.eventTexts(7), "Counter: Counter.java"));
    for (const std::string& text : server.eventTexts(7))
        for (const char* kit : {"java.", "javax.", "jdk.", "sun.", "com.sun."})
            EXPECT_NE(text.rfind(kit, 0), 0u) << text;

    server.events.clear();
    ASSERT_EQ(server.command(112), 0);
    const auto groups = server.eventTexts(9);
    EXPECT_TRUE(contains(groups, "system"));
    EXPECT_TRUE(contains(groups, "main"));
    EXPECT_TRUE(contains(server.eventTexts(12), "main"));
    EXPECT_TRUE(contains(server.eventTexts(13), "name = \"main\""));
    EXPECT_TRUE(contains(server.eventTexts(14), "Counter.main(Counter.java:9)"));
    EXPECT_TRUE(contains(server.eventTexts(15), "sum = 0"));
    // Groups come first, each with its fields, then its threads, each with its frames and locals.
    const std::vector<int> codes = server.codes();
    EXPECT_EQ(codes.front(), 9);
    for (std::size_t i = 1; i < codes.size(); ++i) {
        const std::vector<int> allowed = codes[i - 1] == 9 || codes[i - 1] == 13 ? std::vector<int>{9, 12, 13}
                                                                                  : std::vector<int>{9, 12, 14, 15};
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), codes[i]), allowed.end()) << i;
    }

    // An inner class and another source: breakpoints by source file.
    EXPECT_EQ(server.setBreakpoint(103, "Counter", 23), 0);
    EXPECT_EQ(server.setBreakpoint(103, "Helper", 4), 0);
    EXPECT_EQ(server.setBreakpoint(104, "Counter", 9), 0);
    EXPECT_EQ(server.events.back(), (Event{8, "Counter.java:9 (cleared)"}));
    EXPECT_EQ(server.runTo(111), "Counter.report:23");
    const auto locals = server.eventTexts(15);
    ASSERT_EQ(locals.size(), 2u);
    EXPECT_EQ(locals[0].rfind("this = instance of Counter$Inner(id=", 0), 0u) << locals[0];
    EXPECT_EQ(locals[1], "value = 3");
    EXPECT_EQ(server.runTo(111), "Helper.greet:4");
    EXPECT_TRUE(contains(server.eventTexts(15), "name = \"Welt\""));
    // The line printed before the stop, once, whichever came first.
    EXPECT_TRUE(server.waitForPrinted("sum 3"));
    Events printed;
    for (const Events* some : {&server.beforeStop, &server.events})
        std::copy_if(some->begin(), some->end(), std::back_inserter(printed), [](const Event& e) { return e.first == 1; });
    EXPECT_EQ(printed, (Events{{1, "sum 3"}}));

    server.events.clear();
    ASSERT_EQ(server.command(111), 0);
    ASSERT_TRUE(server.waitForEvent(5));
    EXPECT_EQ(server.eventTexts(1), std::vector<std::string>{"Hallo Welt"});
    EXPECT_EQ(server.eventTexts(5), std::vector<std::string>{"exit 0"});
    EXPECT_EQ(server.command(110), -2);

    EXPECT_EQ(server.command(2), 0);
    EXPECT_EQ(server.process.waitFor(10s), 0);
}

// An uncaught exception is reported with its message and place, the output follows, then the end.
// The program's standard output and standard error come through two pipes: each keeps the order
// of its own lines, and nothing orders the one against the other (here standard output's line is
// whole only when the program ends, after standard error's lines).
TEST(QnServer, UncaughtExceptionAndExitCode)
{
    Server server;
    ASSERT_TRUE(server.started()) << server.errors();
    server.launch(classPathArguments(fixtures()), "Thrower");
    ASSERT_TRUE(server.waitForEvent(5));
    EXPECT_EQ(server.eventTexts(3),
              std::vector<std::string>{"java.lang.ArithmeticException: / by zero at Thrower.main:6"});
    const std::vector<std::string> output = server.eventTexts(1);
    EXPECT_EQ(std::count(output.begin(), output.end(), "before"), 1);
    // Standard error: the exception, then where it was thrown.
    const auto exception =
        std::find(output.begin(), output.end(), "Exception in thread \"main\" java.lang.ArithmeticException: / by zero");
    ASSERT_NE(exception, output.end());
    EXPECT_TRUE(std::any_of(exception, output.end(), [](const std::string& line) {
        return line.find("at Thrower.main(Thrower.java:6)") != std::string::npos;
    }));
    EXPECT_EQ(server.eventTexts(5), std::vector<std::string>{"exit 1"});
    EXPECT_EQ(server.codes().back(), 5);
}

// The class path reaches the program as one argument, blanks, quotes and all, also when it is too
// long for the block and comes in an argument file; program arguments keep their blanks too.
TEST(QnServer, ClassPathWithBlanksAndArgumentFile)
{
    Server server;
    ASSERT_TRUE(server.started()) << server.errors();
    const std::string odd = server.environment().root().file("with blank \"and quote\"");
    std::filesystem::create_directories(odd);
    for (const char* name : {"Counter.class", "Counter$Inner.class", "Helper.class"})
        std::filesystem::copy_file(platform::joinPath(fixtures(), name), platform::joinPath(odd, name));
    const std::string longPath = odd + ":" + std::string(300, 'x');
    const std::string argumentFile = server.environment().root().file("debug args");
    platform::writeFileAtomically(argumentFile, "-classpath " + quoted(longPath) + "\n");
    server.launch("@" + quoted(argumentFile), "Counter", {{"Counter", 12}});
    EXPECT_EQ(server.nextStop(), "Counter.main:12");
    EXPECT_EQ(server.eventTexts(17), (std::vector<std::string>{odd, std::string(254, 'x')}));
    EXPECT_EQ(server.command(105), 0);
    ASSERT_TRUE(server.waitForEvent(5));
}

// Answers without a program, unknown commands, a class that is not there, the log window without
// a display, and a launch without a class.
TEST(QnServer, RepliesNameTheCause)
{
    Server server(false, {{"DISPLAY", ""}});
    ASSERT_TRUE(server.started()) << server.errors();
    EXPECT_EQ(server.command(1), 0);
    EXPECT_EQ(server.command(200), 0);
    EXPECT_EQ(server.command(4), 0);
    EXPECT_EQ(server.command(3), -3);
    EXPECT_EQ(server.command(42), -1);
    EXPECT_EQ(server.setBreakpoint(103, "Counter", 9), -2);
    EXPECT_EQ(server.command(110), -2);
    EXPECT_EQ(server.command(107), -2);
    EXPECT_EQ(server.command(105), 0);

    server.link().setJavaArgs(classPathArguments(fixtures()));
    server.link().setClassArgs("");
    EXPECT_EQ(server.command(100), -7);
    EXPECT_EQ(server.eventTexts(1), std::vector<std::string>{"No class to debug."});

    server.launch(classPathArguments(fixtures()), "Counter", {}, false);
    EXPECT_EQ(server.command(110), -6);
    server.link().setClassSpecName("NoSuchClass");
    EXPECT_EQ(server.command(106), -5);
    EXPECT_EQ(server.command(105), 0);
    EXPECT_EQ(server.eventTexts(5).size(), 1u);
}

// Quit ends the program first; a server whose workbench is gone ends, its program with it.
TEST(QnServer, NothingOutlivesTheServer)
{
    {
        Server server;
        ASSERT_TRUE(server.started()) << server.errors();
        server.launch(classPathArguments(fixtures()), "Sleeper");
        ASSERT_TRUE(server.waitForEvent(1));
        EXPECT_EQ(server.command(2), 0);
        EXPECT_EQ(server.process.waitFor(10s), 0);
        EXPECT_TRUE(waitUntilGone(server.process.id(), 5s));
    }
    {
        Server server(true);
        ASSERT_TRUE(server.started()) << server.errors();
        server.launch(classPathArguments(fixtures()), "Sleeper");
        ASSERT_TRUE(server.waitForEvent(1));
        // Only the shell that stands for the workbench is killed, not its group.
        ASSERT_EQ(::kill(server.process.id(), SIGKILL), 0);
        server.process.waitFor(5s); // reaped, as the workbench's parent would
        EXPECT_TRUE(waitUntilGone(server.process.id(), 10s));
    }
}

// A program that ends before it reaches the debugger (here: an option its interpreter refuses)
// is reported with its own words; nothing of it stays, and the next launch works.
TEST(QnServer, AProgramThatNeverAttachesIsReportedAndEnded)
{
    Server server;
    ASSERT_TRUE(server.started()) << server.errors();
    server.link().setJavaArgs(classPathArguments(fixtures()) + " -Xno-such-option");
    server.link().setClassArgs("Counter");
    EXPECT_EQ(server.command(100), -4);
    const auto printed = server.eventTexts(1);
    EXPECT_TRUE(contains(printed, "Unrecognized option: -Xno-such-option")) << server.printed();
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.back(), "The program ended before the debugger could reach it (exit 1).");
    EXPECT_EQ(server.command(101), -2);

    server.events.clear();
    server.launch(classPathArguments(fixtures()), "Counter", {{"Counter", 9}});
    EXPECT_EQ(server.nextStop(), "Counter.main:9");
}

// The threads of the process with that name (as /proc shows their names).
std::vector<pid_t> threadsNamed(pid_t process, const std::string& name)
{
    std::vector<pid_t> threads;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/task", error)) {
        std::ifstream comm(entry.path() / "comm");
        std::string line;
        if (std::getline(comm, line) && line == name)
            threads.push_back(std::stoi(entry.path().filename().string()));
    }
    return threads;
}

// Where in the kernel a thread of the process waits ("/proc/.../wchan"), empty while it runs
// (and always where the kernel does not tell).
std::string waitingIn(pid_t process, pid_t thread)
{
    std::ifstream wchan("/proc/" + std::to_string(process) + "/task/" + std::to_string(thread) + "/wchan");
    std::string where;
    std::getline(wchan, where);
    return where == "0" ? "" : where;
}

// Whether the kernel names where the threads of the process wait: some of a Java virtual
// machine's many threads always wait. A kernel that hides it shows "0" or nothing for each.
bool waitsAreNamed(pid_t process)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/task", error))
        if (!waitingIn(process, std::stoi(entry.path().filename().string())).empty())
            return true;
    return false;
}

// A thread of another process held still (as a debugger holds it) until it is let go.
class HeldThread {
public:
    explicit HeldThread(pid_t thread) : thread_(thread)
    {
        int status = 0;
        held_ = ::ptrace(PTRACE_SEIZE, thread, nullptr, nullptr) == 0 &&
                ::ptrace(PTRACE_INTERRUPT, thread, nullptr, nullptr) == 0 && ::waitpid(thread, &status, __WALL) == thread;
    }
    ~HeldThread() { letGo(); }
    HeldThread(const HeldThread&) = delete;
    HeldThread& operator=(const HeldThread&) = delete;

    bool held() const { return held_; }
    void letGo()
    {
        if (held_)
            ::ptrace(PTRACE_DETACH, thread_, nullptr, nullptr);
        held_ = false;
    }

private:
    pid_t thread_;
    bool held_ = false;
};

// A program that ends before it reaches the debugger is reported with everything it printed,
// also when the server notices its end before its output has been read: here the server's
// readers of the program's output are held still until the server, having seen the end, waits
// for them.
TEST(QnServer, AProgramThatEndsEarlyIsReportedWithAllItPrinted)
{
    Server server;
    ASSERT_TRUE(server.started()) << server.errors();
    // The test follows the server's threads by where they wait in the kernel.
    if (!waitsAreNamed(server.process.id()))
        GTEST_SKIP() << "the kernel does not name where threads wait (/proc/<pid>/task/<tid>/wchan)";
    // The program holds before it starts: its flags file is a pipe that nobody writes yet.
    const std::string gate = server.environment().root().file("gate");
    ASSERT_EQ(::mkfifo(gate.c_str(), 0600), 0);
    server.link().setJavaArgs(classPathArguments(fixtures()) + " -XX:Flags=" + gate + " -Xno-such-option");
    server.link().setClassArgs("Counter");
    server.link().setClientCommand(100);
    const pid_t serverId = server.process.id();
    // The link thread waits for the program's connection in a poll of its port.
    pid_t program = 0;
    std::vector<pid_t> readers;
    std::vector<pid_t> polling;
    for (int i = 0; i < 1000 && (program == 0 || readers.size() < 2 || polling.size() != 1); ++i) {
        std::this_thread::sleep_for(10ms);
        program = childOf(serverId);
        readers = threadsNamed(serverId, "qnserver-stdout");
        for (pid_t reader : threadsNamed(serverId, "qnserver-stderr"))
            readers.push_back(reader);
        polling.clear();
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(serverId) + "/task", error)) {
            const pid_t thread = std::stoi(entry.path().filename().string());
            if (waitingIn(serverId, thread).rfind("poll", 0) == 0)
                polling.push_back(thread);
        }
    }
    ASSERT_NE(program, 0) << "the server started no program";
    ASSERT_EQ(readers.size(), 2u) << "the server reads no output";
    ASSERT_EQ(polling.size(), 1u) << "the server waits for no connection";
    const pid_t link = polling.front();

    std::vector<std::unique_ptr<HeldThread>> held;
    for (pid_t reader : readers) {
        held.push_back(std::make_unique<HeldThread>(reader));
        if (!held.back()->held())
            GTEST_SKIP() << "threads of another process cannot be held here (ptrace)";
    }
    ASSERT_TRUE(releaseGate(gate, 10s));
    // The program ends; the server reaps it and then, its end seen, waits (on a lock, not in its
    // poll) for the output.
    for (int i = 0; i < 3000 && (stateAndParent(program) || waitingIn(serverId, link).find("futex") == std::string::npos); ++i)
        std::this_thread::sleep_for(1ms);
    for (auto& thread : held)
        thread->letGo();

    EXPECT_EQ(server.awaitReply(), -4);
    EXPECT_EQ(server.eventTexts(1),
              (std::vector<std::string>{"Unrecognized option: -Xno-such-option",
                                        "Error: Could not create the Java Virtual Machine.",
                                        "Error: A fatal exception has occurred. Program will exit.",
                                        "The program ended before the debugger could reach it (exit 1)."}));
}

// Someone else at the debugger's port while the program is on its way: the program's start is
// held (its flags file is a pipe nobody writes yet) until the test lets it attach.
class HeldDebugStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        server_.emplace();
        ASSERT_TRUE(server().started()) << server().errors();
        gate_ = server().environment().root().file("gate");
        ASSERT_EQ(::mkfifo(gate_.c_str(), 0600), 0);
        const std::set<int> before = listeningPorts(server().process.id());
        server().link().setJavaArgs(classPathArguments(fixtures()) + " -XX:Flags=" + gate_);
        server().link().setClassArgs("Counter");
        server().link().setVerbose(1);
        server().link().setClientCommand(100);
        for (int i = 0; i < 1000 && port_ == 0; ++i) {
            for (int listening : listeningPorts(server().process.id()))
                if (!before.count(listening))
                    port_ = listening;
            std::this_thread::sleep_for(10ms);
        }
        ASSERT_NE(port_, 0) << "the server opened no port";
    }

    // Nothing the test started outlives it.
    void TearDown() override
    {
        for (platform::Process& process : others_)
            process.terminate();
    }

    Server& server() { return *server_; }
    int port() const { return port_; }

    // Starts the command; its output and errors go to files of that name, or its input and
    // output are the socket given.
    platform::Process& start(const std::vector<std::string>& command, const std::string& name, int socket = -1)
    {
        platform::ProcessStart how;
        how.program = command.front();
        how.arguments.assign(command.begin() + 1, command.end());
        how.workingDirectory = "/";
        if (socket >= 0)
            how.standardInputDescriptor = how.standardOutputDescriptor = socket;
        else
            how.standardOutput = output(name);
        how.standardError = output(name + "-errors");
        return others_.emplace_back(platform::Process::start(how));
    }
    std::string output(const std::string& name) const { return server_->environment().root().file(name + ".txt"); }
    std::string printed(const std::string& name) const { return platform::readFileBytes(output(name)).value_or(""); }

    // Lets the program go on to attach.
    void letTheProgramGo() { ASSERT_TRUE(releaseGate(gate_, 10s)); }

    // The attached program runs to its breakpoint.
    void programStops()
    {
        ASSERT_EQ(server().command(101), 0);
        ASSERT_EQ(server().setBreakpoint(103, "Counter", 9), 0);
        EXPECT_EQ(server().runTo(102), "Counter.main:9");
    }

    // Lets the program attach: it is taken, and stops at its breakpoint.
    void programAttachesAndStops()
    {
        letTheProgramGo();
        ASSERT_EQ(server().awaitReply(), 0) << server().printed();
        programStops();
    }

private:
    std::optional<Server> server_;
    std::vector<platform::Process> others_;
    std::string gate_;
    int port_ = 0;
};

// Another program of the server's own user that connects first and answers the handshake ahead
// is not the program: it is closed out, and the program attaches.
TEST_F(HeldDebugStart, AnotherProgramOfTheSameUserIsNotTheProgram)
{
    platform::Process& other = start(
        {"/bin/bash", "-c", "exec 3<>/dev/tcp/127.0.0.1/" + std::to_string(port()) + " && printf JDWP-Handshake >&3 && cat <&3"},
        "other-program");
    EXPECT_TRUE(other.waitFor(10s).has_value());
    EXPECT_EQ(printed("other-program"), "");
    programAttachesAndStops();
}

// The same with another local user; these tests run only as root, which can act as another user.
class DebugPortWithAnotherUser : public HeldDebugStart {
protected:
    void SetUp() override
    {
        if (!testing_support::canActAsOtherUsers())
            GTEST_SKIP() << "acting as another user needs root and setpriv";
        HeldDebugStart::SetUp();
    }

    static constexpr uid_t Nobody = 65534;

    // Starts the command as another user (nobody).
    platform::Process& asAnotherUser(const std::vector<std::string>& command, const std::string& name, int socket = -1)
    {
        return start(testing_support::asUser(Nobody, command), name, socket);
    }
};

// Another user's program that resets connections to the debugger's port when told to.
class ConnectionResetter {
public:
    explicit ConnectionResetter(int socket) : socket_(socket) {}
    ~ConnectionResetter() { ::close(socket_); }
    ConnectionResetter(const ConnectionResetter&) = delete;
    ConnectionResetter& operator=(const ConnectionResetter&) = delete;

    // Makes count connections, each reset as soon as it is made: "done" when all were made,
    // "closed" when the port refused one first; empty when the resetter did not answer in time.
    std::string reset(int count, std::chrono::milliseconds timeout = 30s)
    {
        const std::string line = std::to_string(count) + "\n";
        if (::send(socket_, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size()))
            return "";
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        std::string answer;
        while (answer.find('\n') == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd readable{socket_, POLLIN, 0};
            char piece[64];
            if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) != 1)
                return "";
            const ssize_t read = ::recv(socket_, piece, sizeof piece, 0);
            if (read <= 0)
                return "";
            answer.append(piece, static_cast<std::size_t>(read));
        }
        answer.pop_back();
        return answer;
    }

private:
    int socket_;
};

// Connections that another user resets at once (Linux hands them out all the same, their far end
// gone from every table), made while the program is held before it starts or right after it
// was let go, do not keep the program out: it attaches and stops at its breakpoint. (Looked up
// for 1 s each, as they were, 15 of them already outlast the 12 s the program has to attach.
// How soon the program stops after them is a figure of the debug start benchmark.)
struct ResetConnections {
    const char* name;
    int count;
    bool afterTheProgramWasLetGo;
};

void PrintTo(const ResetConnections& made, std::ostream* out)
{
    *out << made.name;
}

class ResetConnectionsOfAnotherUser : public DebugPortWithAnotherUser,
                                      public ::testing::WithParamInterface<ResetConnections> {
protected:
    std::unique_ptr<ConnectionResetter> resetter()
    {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            return nullptr;
        const std::string java = platform::joinPath(findJavaKit(), "bin/java");
        asAnotherUser({java, "-classpath", std::getenv("MERIDOLE_QNSERVER_PROBES"), "ResetConnections",
                       std::to_string(port())},
                      "resetter", ends[1]);
        ::close(ends[1]);
        return std::make_unique<ConnectionResetter>(ends[0]);
    }
};

TEST_P(ResetConnectionsOfAnotherUser, NeitherKeepTheProgramOutNorHoldItUp)
{
    const ResetConnections& made = GetParam();
    const std::unique_ptr<ConnectionResetter> others = resetter();
    ASSERT_TRUE(others);
    // The resetter has started when it has made none.
    ASSERT_EQ(others->reset(0, 60s), "done") << printed("resetter-errors");
    if (made.afterTheProgramWasLetGo) {
        letTheProgramGo();
        // The port is closed as soon as the program has attached, which may come before the
        // last of the connections.
        const std::string answer = others->reset(made.count);
        ASSERT_TRUE(answer == "done" || answer == "closed") << answer << printed("resetter-errors");
    } else {
        ASSERT_EQ(others->reset(made.count), "done") << printed("resetter-errors");
        letTheProgramGo();
    }
    ASSERT_EQ(server().awaitReply(), 0) << server().printed();
    programStops();
}

INSTANTIATE_TEST_SUITE_P(DebugPortWithAnotherUser, ResetConnectionsOfAnotherUser,
                         ::testing::Values(ResetConnections{"FifteenBeforeTheStart", 15, false},
                                           ResetConnections{"FifteenDuringTheStart", 15, true},
                                           ResetConnections{"TwoHundredBeforeTheStart", 200, false},
                                           ResetConnections{"TwoHundredDuringTheStart", 200, true}),
                         [](const ::testing::TestParamInfo<ResetConnections>& info) { return info.param.name; });

// Another user who connects before the program gets nothing, not even the handshake, and is
// closed out at once.
TEST_F(DebugPortWithAnotherUser, AConnectionIsClosedOutAtOnce)
{
    platform::Process& otherUser = asAnotherUser(
        {"/bin/bash", "-c", "exec 3<>/dev/tcp/127.0.0.1/" + std::to_string(port()) + " && echo connected && cat <&3"},
        "other-user");
    EXPECT_TRUE(otherUser.waitFor(10s).has_value());
    EXPECT_EQ(printed("other-user"), "connected\n") << printed("other-user-errors");
    programAttachesAndStops();
}

// Connections that another user has closed already, after sending the handshake's answer ahead:
// their sockets stay listed a while (FIN_WAIT2) without their owner, as if root's, and are no
// program's.
TEST_F(DebugPortWithAnotherUser, ClosedConnectionsAreNotTheProgram)
{
    platform::Process& otherUser = asAnotherUser(
        {"/bin/bash", "-c",
         "for i in $(seq 20); do exec 3<>/dev/tcp/127.0.0.1/" + std::to_string(port()) +
             " && printf JDWP-Handshake >&3; exec 3>&-; done"},
        "other-user");
    EXPECT_EQ(otherUser.waitFor(30s), 0) << printed("other-user-errors");
    programAttachesAndStops();
}

// Tens of thousands of loopback sockets of another user do not keep the program out (how long
// its attach takes with them is a figure of the debug start benchmark).
TEST_F(DebugPortWithAnotherUser, TwentyThousandSocketsOfAnotherUserDoNotKeepTheProgramOut)
{
    // Two holders: the descriptors of one process may be limited to fewer.
    const std::string java = platform::joinPath(findJavaKit(), "bin/java");
    for (const char* name : {"holder-1", "holder-2"})
        asAnotherUser({java, "-classpath", std::getenv("MERIDOLE_QNSERVER_PROBES"), "SocketHolder", "10000"}, name);
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    for (const char* name : {"holder-1", "holder-2"})
        while (printed(name) != "ready\n" && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(50ms);
    for (const char* name : {"holder-1", "holder-2"})
        ASSERT_EQ(printed(name), "ready\n") << printed(std::string(name) + "-errors");
    programAttachesAndStops();
}
