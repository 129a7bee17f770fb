#pragma once
// Where the debugger client hands the server's events: one operation per event code (1 to 20),
// each with the event's text. The watch window is the sink.
#include <string>

namespace workbench {

class DebugEventSink {
public:
    virtual ~DebugEventSink() = default;
    virtual void Out(const std::string& text) = 0;              // 1: a line the program printed
    virtual void BreakPointEvent(const std::string& text) = 0;  // 2: the program stopped there
    virtual void ExceptionEvent(const std::string& text) = 0;   // 3
    virtual void ThreadDeathEvent(const std::string& text) = 0; // 4
    virtual void QuitEvent(const std::string& text) = 0;        // 5: the program ended
    virtual void ResetTree() = 0;                               // 6
    virtual void AddClass(const std::string& text) = 0;         // 7
    virtual void AddBreakpoint(const std::string& text) = 0;    // 8
    virtual void AddThreadgroup(const std::string& text) = 0;   // 9
    virtual void AddClassMethod(const std::string& text) = 0;   // 10
    virtual void AddClassField(const std::string& text) = 0;    // 11
    virtual void AddThreadGroupThread(const std::string& text) = 0; // 12
    virtual void AddThreadGroupField(const std::string& text) = 0;  // 13
    virtual void AddThreadStackVar(const std::string& text) = 0;    // 14
    virtual void AddThreadLocalvar(const std::string& text) = 0;    // 15
    virtual void AddCurrentThread(const std::string& text) = 0;     // 16
    virtual void AddSourcePath(const std::string& text) = 0;        // 17
    virtual void AddTotalMemory(const std::string& text) = 0;       // 18
    virtual void AddFreeMemory(const std::string& text) = 0;        // 19
    virtual void AddExceptionCatch(const std::string& text) = 0;    // 20
};

} // namespace workbench
