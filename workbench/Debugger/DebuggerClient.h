#pragma once
// What the debug run control and the watch window ask of the debugger client. Each command
// operation sends its code and waits for the server's reply; while a reply is awaited, a further
// command is dropped, except what goes through WhenReady and the breakpoint operations, which
// wait their turn.
#include <functional>
#include <string>
#include <vector>

namespace workbench {

class DebuggerClient {
public:
    virtual ~DebuggerClient() = default;

    // True while no command awaits its reply.
    virtual bool IsReady() const = 0;
    // The server's reply to the command sent last; debuglink::NoReply when none came (the wait
    // timed out or the program closes).
    virtual int LastReply() const = 0;
    // Whether the server's process still runs.
    virtual bool ServerRunning() = 0;
    // Ends the server and starts it anew, then waits until it answers.
    virtual void RestartServer() = 0;
    // Runs the action now when the client is ready, else once the awaited reply has come (in
    // the order asked).
    virtual void WhenReady(std::function<void()> action) = 0;

    // The debuggee's interpreter arguments (each one argument, blanks and all), the verbose flag,
    // and its class with its program arguments.
    virtual void SetDebugArgs(const std::vector<std::string>& interpreterArguments, int verbose,
                              const std::string& classAndArguments) = 0;
    virtual void Debugger_Init() = 0;     // 100: launch, suspended
    virtual void Debugger_Prepare() = 0;  // 101: standing requests
    virtual void Debugger_Run() = 0;      // 102
    // 103 and 104 for the class named after the source file's base name.
    virtual void Debugger_SetBreakPoint(int line, const std::string& source) = 0;
    virtual void Debugger_ClearBreakPoint(int line, const std::string& source) = 0;
    virtual void Debugger_Reset() = 0;    // 105
    virtual void Debugger_Skip() = 0;     // 108: step out of the method
    virtual void Debugger_Step() = 0;     // 109: step into
    virtual void Debugger_StepOver() = 0; // 110
    virtual void Debugger_Continue() = 0; // 111

    // The watch tree's questions.
    virtual void GetClassSpec(const std::string& name) = 0; // 106
    virtual void GetClassList() = 0;                        // 107
    virtual void GetThreadgroupList() = 0;                  // 112
};

} // namespace workbench
