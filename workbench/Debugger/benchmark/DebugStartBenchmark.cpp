// Debug starts under load, as F9 makes them from a page with a breakpoint, with the real server
// and program: first a few without added load, then (by default) 30 beside spinning processes that
// the tool starts itself (twice as many as the machine has processors), each of which must stop
// at its breakpoint; then a few while another user (nobody, when run as root; else the tool's own
// user) resets connections at the server's port in a loop, from the moment it is open; then a few
// with 20,000 loopback sockets of that user open, once as the server is and once with its switch
// that parses every line of the kernel's socket tables, not only the lines of the program's port.
// Prints how many stopped, the times from F9 to the program attached and running and to its
// stop, and their ratios to the starts without load; and the attach time of the server as it is
// to that of the server that parses every line.
// Usage: meridole_debug_start_benchmark [starts under load] [spinning processes]
// Runs offscreen unless a platform is set.
#include "platform/FileIO.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "workbench/Debugger/benchmark/BenchmarkDebugger.h"

#include <QApplication>

#include <algorithm>
#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>
#include <atomic>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <set>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace workbench::benchmark;

constexpr int UnloadedStarts = 5;
constexpr int SocketStarts = 5;
constexpr int ResetStarts = 5;
constexpr int OtherUsersSockets = 20000;
// Sockets per holding process: the descriptors of one process may be limited to fewer.
constexpr int SocketsPerHolder = 10000;
// The server's switch that makes its port parse every line of the socket tables.
constexpr const char* EveryTableLine = "meridole.qnserver.parseEveryTableLine";

const char* const kHello = R"(public class Hello {
    public static void main(String[] args) {
        int answer = 6 * 7;
        System.out.println(answer);
    }
}
)";
constexpr int BreakpointLine = 4; // System.out.println(answer);

struct StartTimes {
    int stopped = 0;
    std::vector<double> attached; // F9 to the program attached and running
    std::vector<double> stops;    // F9 to its stop
    std::vector<std::string> failures;
};

// Debug starts from the page, each ended again after its stop.
StartTimes debugStarts(BenchmarkDebugger& debugger, int count)
{
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedMessageBoxPresenter presenter(boxes);
    workbench::DebugRunControl& control = debugger.control();
    StartTimes times;
    for (int i = 0; i < count; ++i) {
        boxes.clear();
        const auto start = Clock::now();
        control.RunApplication(debugger.page(), true);
        times.attached.push_back(millisecondsSince(start));
        const bool stopped = pumpUntil(
            [&] { return control.RunState() == workbench::DebugRunControl::Stopped || !boxes.shown().empty(); });
        if (stopped && boxes.shown().empty()) {
            ++times.stopped;
            times.stops.push_back(millisecondsSince(start));
        } else {
            times.failures.push_back(boxes.shown().empty() ? "no stop within 30 s" : boxes.shown().front().text);
        }
        control.ResetProgram();
    }
    return times;
}

void printStarts(const char* what, const StartTimes& times, int count, const StartTimes& unloaded)
{
    const double attached = median(times.attached);
    const double stop = median(times.stops);
    std::printf("%s: %d of %d stopped at the breakpoint\n", what, times.stopped, count);
    std::printf("  F9 to attached and running: median %7.0f ms, max %7.0f ms, ratio %5.2f\n", attached,
                times.attached.empty() ? 0.0 : *std::max_element(times.attached.begin(), times.attached.end()),
                median(unloaded.attached) > 0 ? attached / median(unloaded.attached) : 0.0);
    std::printf("  F9 to the stop:             median %7.0f ms, max %7.0f ms, ratio %5.2f\n", stop,
                times.stops.empty() ? 0.0 : *std::max_element(times.stops.begin(), times.stops.end()),
                median(unloaded.stops) > 0 ? stop / median(unloaded.stops) : 0.0);
    for (const std::string& failure : times.failures)
        std::printf("  failed: %s\n", failure.c_str());
}

// Processes that the tool started, ended with it.
class Started {
public:
    ~Started()
    {
        for (platform::Process& process : processes_)
            process.terminate();
    }
    platform::Process& add(const platform::ProcessStart& how) { return processes_.emplace_back(platform::Process::start(how)); }

private:
    std::vector<platform::Process> processes_;
};

