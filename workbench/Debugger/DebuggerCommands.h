#pragma once
// The debugger concern of the workbench: its two windows wired together and to the editor
// pages, the debug run control, and the debug menu items with their keys (run or continue F9,
// step over F8, step into F7, skip F6, toggle breakpoint F4, clear breakpoints, reset Ctrl+F2),
// the watch window and the server log items.
#include "workbench/Core/CommandTable.h"
#include "workbench/Debugger/DebugRunControl.h"

#include <QPointer>

#include <memory>

class TTabform;

namespace run {
class RunLink;
}

namespace workbench {

class TJavaClient;
class TMainForm;
class TWatch;

class DebuggerCommands : private RunWatch {
public:
    // road: the run road, which compiles and runs the active page and takes the debug run
    // control for its debug runs.
    DebuggerCommands(TMainForm& mainForm, TTabform& tabform, TJavaClient& client, TWatch& watch, DebugRunHost& host,
                     run::RunLink& road);
    ~DebuggerCommands() override;

    DebugRunControl& RunControl() { return *control_; }
    const CommandTable& Commands() const { return commands_; }

    void Run1Click();
    void GesamteAnweisung1Click();
    void EinzelneAnweisung2Click();
    void Anweisungberspringen1Click();
    void GehezumCursor2Click();
    void Togglebreakpoint1Click();
    void Clearbreakpoints2Click();
    void Zurcksetzen2Click();
    void Watch1Click();
    void ShowQNServerinterface1Click();

private:
    TEditor* ActivePage() const;
    // RunWatch: the watch window, while it is there.
    void NewRun() override;
    void Show() override;
    void ShowStop(bool pageShowsStop) override;
    // The client is gone (the program ends): nothing may reach it any more.
    void Detach();

    QPointer<TMainForm> mainForm_;
    QPointer<TTabform> tabform_;
    QPointer<TJavaClient> client_;
    QPointer<TWatch> watch_;
    DebugRunHost& host_;
    run::RunLink& road_;
    std::unique_ptr<DebugRunControl> control_;
    CommandTable commands_;
    QMetaObject::Connection clientGone_;
};

} // namespace workbench
