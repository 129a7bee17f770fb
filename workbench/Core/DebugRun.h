#pragma once
// What the run road and the project controller need of the debug run control: a run command on
// the page whose class is to run, and the run state. The control keeps the run states (0 idle,
// 1 running under the debugger, 2 stopped at a breakpoint): from state 2 it continues, from state
// 1 it asks whether to reset first, and from state 0 it starts the debugger (debug) or hands the
// start back to RunRoad::StartApplication. Without the control (the debugger's client could not
// be made), the run road knows state 0 only.
class TEditor;

namespace run {

class DebugRun {
public:
    enum State : int { Idle = 0, Running = 1, Stopped = 2 };

    virtual ~DebugRun() = default;
    virtual void RunApplication(TEditor& page, bool debug) = 0;
    virtual int RunState() const = 0;
};

} // namespace run