// The command, run as nobody (through setpriv) or as the tool's own user.
platform::ProcessStart asUser(bool asNobody, std::vector<std::string> command)
{
    platform::ProcessStart how;
    how.program = command.front();
    how.arguments.assign(command.begin() + 1, command.end());
    if (asNobody) {
        how.arguments.insert(how.arguments.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups", how.program});
        how.program = "/usr/bin/setpriv";
    }
    how.workingDirectory = "/";
    return how;
}

void startSpinners(Started& started, int count)
{
    platform::ProcessStart spin;
    spin.program = "/bin/sh";
    spin.arguments = {"-c", "while :; do :; done"};
    for (int i = 0; i < count; ++i)
        started.add(spin);
}

// Holders of the other user's sockets; true when they all hold theirs.
bool holdSockets(Started& started, const std::string& scratch, bool asNobody)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> ready;
    for (int i = 0; i < OtherUsersSockets / SocketsPerHolder; ++i) {
        platform::ProcessStart how = asUser(asNobody, {self, "--hold-sockets", std::to_string(SocketsPerHolder)});
        how.standardOutput = ready.emplace_back(scratch + "/holder-" + std::to_string(i) + ".txt");
        started.add(how);
    }
    const auto deadline = Clock::now() + std::chrono::seconds(120);
    for (const std::string& file : ready)
        while (platform::readFileBytes(file).value_or("") != "ready\n")
            if (Clock::now() > deadline)
                return false;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return true;
}

// The ports the process listens on: its sockets (descriptors in /proc) in the listening state
// of the kernel's socket tables.
std::set<int> portsListenedOnBy(pid_t process)
{
    std::set<unsigned long> held;
    std::error_code error;
    for (const auto& descriptor : std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/fd", error)) {
        unsigned long inode = 0;
        if (std::sscanf(std::filesystem::read_symlink(descriptor.path(), error).c_str(), "socket:[%lu]", &inode) == 1)
            held.insert(inode);
    }
    std::set<int> ports;
    for (const char* name : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::ifstream table(name);
        for (std::string line; std::getline(table, line);) {
            unsigned port = 0, state = 0;
            unsigned long inode = 0;
            if (std::sscanf(line.c_str(), " %*u: %*[0-9A-F]:%X %*s %X %*s %*s %*s %*s %*s %lu", &port, &state, &inode) == 3 &&
                state == 0x0A && held.count(inode))
                ports.insert(static_cast<int>(port));
        }
    }
    return ports;
}

