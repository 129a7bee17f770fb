#pragma once
// The one catch point of a Qt entry of the debugger's windows (a button, a timer, a message, a
// tree signal): a failure is shown in a box and never leaves into the event loop.
#include "platform/MessageBox.h"

#include <exception>

class QWidget;

namespace workbench {

template <class Handler>
void guarded(QWidget* owner, Handler&& handler)
{
    try {
        handler();
    } catch (const std::exception& failure) {
        platform::showMessageBox(owner, failure.what(), "MERIDOLE", platform::MB_OK);
    }
}

} // namespace workbench
