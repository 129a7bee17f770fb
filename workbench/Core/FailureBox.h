#pragma once
// The catch point of a Qt entry (a button, a timer, a dialog's handler): a failure of the action
// is shown in a box owned by the window, in the words of the interface language, and goes no
// further.
#include <functional>

class QWidget;

namespace workbench {

// Runs the action; false when it failed (the box has been shown).
bool RunReportingFailures(QWidget* owner, const std::function<void()>& action);

} // namespace workbench
