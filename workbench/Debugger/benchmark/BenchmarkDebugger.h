#pragma once
// The workbench's debugger as the debugger benchmarks drive it: the client with its real server,
// the watch window (hidden), a page with the program's source and the debug run control, on a
// program the kit's javac has compiled with line numbers.
#include "bridges/debuglink/DebugLinkSession.h"
#include "editor/pages/TEditor.h"
#include "editor/pages/TTabform.h"
#include "workbench/Debugger/ClientTimers.h"
#include "workbench/Debugger/DebugRunControl.h"
#include "workbench/Debugger/TJavaClient.h"
#include "workbench/Debugger/TWatch.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <string>
#include <vector>

namespace workbench::benchmark {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> values);
double millisecondsSince(Clock::time_point start);

// Lets the event loop run until the condition holds; false when it did not within the time.
template <typename Condition>
bool pumpUntil(Condition condition, std::chrono::seconds timeout = std::chrono::seconds(30))
{
    const auto deadline = Clock::now() + timeout;
    while (!condition()) {
        if (Clock::now() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 1);
    }
    return true;
}

// The program tree a benchmark runs from (it lives in the tree's tools directory), with the
// settings and temporary directory the workbench would have.
std::string preparedProgramTree();

// A class's source in a scratch directory, compiled there with -g; throws when javac fails.
class CompiledProgram {
public:
    CompiledProgram(const std::string& className, const std::string& source);
    const std::string& directory() const { return directory_; }
    const std::string& source() const { return source_; }

private:
    QTemporaryDir scratch_;
    std::string directory_;
    std::string source_;
};

// The pages and the kit, as the project controller would give them.
class BenchmarkHost : public DebugRunHost {
public:
    BenchmarkHost(TTabform& tabform, std::string classes) : tabform_(tabform), classes_(std::move(classes)) {}
    bool Compile(TEditor&) override { return true; }
    void StartApplication(TEditor&) override {}
    std::string ClassName(TEditor& page) override;
    std::vector<TEditor*> ProgramPages(TEditor& page) override { return {&page}; }
    std::string ClassPath() override { return classes_; }
    TEditor* FindEditor(const std::string& name) override { return tabform_.GetEditorByName(name); }
    void ChooseEditor(const std::string& name) override { tabform_.ChooseEditorByName(name); }
    bool OpenFile(const std::string&) override { return false; }
    std::string ProjectDirectory() override { return ""; }
    std::string KitDirectory() override;

private:
    TTabform& tabform_;
    std::string classes_;
};

// The watch window stays hidden; its print pane starts empty at the start all the same.
class HiddenWatch : public RunWatch {
public:
    explicit HiddenWatch(TWatch& watch) : watch_(watch) {}
    void NewRun() override { watch_.NewRun(); }
    void Show() override {}
    void ShowStop(bool) override {}

private:
    TWatch& watch_;
};

// The debugger of a workbench on the program: its server has started once this is made (throws
// otherwise); the page holds the program's source, marked compiled.
class BenchmarkDebugger {
public:
    BenchmarkDebugger(const CompiledProgram& program, const std::string& programTree);
    ~BenchmarkDebugger();
    BenchmarkDebugger(const BenchmarkDebugger&) = delete;
    BenchmarkDebugger& operator=(const BenchmarkDebugger&) = delete;

    TEditor& page() { return *page_; }
    TWatch& watch() { return watch_; }
    DebugRunControl& control() { return control_; }
    pid_t serverProcess() const { return client_.ServerProcess().id(); }

    // Starts the server anew with these further options of its interpreter (throws when it does
    // not start).
    void RestartServer(const std::vector<std::string>& interpreterOptions);

private:
    std::string programTree_;
    QtClientTimers timers_;
    debuglink::DebugLinkSession link_;
    TJavaClient client_;
    TWatch watch_;
    TTabform tabform_;
    BenchmarkHost host_;
    HiddenWatch hidden_;
    DebugRunControl control_;
    TEditor* page_ = nullptr;
};

} // namespace workbench::benchmark
