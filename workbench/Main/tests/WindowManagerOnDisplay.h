#pragma once
// A window manager (openbox) on the test's display, as a user's desktop has one: it decides which
// window gets the keyboard, where offscreen every window shown gets it. Started for one test and
// ended with it.
#include "platform/Process.h"

#include <string>

namespace testing_support {

class WindowManagerOnDisplay {
public:
    // errors: the file the window manager's complaints go to. Waits until it manages the display
    // (at most 20 seconds).
    explicit WindowManagerOnDisplay(const std::string& errors);
    ~WindowManagerOnDisplay();
    WindowManagerOnDisplay(const WindowManagerOnDisplay&) = delete;
    WindowManagerOnDisplay& operator=(const WindowManagerOnDisplay&) = delete;

    // False: the machine has no openbox, and the test is skipped.
    static bool installed();
    // The window manager runs and manages the display.
    bool managed() const;

private:
    void* display_; // the X display, kept apart from Qt's headers
    platform::Process process_;
};

} // namespace testing_support
