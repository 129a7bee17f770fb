#pragma once
// The debugger client, window "Java-client": starts the debugger server (QNSERVER in a Java
// virtual machine of its own), sends it one command at a time through the debug link and waits
// for the reply, and hands the server's events to the watch window. The window is a log of every
// exchange with a few buttons for manual control; it is normally hidden.
//
// A reply is awaited inside a nested event loop that wakes when the reply is announced, so
// events, timers and user commands run meanwhile. While a reply is awaited nothing is written
// into the link's block (except the restart's command 0 and the shutdown's quit): a further
// command is dropped, and what goes through WhenReady waits its turn.
#include "workbench/Debugger/ClientTimers.h"
#include "workbench/Debugger/DebugEventSink.h"
#include "workbench/Debugger/DebuggerClient.h"

#include "bridges/debuglink/DebugLinkBlock.h"
#include "platform/Process.h"

#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QEventLoop;
class QFrame;
class QPlainTextEdit;
class QPushButton;

namespace debuglink {
class DebugLinkSession;
}
namespace platform {
class EndpointNotifier;
}

namespace workbench {

// How the server is started: the kit's interpreter with the class path, in the temporary
// directory, finding the link library in the program directory.
struct ServerStart {
    std::string kitDirectory;
    std::string classPath;
    std::string programDirectory;
    std::string temporaryDirectory;
    // Further options of the interpreter (the benchmarks' switches); none for the workbench.
    std::vector<std::string> interpreterOptions = {};
    // Given: the server may not be started, and this box says why (a folder of its class path
    // that another user can write).
    std::optional<std::string> refusal = {};
};

class TJavaClient : public QWidget, public DebuggerClient {
    Q_OBJECT
public:
    static constexpr int ClearInterval = 60000;
    static constexpr int TimeOutInterval = 15000;
    static constexpr int ExitInterval = 3000;
    static constexpr int StartWatchInterval = 100;

    // Opens and resets the link's block with the window's endpoint (FormCreate). Throws
    // platform::SharedBlockError or platform::EndpointError.
    TJavaClient(debuglink::DebugLinkSession& link, ClientTimers& timers, QWidget* parent = nullptr);
    // Ends the server (Shutdown) when that has not happened yet.
    ~TJavaClient() override;

    QPushButton* Button1;   // "&Get state"
    QPushButton* Button2;   // "&Cancel": hides the window
    QPushButton* Button3;   // "Clear &log"
    QPushButton* Button4;   // "Show/hide server"
    QPushButton* Button5;   // "&Restart server"
    QPushButton* Button6;   // "Bean200"
    QPlainTextEdit* EventMemo;
    QFrame* Panel1;
    std::unique_ptr<ClientTimer> ClearTimer;
    std::unique_ptr<ClientTimer> TimeOut;
    std::unique_ptr<ClientTimer> ExitTimer;

    bool TimedOut = false;
    bool Ready = true;
    bool Exiting = false;
    bool DebuggerEnabled = true;

    // Where the events go; null drops them (they are still taken from the block).
    void SetEventSink(DebugEventSink* sink) { sink_ = sink; }
    // Asked at every start of the server.
    void SetServerStart(std::function<ServerStart()> serverStart) { serverStart_ = std::move(serverStart); }

    // The endpoint the link posts events and replies to.
    std::uint32_t WindowId() const;
    const platform::Process& ServerProcess() const { return server_; }

    void Start();
    void SetComVar(int code);
    void WaitforReply();
    int GetServerMessage(bool log);
    void Restart();
    // Takes every pending event and dispatches each by its code.
    void CallbackMessage();
    // Sends quit without waiting, waits until the server has ended (at most ExitTimer's 3 s),
    // then ends its process group, its program with it.
    void Shutdown();
    void Log(const std::string& line);

    // DebuggerClient
    bool IsReady() const override { return Ready; }
    int LastReply() const override { return lastReply_; }
    bool ServerRunning() override { return server_.running(); }
    void RestartServer() override { Restart(); }
    void WhenReady(std::function<void()> action) override;
    void SetDebugArgs(const std::vector<std::string>& interpreterArguments, int verbose,
                      const std::string& classAndArguments) override;
    void Debugger_Init() override { SetComVar(100); }
    void Debugger_Prepare() override { SetComVar(101); }
    void Debugger_Run() override { SetComVar(102); }
    void Debugger_SetBreakPoint(int line, const std::string& source) override;
    void Debugger_ClearBreakPoint(int line, const std::string& source) override;
    void Debugger_Reset() override { SetComVar(105); }
    void Debugger_Skip() override { SetComVar(108); }
    void Debugger_Step() override { SetComVar(109); }
    void Debugger_StepOver() override { SetComVar(110); }
    void Debugger_Continue() override { SetComVar(111); }
    void GetClassSpec(const std::string& name) override;
    void GetClassList() override { SetComVar(107); }
    void GetThreadgroupList() override { SetComVar(112); }

private:
    enum class Wake { None, Reply, Poll, TimedOut };

    void buildWindow();
    void TimeOutTimer();
    void ExitTimerTimer();
    void ClearTimerTimer();
    void StartWatchTimer();
    void Dispatch(int code, const std::string& text);
    void Breakpoint(int code, int line, const std::string& source);
    void RunWaitingActions();
    void WakeWait(Wake reason);

    debuglink::DebugLinkSession& link_;
    platform::EndpointNotifier* endpoint_ = nullptr;
    std::unique_ptr<ClientTimer> startWatch_;
    DebugEventSink* sink_ = nullptr;
    std::function<ServerStart()> serverStart_;
    platform::Process server_;
    std::string serverProgram_;
    std::deque<std::function<void()>> waiting_;
    QEventLoop* waitLoop_ = nullptr;
    Wake wake_ = Wake::None;
    int lastReply_ = debuglink::NoReply;
    bool closing_ = false; // the program ends: no wait goes on
    bool shutDown_ = false;
};

} // namespace workbench
