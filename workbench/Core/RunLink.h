#pragma once
// What the debugger concern needs of the run road: its Run command on a page (a project page
// runs the project by its type), and the seat of the debug run control, through which the
// road's debug runs go. The run road (run::RunRoad) implements it; the program wires it.
class TEditor;

namespace run {

class DebugRun;

class RunLink {
public:
    virtual ~RunLink() = default;
    // "Start" (debug false) and "Run" (debug true) on the page.
    virtual void Run(TEditor* page, bool debug) = 0;
    // The debug run control; null: run state 0 only, without the debugger.
    virtual void SetDebugRun(DebugRun* debug) = 0;
};

} // namespace run
