#include "workbench/Debugger/DebugRunControl.h"

#include "bridges/debuglink/DebugLinkBlock.h"
#include "editor/control/TxEditor.h"
#include "editor/pages/TEditor.h"
#include "notices/Notices.h"
#include "platform/Paths.h"
#include "toolbox/Toolbox.h"
#include "workbench/Debugger/DebuggerClient.h"

namespace workbench {

namespace {

// The server's replies that the start looks at.
constexpr int Done = 0;
constexpr int NoProcess = -9; // the server cannot start a process at all

} // namespace

DebugRunControl::DebugRunControl(DebugRunHost& host, DebuggerClient& client, RunWatch& watch)
    : host_(host), client_(client), watch_(watch)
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
        // The server runs the class with its package; breakpoints name the source file.
        const std::string className = host_.ClassName(*alive);
        debuggedDirectory_ = platform::parentDirectory(alive->Filename);
        watch_.NewRun();
        const int reply = Launch(className);
        if (reply == debuglink::NoReply) {
            // No answer: the time-out's question has spoken, or the program closes.
            outcome_.Settle();
            return;
        }
        if (reply != Done) {
            StartFailed(outcome_.LaunchFailure(reply));
            return;
        }
        client_.Debugger_Prepare();
        for (const Breakpoint& breakpoint : ProgramBreakpoints(alive))
            client_.Debugger_SetBreakPoint(breakpoint.line, breakpoint.sourceName);
        watch_.Show();
        SetRunState(Running);
        if (alive)
            alive->xEditor->SetSpecialMark(-1);
        client_.Debugger_Run();
    });
}

std::vector<DebugRunControl::Breakpoint> DebugRunControl::ProgramBreakpoints(TEditor* page)
{
    // Taken all at once: a page may close while the reply to one of them is awaited.
    std::vector<Breakpoint> breakpoints;
    if (!page)
        return breakpoints;
    for (TEditor* source : host_.ProgramPages(*page)) {
        const std::string sourceName = toolbox::getFilenameBody(source->Filename);
        for (int32_t i = 0; i < source->MarkCount(TxEditor::BreakpointMark); ++i)
            breakpoints.push_back({source->MarkLine(TxEditor::BreakpointMark, i), sourceName});
    }
    return breakpoints;
}

int DebugRunControl::Launch(const std::string& className)
{
    bool restarted = false;
    if (!client_.ServerRunning()) {
        client_.RestartServer();
        restarted = true;
    }
    for (;;) {
        // A server that cannot be started has said so in its own box.
        if (restarted && !client_.ServerRunning())
            return debuglink::NoReply;
        outcome_.Begin();
        client_.SetDebugArgs({"-classpath", host_.ClassPath()}, 1, className);
        client_.Debugger_Init();
        const int reply = client_.LastReply();
        if (reply != NoProcess || restarted)
            return reply;
        client_.RestartServer();
        restarted = true;
    }
}

void DebugRunControl::StartFailed(const std::string& reason)
{
    SetRunState(Idle);
    ClearCurrentLine();
    notices::messageShow(platform::MB_OK, notices::ER_M_DEBUGSTARTFAILED, "", notices::ER_T_ERROR, "\n" + reason);
}

void DebugRunControl::ProgramPrinted(const std::string& line)
{
    outcome_.Printed(line);
}

void DebugRunControl::ProgramThrew(const std::string& text)
{
    outcome_.Threw(text);
}

void DebugRunControl::ProgramEnded(const std::string& text)
{
    if (const std::optional<std::string> reason = outcome_.Ended(text))
        StartFailed(*reason);
}

void DebugRunControl::BreakpointEvent(const std::string& fileName, int line)
{
    outcome_.Settle();
    debugEditor_ = host_.FindEditor(fileName);
    if (debugEditor_) {
        // The line of the expanded text lies on this line of the page (include lines above it).
        debugEditor_->xEditor->SetSpecialMark(debugEditor_->MapLine(line, 1));
    }
    SetRunState(Stopped);
    watch_.ShowStop(debugEditor_ != nullptr);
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
    // The end the reset brings about is the user's doing, not a failed start.
    outcome_.Settle();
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
