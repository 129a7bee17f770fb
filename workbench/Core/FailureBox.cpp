/*
 * Runs an action for a Qt entry and turns a std::exception into a message box and false; a thrown
 * value of another type passes through.
 */
#include "workbench/Core/FailureBox.h"

#include "notices/FailureTexts.h"
#include "platform/MessageBox.h"

#include <exception>

namespace workbench {

bool RunReportingFailures(QWidget* owner, const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const std::exception& failure) {
        platform::showMessageBox(owner, notices::failureText(failure), "MERIDOLE", platform::MB_OK);
        return false;
    }
}

} // namespace workbench
