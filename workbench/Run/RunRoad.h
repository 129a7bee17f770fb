#pragma once
// The run road: applets are shown in the applet viewer (through Viewer.bat) or in the web
// browser, always with a page in the class output directory O (the project's HTML page, or the
// test page VIVERER.html), and applications start on the kit's java in a console window of
// their own. Which road a project takes follows its type; everything is compiled first, through
// the compile road, whose project controller also serves here. The project controller owns the
// road and calls it for its Run, RunApplet, ShowApplet, WriteShowPage, StartAppletViewer,
// WriteViewerBatch and the application start; the debug run control comes in through DebugRun.
//
// Nothing a setting, a project or a file name holds can change a command: programs start from
// argument vectors, and the one batch quotes every value.
#include "workbench/Core/CompileLink.h"
#include "workbench/Core/DebugRun.h"
#include "workbench/Core/RunLink.h"
#include "workbench/Run/ConsoleWindow.h"

#include <QPointer>

#include <functional>
#include <string>
#include <vector>

class TEditor;
class TTabform;

namespace workbench {
class BrowserRuns;
class ProcessWatch;
} // namespace workbench

namespace run {

class RunRoad : public RunLink {
public:
    RunRoad(build::CompileLink& compile, workbench::ProcessWatch& watch, workbench::BrowserRuns& browsers);
    // Consoles still open go, and end their programs.
    ~RunRoad() override;

    // Sets (true) and clears (false) the main window's busy flag around a run.
    void SetBusyFlag(std::function<void(bool)> setBusy) { setBusy_ = std::move(setBusy); }
    // The debug run control; null: run state 0 only, without the debugger.
    void SetDebugRun(DebugRun* debug) override { debug_ = debug; }

    // "Start" (debug false) and "Run" (debug true) on the page: a project page runs the project
    // by its type; an HTML page goes to the browser; any other page runs as an application.
    void Run(TEditor* page, bool debug) override;
    // "View" (browser false) and "Run in browser" (browser true) on the page.
    void RunApplet(TEditor* page, bool browser);
    // Shows the compiled applet of the page: the project's last open HTML page, else
    // VIVERER.html written for the page.
    void ShowApplet(TEditor& page, bool browser);
    // Writes O/VIVERER.html for the source.
    void WriteShowPage(const std::string& fileName);
    // Writes Viewer.bat for the page O/<pageName> and runs it with sh in T.
    void StartAppletViewer(const std::string& pageName);
    // Writes T/<batchName> for the page O/<pageName>.
    void WriteViewerBatch(const std::string& batchName, const std::string& pageName);
    // The run of a page's class: through the debug run control when there is one, else (run
    // state 0) compiled when it is not, then started without the debugger.
    void RunApplication(TEditor& page, bool debug);
    // The application start: <kit>/bin/java -classpath <class path> <class> in T, in a console.
    void StartApplication(TEditor& page);
    // The class the page runs: its base name after the package its preprocessed copy declares.
    std::string ClassName(const TEditor& page) const;

    // The last application started (ProcessInfo): its process id, 0 before the first.
    pid_t ProcessInfo() const { return processInfo_; }
    // The last applet viewer started: its process id, 0 before the first.
    pid_t ViewerProcess() const { return viewerProcess_; }
    // The consoles still open, oldest first.
    std::vector<ConsoleWindow*> Consoles() const;

private:
    build::CompileController& Controller() const { return compile_.Controller(); }
    void RunMainPage(bool debug);
    void StartViewerOn(const std::string& pagePath);
    void WriteViewerBatchFor(const std::string& batchName, const std::string& pagePath);
    void StartBrowser(const std::string& page);
    // The kit's java, or empty after ER_M_SETUPJDK when it cannot run.
    std::string RunnableJava() const;

    build::CompileLink& compile_;
    workbench::ProcessWatch& watch_;
    workbench::BrowserRuns& browsers_;
    std::function<void(bool)> setBusy_;
    DebugRun* debug_ = nullptr;
    pid_t processInfo_ = 0;
    pid_t viewerProcess_ = 0;
    std::vector<QPointer<ConsoleWindow>> consoles_;
};

} // namespace run
