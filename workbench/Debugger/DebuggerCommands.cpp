/*
 * Connects the debug menu items, the watch window, the debugger client and the editor pages to one
 * debug run control. The constructor hands that control to the run road, the watch window and the
 * pages; Detach takes it back, either when the client is destroyed or from the destructor. The
 * click handlers pass the work on to the control, the run road or the active page, or bring a
 * window to the front.
 */
#include "workbench/Debugger/DebuggerCommands.h"

#include "editor/pages/TEditor.h"
#include "editor/pages/TTabform.h"
#include "editor/settings/Init.h"
#include "editor/settings/TVars.h"
#include "platform/ProgramDirs.h"
#include "workbench/Core/BringToFront.h"
#include "workbench/Core/ClassFolders.h"
#include "workbench/Core/RunLink.h"
#include "workbench/Core/TMainForm.h"
#include "workbench/Debugger/StopWindows.h"
#include "workbench/Debugger/TJavaClient.h"
#include "workbench/Debugger/TWatch.h"
#include "workbench/Debugger/WindowsOverOtherPrograms.h"

#include <QAction>

namespace workbench {

namespace {

// The debug keys work wherever the user edits, also in the editor pages window.
const char* const kDebugKeys[] = {"Run1", "GesamteAnweisung1", "EinzelneAnweisung2", "Anweisungberspringen1",
                                  "Togglebreakpoint1", "Zurcksetzen2"};

} // namespace

// The control reports back through this object's RunWatch side. That base is private, so the
// conversion is only possible inside the class.
DebuggerCommands::DebuggerCommands(TMainForm& mainForm, TTabform& tabform, TJavaClient& client, TWatch& watch,
                                   DebugRunHost& host, run::RunLink& road)
    : mainForm_(&mainForm), tabform_(&tabform), client_(&client), watch_(&watch), host_(host), road_(road),
      control_(std::make_unique<DebugRunControl>(host, client, static_cast<RunWatch&>(*this)))
{
    client.SetEventSink(&watch);
    // Runs at each call rather than once, so directories and compiler options changed in the
    // settings take effect at the next server start.
    client.SetServerStart([this] {
        // The server's own classes come first; the settings' compiler options, as for the
        // designer, since the server runs for the whole run, with or without a project.
        const TDirectories dirs = Vars ? Vars->Dirs : TDirectories{};
        const OwnProgramsStart own = OwnProgramsStartClasspath(dirs, Init::GetCompilerOptions());
        return ServerStart{host_.KitDirectory(), own.classPath, platform::programDirectory(), dirs.TEMP_PATH, {},
                           own.refusal};
    });
    road_.SetDebugRun(control_.get());
    watch.SetClient(&client);
    watch.SetStops(control_.get());
    tabform.SetBreakpointSink(control_.get());
    // The connection has no receiver object that would end it, so its handle is kept for the
    // destructor.
    clientGone_ = QObject::connect(&client, &QObject::destroyed, [this] { Detach(); });

    commands_ = CommandTable{
        {"Run1", [this] { Run1Click(); }},
        {"GesamteAnweisung1", [this] { GesamteAnweisung1Click(); }},
        {"EinzelneAnweisung2", [this] { EinzelneAnweisung2Click(); }},
        {"Anweisungberspringen1", [this] { Anweisungberspringen1Click(); }},
        {"GehezumCursor2", [this] { GehezumCursor2Click(); }},
        {"Togglebreakpoint1", [this] { Togglebreakpoint1Click(); }},
        {"Clearbreakpoints2", [this] { Clearbreakpoints2Click(); }},
        {"Zurcksetzen2", [this] { Zurcksetzen2Click(); }},
        {"Watch1", [this] { Watch1Click(); }},
        {"ShowQNServerinterface1", [this] { ShowQNServerinterface1Click(); }},
    };
    // A plain window shortcut would answer only in the window that owns the menu. Names without a
    // menu item are passed over.
    for (const char* name : kDebugKeys)
        if (QAction* item = mainForm.item(name))
            item->setShortcutContext(Qt::ApplicationShortcut);
}

DebuggerCommands::~DebuggerCommands()
{
    // Must come first: a client that outlives this object would otherwise call Detach on a
    // destroyed one.
    QObject::disconnect(clientGone_);
    Detach();
}

void DebuggerCommands::Detach()
{
    // The road, the pages and the watch window hold a bare pointer to the control, which dies with
    // this object. The windows are checked because a QPointer turns null once its window is
    // destroyed.
    road_.SetDebugRun(nullptr);
    if (tabform_)
        tabform_->SetBreakpointSink(nullptr);
    if (watch_) {
        watch_->SetClient(nullptr);
        watch_->SetStops(nullptr);
    }
}

void DebuggerCommands::NewRun()
{
    if (watch_)
        watch_->NewRun();
}

void DebuggerCommands::Show()
{
    bringToFront(watch_);
}

void DebuggerCommands::ShowStop(bool pageShowsStop)
{
    // The steps come bottom first, so raising them in this order leaves the last one on top.
    for (const StopWindowStep& step : WindowsAtStop(KeyboardInWorkbench(), pageShowsStop)) {
        QWidget* window = step.window == StopWindow::MainWindow ? static_cast<QWidget*>(mainForm_.data())
                          : step.window == StopWindow::Pages    ? static_cast<QWidget*>(tabform_.data())
                                                                : static_cast<QWidget*>(watch_.data());
        if (step.activate)
            ActivateOverOtherPrograms(window);
        else
            RaiseOverOtherPrograms(window);
    }
}

TEditor* DebuggerCommands::ActivePage() const
{
    return tabform_ ? tabform_->ActiveEditor : nullptr;
}

void DebuggerCommands::Run1Click()
{
    road_.Run(ActivePage(), true);
}

void DebuggerCommands::GesamteAnweisung1Click()
{
    control_->StepOver();
}

void DebuggerCommands::EinzelneAnweisung2Click()
{
    control_->SingleStep();
}

void DebuggerCommands::Anweisungberspringen1Click()
{
    control_->Skip();
}

void DebuggerCommands::GehezumCursor2Click()
{
    // The control gets the caret row plus one: row 9 is passed as 10. The breakpoint mark in
    // Togglebreakpoint1Click takes the row as it is.
    if (TEditor* page = ActivePage())
        control_->GotoCursor(*page, page->xEditor->CursorYPos() + 1);
}

void DebuggerCommands::Togglebreakpoint1Click()
{
    // The caret's own line, also with include lines above it.
    if (TEditor* page = ActivePage())
        page->xEditor->ToggleMark(TxEditor::BreakpointMark, page->xEditor->CursorYPos());
}

void DebuggerCommands::Clearbreakpoints2Click()
{
    // Clears the marks of the active page only; other pages keep theirs.
    if (TEditor* page = ActivePage())
        page->ClearMarks(TxEditor::BreakpointMark);
}

void DebuggerCommands::Zurcksetzen2Click()
{
    control_->ResetProgram();
}

void DebuggerCommands::Watch1Click()
{
    bringToFront(watch_);
}

void DebuggerCommands::ShowQNServerinterface1Click()
{
    bringToFront(client_);
}

} // namespace workbench
