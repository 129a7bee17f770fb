// Debug starts under load, as F9 makes them from a page with a breakpoint, with the real server
// and program: first a few without added load, then (by default) 30 beside spinning processes that
// the tool starts itself (twice as many as the machine has processors), each of which must stop
// at its breakpoint; then a few with 20,000 loopback sockets of another user open (nobody's, when
// run as root; else the tool's own user's), once as the server is and once with its switch that
// parses every line of the kernel's socket tables, not only the lines of the program's port.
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
#include <filesystem>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace workbench::benchmark;

constexpr int UnloadedStarts = 5;
constexpr int SocketStarts = 5;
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
        platform::ProcessStart how;
        how.program = self;
        how.arguments = {"--hold-sockets", std::to_string(SocketsPerHolder)};
        if (asNobody) {
            how.arguments.insert(how.arguments.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups", how.program});
            how.program = "/usr/bin/setpriv";
        }
        how.workingDirectory = "/";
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
        {
            const bool asNobody = ::geteuid() == 0 && std::filesystem::exists("/usr/bin/setpriv");
            Started holders;
            if (!holdSockets(holders, hello.directory(), asNobody))
                throw std::runtime_error("the sockets could not be opened");
            const StartTimes crowded = debugStarts(debugger, SocketStarts);
            char what[160];
            std::snprintf(what, sizeof what, "With %d loopback sockets of %s open", OtherUsersSockets,
                          asNobody ? "another user (nobody)" : "the same user");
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
