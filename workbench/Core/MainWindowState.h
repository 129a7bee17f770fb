#pragma once
// The main window's own state fields, kept apart from the widget so the start-up order and the
// message handlers can be run and tested without a window.
#include <cstdint>

namespace workbench {

struct MainWindowState {
    bool AnimationOpen = false;  // the busy animation has been opened; paints play it only when set
    int32_t UIState = -1;        // menu state: -1 after creation, 0 no file open, 1 files open
    bool WasActivated = false;   // set on every activation
    int32_t ScreenWidth = 0;
    int32_t ScreenHeight = 0;
    bool StartupDone = false;    // the once-only start-up body has begun
    bool Busy = false;           // a long operation runs; the animation timer reads it

    // A long operation of the compile or run road holds the busy flag for as long as it lasts;
    // operations nest (a run compiles first), and the flag drops when the last one lets go.
    void HoldBusy(bool hold)
    {
        busyHolds_ = hold ? busyHolds_ + 1 : (busyHolds_ > 0 ? busyHolds_ - 1 : 0);
        Busy = busyHolds_ > 0;
    }

private:
    int busyHolds_ = 0;
};

} // namespace workbench