// Another user resetting connections at the debugger server's port in a loop, from the moment a
// port of the server is open (a watcher hands each new port over), until this ends.
class ResetsAtTheServersPort {
public:
    ResetsAtTheServersPort(pid_t server, const std::string& scratch, bool asNobody) : count_(scratch + "/resets.txt")
    {
        int pipe[2];
        if (::pipe2(pipe, O_CLOEXEC) != 0)
            throw std::runtime_error("no pipe for the resetter");
        platform::ProcessStart how =
            asUser(asNobody, {std::filesystem::read_symlink("/proc/self/exe").string(), "--reset-connections"});
        how.standardInputDescriptor = pipe[0];
        how.standardOutput = count_;
        resetter_ = platform::Process::start(how);
        ::close(pipe[0]);
        ports_ = pipe[1];
        watcher_ = std::thread([this, server] {
            std::set<int> handed;
            while (!stop_) {
                for (int port : portsListenedOnBy(server))
                    if (handed.insert(port).second) {
                        const std::string line = std::to_string(port) + "\n";
                        if (::write(ports_, line.data(), line.size()) < 0)
                            return;
                    }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    ~ResetsAtTheServersPort() { finish(); }

    // Ends the resets; how many connections were reset.
    long finish()
    {
        if (watcher_.joinable()) {
            stop_ = true;
            watcher_.join();
            ::close(ports_);
            resetter_.waitFor(std::chrono::seconds(10));
            resetter_.terminate();
        }
        return std::atol(platform::readFileBytes(count_).value_or("0").c_str());
    }

private:
    std::string count_;
    platform::Process resetter_;
    int ports_ = -1;
    std::atomic<bool> stop_ = false;
    std::thread watcher_;
};

// The resetter itself: makes connections to the loopback port read last from its input and
// closes each at once with a reset (SO_LINGER 0), in a loop; when its input ends, it prints how
// many it made.
int resetConnectionsHere()
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const linger reset{1, 0};
    long made = 0;
    std::string input;
    for (;;) {
        pollfd ports{STDIN_FILENO, POLLIN, 0};
        if (::poll(&ports, 1, address.sin_port ? 0 : -1) > 0) {
            char piece[64];
            const ssize_t read = ::read(STDIN_FILENO, piece, sizeof piece);
            if (read <= 0)
                break;
            input.append(piece, static_cast<std::size_t>(read));
            for (std::size_t end; (end = input.find('\n')) != std::string::npos; input.erase(0, end + 1))
                address.sin_port = htons(static_cast<uint16_t>(std::atoi(input.substr(0, end).c_str())));
        }
        if (!address.sin_port)
            continue;
        const int connection = ::socket(AF_INET, SOCK_STREAM, 0);
        ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        if (::connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
            ++made;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1)); // the port has closed
        ::close(connection);
    }
    std::printf("%ld\n", made);
    return 0;
}

// The holder itself: count loopback sockets (both ends of count / 2 connections to a port of its
// own), "ready" on its output, then it waits until it is ended.
int holdSocketsHere(int count)
{
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 1024) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 1;
    for (int held = 0; held + 2 <= count; held += 2) {
        const int client = ::socket(AF_INET, SOCK_STREAM, 0);
        if (client < 0 || ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::accept(listener, nullptr, nullptr) < 0)
            return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;)
        ::pause();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--hold-sockets")
        return holdSocketsHere(std::atoi(argv[2]));
    if (argc == 2 && std::string(argv[1]) == "--reset-connections")
        return resetConnectionsHere();
    const int loadedStarts = argc > 1 ? std::atoi(argv[1]) : 30;
    const int spinners = argc > 2 ? std::atoi(argv[2]) : 2 * static_cast<int>(std::thread::hardware_concurrency());
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    try {
        const std::string programTree = preparedProgramTree();
        const CompiledProgram hello("Hello", kHello);
        BenchmarkDebugger debugger(hello, programTree);
        debugger.page().xEditor->ToggleMark(TxEditor::BreakpointMark, BreakpointLine);

        const StartTimes unloaded = debugStarts(debugger, UnloadedStarts);
        printStarts("Without added load", unloaded, UnloadedStarts, unloaded);
        {
            Started load;
            startSpinners(load, spinners);
            const StartTimes loaded = debugStarts(debugger, loadedStarts);
            char what[80];
            std::snprintf(what, sizeof what, "Beside %d spinning processes", spinners);
            printStarts(what, loaded, loadedStarts, unloaded);
        }
        const bool asNobody = ::geteuid() == 0 && std::filesystem::exists("/usr/bin/setpriv");
        const char* const otherUser = asNobody ? "another user (nobody)" : "the same user";
        {
            ResetsAtTheServersPort resets(debugger.serverProcess(), hello.directory(), asNobody);
            const StartTimes reset = debugStarts(debugger, ResetStarts);
            char what[160];
            std::snprintf(what, sizeof what, "While %s resets connections at the port in a loop", otherUser);
            printStarts(what, reset, ResetStarts, unloaded);
            std::printf("  (%ld connections reset; goal: as without them)\n", resets.finish());
        }
        {
            Started holders;
            if (!holdSockets(holders, hello.directory(), asNobody))
                throw std::runtime_error("the sockets could not be opened");
            const StartTimes crowded = debugStarts(debugger, SocketStarts);
            char what[160];
            std::snprintf(what, sizeof what, "With %d loopback sockets of %s open", OtherUsersSockets, otherUser);
            printStarts(what, crowded, SocketStarts, unloaded);
            std::printf("  (goal: attached within 2000 ms)\n");

            debugger.RestartServer({std::string("-D") + EveryTableLine + "=true"});
            const StartTimes everyLine = debugStarts(debugger, SocketStarts);
            std::snprintf(what, sizeof what, "The same, the server parsing every line of the socket tables");
            printStarts(what, everyLine, SocketStarts, unloaded);
            const double everyLineAttached = median(everyLine.attached);
            std::printf("  F9 to attached, only the port's lines parsed / every line parsed: ratio %5.2f\n",
                        everyLineAttached > 0 ? median(crowded.attached) / everyLineAttached : 0.0);
        }
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "debug start benchmark: %s\n", failure.what());
        return 1;
    }
}
