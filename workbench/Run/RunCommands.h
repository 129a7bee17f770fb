#pragma once
// The main window's run commands: "View" (the Applet menu and the start button) shows the
// applet of the page in the editor in the applet viewer, "Run in browser" hands its page to the
// browser, and "Start" (the Standalone menu, Shift+F9) runs it as an application. They act on
// the active page through the run road, over the compile road's project controller.
#include "workbench/Core/BrowserRuns.h"
#include "workbench/Core/CommandTable.h"
#include "workbench/Core/ProcessWatch.h"
#include "workbench/Run/RunRoad.h"

#include <QPointer>

#include <memory>

class TTabform;

namespace build {
class CompileLink;
}

namespace workbench {

class TMainForm;

class RunCommands {
public:
    RunCommands();
    ~RunCommands();

    // The main window (busy flag), the pages and the compile road: from now on the commands act.
    void Attach(TMainForm& mainForm, TTabform& pages, build::CompileLink& compile);

    run::RunRoad& Road() { return *road_; }
    BrowserRuns& Browsers() { return browsers_; }
    // The viewers and applications still running.
    ProcessWatch& Watch() { return watch_; }

    void View1Click();
    void Start2Click();
    void Start3Click();

    const CommandTable& Commands() const { return commands_; }

private:
    TEditor* ActivePage() const;

    ProcessWatch watch_;
    BrowserRuns browsers_;
    QPointer<TMainForm> mainForm_;
    QPointer<TTabform> pages_;
    std::unique_ptr<run::RunRoad> road_;
    CommandTable commands_;
};

} // namespace workbench
