#pragma once
// The debug run: whether a program runs under the debugger (RunState 1) or stands at a
// breakpoint (2), which page shows its current line, the debug start, the breakpoints set or
// cleared during the run, the stop, and the step, skip, continue and reset commands. The debugger
// concern owns it; the project controller reaches it for these operations (TProjects::DebugRun)
// and DebugRunHost is what it needs of the controller and its roads.
//
// A debug start hands the server the breakpoints of every page of the program (ProgramPages),
// as the run does with those set during it. A debug start that fails (the server cannot launch
// the program, or the program ends with an error before its first stop) is reported in a box
// with its reason and leaves the state idle for the next start; a server whose process has gone,
// or that cannot start a process at all, is restarted once first. A program the user resets has
// not failed: its end is no start's failure.
//
// Breakpoints are the editor control's marks of kind 2; the current line is its special mark.
// Lines of the expanded text (what the compiler reads) count from 1.
#include "editor/pages/PageLinks.h"
#include "workbench/Core/DebugRun.h"
#include "workbench/Debugger/DebugStartOutcome.h"
#include "workbench/Debugger/TWatch.h"

#include <QPointer>

#include <string>
#include <vector>

class TEditor;

namespace workbench {

class DebuggerClient;

// What the debug run needs of the project controller and its roads. RoadsDebugHost is the
// program's: the compile road with its project controller, and the run road.
class DebugRunHost {
public:
    virtual ~DebugRunHost() = default;
    // Makes sure the page's class is compiled (with a project, what the project needs),
    // compiling when it is not; false when no class is there to run.
    virtual bool Compile(TEditor& page) = 0;
    // Starts the page's class without the debugger (the run road).
    virtual void StartApplication(TEditor& page) = 0;
    // The class the page runs, with its package ("demo.Hello"), as the run road starts it.
    virtual std::string ClassName(TEditor& page) = 0;
    // The pages whose breakpoints a debug start of the page sends: the Java sources of the open
    // project when the page is one of them, else the page alone.
    virtual std::vector<TEditor*> ProgramPages(TEditor& page) = 0;
    // The one class path of compiling, running and the Java side.
    virtual std::string ClassPath() = 0;
    // The page of exactly this file name; null when none is open.
    virtual TEditor* FindEditor(const std::string& fileName) = 0;
    // Shows the page of this file name and makes it the active one.
    virtual void ChooseEditor(const std::string& fileName) = 0;
    // Opens the file into a new page without error boxes; false when it was not opened.
    virtual bool OpenFile(const std::string& fileName) = 0;
    // The open project's directory; empty while no project is open.
    virtual std::string ProjectDirectory() = 0;
    virtual std::string KitDirectory() = 0;
};

// What the debug run asks of the watch window.
class RunWatch {
public:
    virtual ~RunWatch() = default;
    // A debug start begins: the print pane starts empty.
    virtual void NewRun() = 0;
    // Shows the window and brings it to the front.
    virtual void Show() = 0;
    // The program stopped (pageShowsStop: a page shows the stop line): the workbench's windows
    // come up over the program's as StopWindows.h says.
    virtual void ShowStop(bool pageShowsStop) = 0;
};

class DebugRunControl : public run::DebugRun, public BreakpointSink, public WatchStops {
public:
    DebugRunControl(DebugRunHost& host, DebuggerClient& client, RunWatch& watch);

    int RunState() const override { return runState_; }
    TEditor* DebugEditor() const { return debugEditor_; }

    // A run command on the page: a debug start (debug) or an application start from state 0;
    // continue from state 2; from state 1 the question whether to reset first.
    void RunApplication(TEditor& page, bool debug) override;
    void ResetProgram();
    void SingleStep();
    void StepOver();
    void Skip();
    void GotoCursor(TEditor& page, int line);

    // BreakpointSink: a breakpoint set or cleared in a page reaches the server during a run.
    void MarkSet(int32_t line, const std::string& fileName) override;
    void MarkCleared(int32_t line, const std::string& fileName) override;

    // WatchStops
    std::string SourceDirectory() override;
    std::string KitDirectory() override;
    bool ChoosePage(const std::string& fileName) override;
    bool OpenPage(const std::string& fileName) override;
    void BreakpointEvent(const std::string& fileName, int line) override;
    void ProgramPrinted(const std::string& line) override;
    void ProgramThrew(const std::string& text) override;
    void ProgramEnded(const std::string& text) override;

private:
    struct Breakpoint {
        int32_t line; // of the expanded text, from 1
        std::string sourceName; // the source file's base name
    };

    void DebugStart(TEditor& page);
    // The breakpoints of every page of the page's program (none when the page has closed).
    std::vector<Breakpoint> ProgramBreakpoints(TEditor* page);
    // Hands the class to the server and launches it (command 100), restarting a server that no
    // longer works once; the server's reply.
    int Launch(const std::string& className);
    // The start failed: the box with the reason, and the state ready for the next start.
    void StartFailed(const std::string& reason);
    void ClearCurrentLine();
    void SetRunState(int state);

    DebugRunHost& host_;
    DebuggerClient& client_;
    RunWatch& watch_;
    DebugStartOutcome outcome_;
    int runState_ = Idle;
    QPointer<TEditor> debugEditor_;
    std::string debuggedDirectory_; // the started page's directory
    bool startWaiting_ = false;
};

} // namespace workbench
