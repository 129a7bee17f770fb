/*
 * Runs the debug server as a child process and talks to it over the link: SetComVar sends a
 * command code, WaitforReply runs a nested event loop until a reply, a timeout or closing, and
 * CallbackMessage drains the events into the sink. Ready is false during a wait, so a further
 * command is dropped unless WhenReady queues it. Since events go on during the wait, timers and
 * buttons can enter other methods here while a command is still on the stack.
 */
#include "workbench/Debugger/TJavaClient.h"

#include "bridges/debuglink/DebugLinkBlock.h"
#include "bridges/debuglink/DebugLinkSession.h"
#include "notices/Notices.h"
#include "platform/Endpoint.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/qt/EndpointNotifier.h"
#include "toolbox/Toolbox.h"
#include "workbench/Core/ClassFolders.h"
#include "workbench/Debugger/DebugArguments.h"
#include "workbench/Debugger/Guarded.h"

#include <QApplication>
#include <QEventLoop>
#include <QFrame>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <unistd.h>

namespace workbench {

namespace {

using namespace std::chrono_literals;

// What the server's negative replies mean.
std::string replyCause(int reply)
{
    switch (reply) {
    case -1: return " (unknown command)";
    case -2: return " (no program is being debugged)";
    case -3: return " (not available)";
    case -4: return " (the program could not be started)";
    case -5: return " (no such class)";
    case -6: return " (the program is not stopped)";
    case -7: return " (bad arguments)";
    case -8: return " (the server failed)";
    case -9: return " (the server cannot start a program)";
    // A reply without an entry, such as 0, adds nothing, and the log line reads "Receive: 0".
    default: return "";
    }
}

} // namespace

TJavaClient::TJavaClient(debuglink::DebugLinkSession& link, ClientTimers& timers, QWidget* parent)
    : QWidget(parent, Qt::Window), link_(link)
{
    setObjectName(QStringLiteral("JavaClient"));
    setWindowTitle(QStringLiteral("Java-client"));
    buildWindow();

    auto timer = [&](int interval, void (TJavaClient::*handler)()) {
        return timers.make(std::chrono::milliseconds(interval), [this, handler] { guarded(this, [&] { (this->*handler)(); }); });
    };
    ClearTimer = timer(ClearInterval, &TJavaClient::ClearTimerTimer);
    TimeOut = timer(TimeOutInterval, &TJavaClient::TimeOutTimer);
    ExitTimer = timer(ExitInterval, &TJavaClient::ExitTimerTimer);
    startWatch_ = timer(StartWatchInterval, &TJavaClient::StartWatchTimer);
    ClearTimer->start();

    endpoint_ = new platform::EndpointNotifier(this);
    connect(endpoint_, &platform::EndpointNotifier::messageArrived, this, [this](quint32 message, quint32, quint32) {
        guarded(this, [&] {
            // WM_USER announces events, which are drained at once, even during a wait. WM_USER + 1
            // announces a reply and only wakes the nested loop; WaitforReply reads the value
            // itself.
            if (message == platform::WM_USER)
                CallbackMessage();
            else if (message == platform::WM_USER + 1)
                WakeWait(Wake::Reply);
        });
    });
    // Comes after the connect, so the handler is in place before the link knows where to send
    // messages.
    link_.initialize(endpoint_->id());
}

TJavaClient::~TJavaClient()
{
    Shutdown();
}

void TJavaClient::buildWindow()
{
    resize(444, 311);
    EventMemo = new QPlainTextEdit(this);
    EventMemo->setObjectName(QStringLiteral("EventMemo"));
    EventMemo->setReadOnly(true);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    auto* buttons = new QHBoxLayout(Panel1);
    auto button = [&](const char* name, const char* caption, auto handler) {
        auto* b = new QPushButton(QString::fromUtf8(caption), Panel1);
        b->setObjectName(QString::fromUtf8(name));
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, handler] { guarded(this, handler); });
        return b;
    };
    Button1 = button("Button1", "&Get state", [this] { SetComVar(1); });
    Button3 = button("Button3", "Clear &log", [this] { ClearTimerTimer(); });
    Button4 = button("Button4", "Show/hide server", [this] { SetComVar(3); });
    Button5 = button("Button5", "&Restart server", [this] { Restart(); });
    Button6 = button("Button6", "Bean200", [this] { SetComVar(200); });
    Button2 = button("Button2", "&Cancel", [this] { hide(); });
    auto* column = new QVBoxLayout(this);
    column->addWidget(EventMemo);
    column->addWidget(Panel1);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

