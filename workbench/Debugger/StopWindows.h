#pragma once
// Which of the workbench's windows come up when the debugged program stops, and which takes the
// keyboard. While the user works in the workbench (one of its windows has the keyboard: stepping
// with F8, say), nothing moves: the page already shows the line. When the keyboard is elsewhere,
// most often in the program's own window (a click on its button reached the breakpoint), the
// workbench comes up over it: the main window, the pages window when a page shows the stop line,
// and on top the watch window, which takes the keyboard (the debug keys work from every window
// of the workbench).
#include <vector>

namespace workbench {

enum class StopWindow { MainWindow, Pages, Watch };

struct StopWindowStep {
    StopWindow window;
    bool activate; // raised and given the keyboard; else only raised

    bool operator==(const StopWindowStep&) const = default;
};

// The windows to raise at a stop, bottom first.
std::vector<StopWindowStep> WindowsAtStop(bool workbenchHasKeyboard, bool pageShowsStop);

} // namespace workbench
