#pragma once
// The private messages of the main window. Other programs post them to the main window's
// endpoint; inside the workbench they are queued calls on the window thread.
#include "platform/Endpoint.h"

#include <cstdint>

namespace workbench {

using platform::WM_USER;

enum MainWindowMessage : uint32_t {
    WMU_HELPCONTENTS = WM_USER,
    WMU_PROGRAMHELP = WM_USER + 1,
    WMU_FILENEW = WM_USER + 2,
    WMU_FILEOPEN = WM_USER + 3,
    WMU_NEWPROJECT = WM_USER + 4,
    WMU_OPENPROJECT = WM_USER + 5,
    WMU_HELPCONTEXT1 = WM_USER + 6,
    WMU_HELPCONTEXT2 = WM_USER + 7,
    WMU_RECALCHEIGHT = WM_USER + 8,
    WMU_REPLY = WM_USER + 9,
    WMU_ADDONRESULT = WM_USER + 10,
    WMU_WWWCONNECT = WM_USER + 11,
};

// Something that takes the main window's messages.
class MessageTarget {
public:
    virtual ~MessageTarget() = default;
    virtual void dispatchMessage(uint32_t message, uint32_t wParam, uint32_t lParam) = 0;
};

} // namespace workbench