std::uint32_t TJavaClient::WindowId() const
{
    return endpoint_->id();
}

void TJavaClient::Log(const std::string& line)
{
    EventMemo->appendPlainText(QString::fromStdString(line));
}

// ---- the server's process -------------------------------------------------------------------

void TJavaClient::Start()
{
    Log("Action:  Starting QNServer.class");
    const ServerStart start = serverStart_ ? serverStart_() : ServerStart{};
    if (start.refusal) {
        ShowClassFoldersRefused(*start.refusal);
        return;
    }
    platform::ProcessStart how;
    how.program = platform::joinPath(start.kitDirectory, "bin/java");
    how.arguments = {"-classpath", start.classPath,
                     "-Djava.library.path=" + platform::withoutTrailingSeparator(start.programDirectory)};
    how.arguments.insert(how.arguments.end(), start.interpreterOptions.begin(), start.interpreterOptions.end());
    // The class name must follow the options: the interpreter takes whatever comes after it as the
    // program's own arguments.
    how.arguments.push_back("QNSERVER");
    how.workingDirectory = start.temporaryDirectory;
    how.newProcessGroup = true;
    // The server ends when this process has gone.
    how.environment = {{"LC_ALL", "C.UTF-8"}, {"MERIDOLE_WORKBENCH_PID", std::to_string(::getpid())}};
    serverProgram_ = how.program;
    try {
        server_ = platform::Process::start(how);
        // Reached only when the process could be started. From here StartWatchTimer finds out
        // whether the server reports itself or ends early.
        startWatch_->start();
    } catch (const platform::ProcessError&) {
        notices::messageShow(platform::MB_OK, notices::ER_M_SETUPJDK, serverProgram_ + "\n", notices::ER_T_ERROR);
    }
}

// Ends its timer in two cases: the link reports 1, or the process has gone. While the process runs
// without having reported, it returns and leaves the timer going.
void TJavaClient::StartWatchTimer()
{
    if (link_.serverStarted() == 1) {
        startWatch_->stop();
        return;
    }
    if (server_.running())
        return;
    // The interpreter ended before the server reported that it runs: no usable kit.
    startWatch_->stop();
    notices::messageShow(platform::MB_OK, notices::ER_M_SETUPJDK, serverProgram_ + "\n", notices::ER_T_ERROR);
}

void TJavaClient::Restart()
{
    Log("Terminating Java-server...");
    // Stopped before the server is ended; otherwise the watch could take the deliberate end for an
    // unusable kit and show its message.
    startWatch_->stop();
    server_.terminate();
    // Overwrites the last command, which the new server could otherwise still find on the link.
    link_.setClientCommand(0);
    Start();
    // Asks the new server for its state and waits for the answer. When the restart comes from
    // TimeOutTimer, the interrupted wait still holds Ready at false, so nothing is sent here.
    SetComVar(1);
}

