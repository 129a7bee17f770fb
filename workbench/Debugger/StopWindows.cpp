/*
 * Builds the bottom-first list of windows to raise at a stop; the watch window comes last and
 * alone is activated.
 */
#include "workbench/Debugger/StopWindows.h"

namespace workbench {

std::vector<StopWindowStep> WindowsAtStop(bool workbenchHasKeyboard, bool pageShowsStop)
{
    if (workbenchHasKeyboard)
        return {};
    std::vector<StopWindowStep> steps = {{StopWindow::MainWindow, false}};
    if (pageShowsStop)
        steps.push_back({StopWindow::Pages, false});
    steps.push_back({StopWindow::Watch, true});
    return steps;
}

} // namespace workbench
