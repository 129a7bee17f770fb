#include "workbench/Debugger/DebugRunControl.h"

#include "editor/control/TxEditor.h"
#include "editor/pages/TEditor.h"
#include "notices/Notices.h"
#include "platform/Paths.h"
#include "toolbox/Toolbox.h"
#include "workbench/Debugger/DebuggerClient.h"

namespace workbench {

DebugRunControl::DebugRunControl(DebugRunHost& host, DebuggerClient& client, std::function<void()> showWatch)
    : host_(host), client_(client), showWatch_(std::move(showWatch))
{
}

void DebugRunControl::RunApplication(TEditor& page, bool debug)
{
    QPointer<TEditor> alive(&page);
    if (runState_ == Running) {
        const int answer = notices::messageShow(platform::MB_YESNO, notices::ER_M_RESETPROGRAM, "",
                                                notices::ER_T_PREPARING);
        if (answer == platform::IDYES)
            ResetProgram();
    }
    if (runState_ == Stopped) {
        SetRunState(Running);
        ClearCurrentLine();
        client_.Debugger_Continue();
    } else if (runState_ == Idle && alive) {
        debugEditor_ = &page;
        if (!host_.Compile(page))
            return;
        if (!alive)
            return;
        if (debug)
            DebugStart(page);
        else
            host_.StartApplication(page);
    }
}

void DebugRunControl::DebugStart(TEditor& page)
{
    // A start asked for while the client awaits a reply goes out once it has come; until then the
    // run state stays as it is, and a second start asked for meanwhile is not made twice.
    if (startWaiting_)
        return;
    startWaiting_ = true;
    client_.WhenReady([this, alive = QPointer<TEditor>(&page)] {
        startWaiting_ = false;
        if (!alive || runState_ != Idle)
            return;
        TEditor& started = *alive;
        const std::string className = toolbox::getFilenameBody(started.Filename);
        debuggedDirectory_ = platform::parentDirectory(started.Filename);
        client_.SetDebugArgs({"-classpath", host_.ClassPath()}, 1, className);
        client_.Debugger_Init();
        client_.Debugger_Prepare();
        for (int32_t i = 0; alive && i < alive->MarkCount(TxEditor::BreakpointMark); ++i)
            client_.Debugger_SetBreakPoint(alive->MarkLine(TxEditor::BreakpointMark, i), className);
        if (showWatch_)
            showWatch_();
        SetRunState(Running);
        if (alive)
            alive->xEditor->SetSpecialMark(-1);
        client_.Debugger_Run();
    });
}

void DebugRunControl::BreakpointEvent(const std::string& fileName, int line)
{
    debugEditor_ = host_.FindEditor(fileName);
    if (debugEditor_) {
        // The line of the expanded text lies on this line of the page (include lines above it).
        debugEditor_->xEditor->SetSpecialMark(debugEditor_->MapLine(line, 1));
    }
    SetRunState(Stopped);
}

void DebugRunControl::MarkSet(int32_t line, const std::string& fileName)
{
    if (runState_ != Idle)
        client_.Debugger_SetBreakPoint(line, fileName);
}

void DebugRunControl::MarkCleared(int32_t line, const std::string& fileName)
{
    if (runState_ != Idle)
        client_.Debugger_ClearBreakPoint(line, fileName);
}

void DebugRunControl::ResetProgram()
{
    SetRunState(Idle);
    ClearCurrentLine();
    client_.Debugger_Reset();
}

void DebugRunControl::SingleStep()
{
    client_.Debugger_Step();
}

void DebugRunControl::StepOver()
{
    client_.Debugger_StepOver();
}

void DebugRunControl::Skip()
{
    client_.Debugger_Skip();
}

void DebugRunControl::GotoCursor(TEditor&, int) {}

void DebugRunControl::SetRunState(int state)
{
    runState_ = state;
}

void DebugRunControl::ClearCurrentLine()
{
    if (debugEditor_)
        debugEditor_->xEditor->SetSpecialMark(-1);
}

std::string DebugRunControl::SourceDirectory()
{
    const std::string project = host_.ProjectDirectory();
    return project.empty() ? debuggedDirectory_ : project;
}

std::string DebugRunControl::KitDirectory()
{
    return host_.KitDirectory();
}

bool DebugRunControl::ChoosePage(const std::string& fileName)
{
    if (!host_.FindEditor(fileName))
        return false;
    host_.ChooseEditor(fileName);
    return true;
}

bool DebugRunControl::OpenPage(const std::string& fileName)
{
    return host_.OpenFile(fileName);
}

} // namespace workbench