void TJavaClient::Shutdown()
{
    if (shutDown_)
        return;
    shutDown_ = true;
    // Set before the wake, so the loop in WaitforReply sees it and does not go round again.
    closing_ = true;
    WakeWait(Wake::None);
    startWatch_->stop();
    ClearTimer->stop();
    if (!server_.started())
        return;
    // Written straight to the link: SetComVar would drop the command during a wait, and would
    // otherwise start a wait of its own.
    link_.setClientCommand(2);
    Exiting = true;
    ExitTimer->start();
    // The server ends its program first, then itself; the wait ends with it, or when ExitTimer
    // has ended it after 3 s (the deadline holds should no timer run any more).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ExitInterval);
    // Handling events here lets ExitTimer fire, and its handler clears Exiting. The short sleep
    // keeps the loop from using a whole processor core.
    while (Exiting && server_.running() && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    Exiting = false;
    ExitTimer->stop();
    // Ends a server that is still running when the deadline has passed.
    server_.terminate();
}

void TJavaClient::ExitTimerTimer()
{
    ExitTimer->stop();
    if (!Exiting)
        return;
    server_.terminate();
    Exiting = false;
}

// ---- commands and replies -------------------------------------------------------------------

void TJavaClient::SetComVar(int code)
{
    if (!Ready)
        return;
    Log("Action:  Sending command " + std::to_string(code) + " to server...");
    // Cleared before sending, so that LastReply cannot show the previous command's reply when this
    // one gets none.
    lastReply_ = debuglink::NoReply;
    link_.setClientCommand(code);
    // Code 0 expects no reply, so Ready stays true and the call returns at once.
    if (code != 0) {
        Ready = false;
        WaitforReply();
    }
}

void TJavaClient::WaitforReply()
{
    Log("Action:  Waiting for reply...");
    TimedOut = false;
    TimeOut->start();
    // A wake alone proves nothing, since it may come from the poll, so the link is read again each
    // round. If an announcement is lost, the reply is still found after about 50 ms.
    while (link_.serverMessage() == debuglink::NoReply && !TimedOut && !closing_) {
        // Wakes on the reply's announcement; the poll only guards against a lost one.
        QEventLoop loop;
        QTimer poll;
        poll.setSingleShot(true);
        connect(&poll, &QTimer::timeout, &loop, [this] { WakeWait(Wake::Poll); });
        poll.start(50ms);
        // WakeWait stores its reason before it leaves the loop. None after exec therefore means
        // that Shutdown woke it or that something else ended the loop, and both count as closing.
        wake_ = Wake::None;
        waitLoop_ = &loop;
        loop.exec();
        // The loop object dies at the end of this round; a later WakeWait must not reach it.
        waitLoop_ = nullptr;
        // An event loop left by nobody here is the program closing down.
        if (wake_ == Wake::None)
            closing_ = true;
    }
    // Must be set before the waiting actions run, because they send through SetComVar, which drops
    // commands while Ready is false.
    Ready = true;
    lastReply_ = TimedOut ? debuglink::NoReply : link_.serverMessage();
    if (TimedOut)
        Log("ERROR:   Time out error. No reply.");
    else if (link_.serverMessage() == debuglink::NoReply)
        Log("ERROR:   No reply: the program ends.");
    else
        Log("Receive: " + std::to_string(link_.serverMessage()) + replyCause(link_.serverMessage()));
    TimeOut->stop();
    // A command's events come before its reply: none is left behind.
    CallbackMessage();
    if (!closing_)
        RunWaitingActions();
}

void TJavaClient::WakeWait(Wake reason)
{
    // Without a wait in progress this does nothing, so callers such as Shutdown need not check.
    if (!waitLoop_)
        return;
    wake_ = reason;
    waitLoop_->exit();
}

int TJavaClient::GetServerMessage(bool log)
{
    const int reply = link_.serverMessage();
    if (log)
        Log("Action:  Getting server message: " + std::to_string(reply));
    return reply;
}

void TJavaClient::TimeOutTimer()
{
    // Stopped before the question appears: events go on while the box is open, and a running timer
    // could ask a second time.
    TimeOut->stop();
    if (!DebuggerEnabled) {
        // Disabled: the wait ends without asking again.
        TimedOut = true;
        WakeWait(Wake::TimedOut);
        return;
    }
    const int answer = notices::messageShow(platform::MB_YESNO, notices::ER_M_RESARTSERVER, "", notices::ER_T_TIMEOUT);
    // Holds even if a reply arrived while the box was open: WaitforReply looks at TimedOut first
    // and records NoReply.
    TimedOut = true;
    if (answer == platform::IDYES) {
        Restart();
    } else {
        // SetComVar does not look at this flag, so commands still go out; a later timeout then
        // ends its wait without a question.
        DebuggerEnabled = false;
        platform::showMessageBox(this, "Debugger disabled.", "Warning...", platform::MB_OK);
    }
    WakeWait(Wake::TimedOut);
}

void TJavaClient::ClearTimerTimer()
{
    EventMemo->clear();
    // During a wait the log is still cleared, but this command is dropped.
    SetComVar(4);
}

void TJavaClient::WhenReady(std::function<void()> action)
{
    if (Ready) {
        action();
        return;
    }
    waiting_.push_back(std::move(action));
}

// Runs queued actions in the order asked. An action that sends a command waits inside its own
// call, and that wait calls this method again at its end. With two breakpoints queued, the first
// one's wait runs the second, and the outer loop then finds the queue empty. That is why all
// conditions are checked anew each round.
void TJavaClient::RunWaitingActions()
{
    while (Ready && !closing_ && !waiting_.empty()) {
        // Taken off the queue before it runs, or the nested call would run it again.
        auto action = std::move(waiting_.front());
        waiting_.pop_front();
        action();
    }
}

// ---- what the block carries -----------------------------------------------------------------

void TJavaClient::SetDebugArgs(const std::vector<std::string>& interpreterArguments, int verbose,
                               const std::string& classAndArguments)
{
    // Only the temporary directory is used here, but the whole start description is worked out
    // anew for it. The method fills the link's fields and sends no command, so it must be called
    // before the launch command.
    const std::string directory = serverStart_ ? serverStart_().temporaryDirectory : std::string();
    link_.setJavaArgs(interpreterArgumentsField(interpreterArguments, directory));
    link_.setClassArgs(classAndArguments);
    link_.setVerbose(verbose);
}

void TJavaClient::Debugger_SetBreakPoint(int line, const std::string& source)
{
    Breakpoint(103, line, source);
}

void TJavaClient::Debugger_ClearBreakPoint(int line, const std::string& source)
{
    Breakpoint(104, line, source);
}

void TJavaClient::Breakpoint(int code, int line, const std::string& source)
{
    // A breakpoint changed during a wait goes out once the reply has come.
    WhenReady([this, code, line, name = toolbox::getFilenameBody(source)] {
        // The fields are filled inside the action, not when it is queued, so they cannot change
        // under a command still awaiting its reply. The name was captured by value because the
        // caller's string may be gone by then.
        link_.setClassSpecName(name);
        link_.setBreakPointLine(line);
        SetComVar(code);
    });
}

void TJavaClient::GetClassSpec(const std::string& name)
{
    // SetComVar makes the same check, but too late: the name on the link would already be
    // overwritten.
    if (!Ready)
        return;
    link_.setClassSpecName(name);
    SetComVar(106);
}

// ---- events ----------------------------------------------------------------------------------

void TJavaClient::CallbackMessage()
{
    std::string text;
    // One announcement may stand for several events, so they are taken until the link returns 0.
    // With none left the loop does nothing, which lets WaitforReply call this after each wait.
    while (const int code = link_.takeCallback(text))
        Dispatch(code, text);
}

void TJavaClient::Dispatch(int code, const std::string& text)
{
    if (code < 1 || code > 20) {
        Log("Undefined callback.");
        return;
    }
    // Without a sink the event is lost, as it has already been taken from the link.
    if (!sink_)
        return;
    DebugEventSink& sink = *sink_;
    switch (code) {
    case 1: sink.Out(text); break;
    case 2: sink.BreakPointEvent(text); break;
    case 3: sink.ExceptionEvent(text); break;
    case 4: sink.ThreadDeathEvent(text); break;
    case 5: sink.QuitEvent(text); break;
    case 6: sink.ResetTree(); break;
    case 7: sink.AddClass(text); break;
    case 8: sink.AddBreakpoint(text); break;
    case 9: sink.AddThreadgroup(text); break;
    case 10: sink.AddClassMethod(text); break;
    case 11: sink.AddClassField(text); break;
    case 12: sink.AddThreadGroupThread(text); break;
    case 13: sink.AddThreadGroupField(text); break;
    case 14: sink.AddThreadStackVar(text); break;
    case 15: sink.AddThreadLocalvar(text); break;
    case 16: sink.AddCurrentThread(text); break;
    case 17: sink.AddSourcePath(text); break;
    case 18: sink.AddTotalMemory(text); break;
    case 19: sink.AddFreeMemory(text); break;
    case 20: sink.AddExceptionCatch(text); break;
    }
}

} // namespace workbench
