/*
 * Starts openbox on the default X display and polls the root window until a window manager has
 * announced itself there; one X connection serves all the polls and is closed after the process is
 * told to end.
 */
#include "WindowManagerOnDisplay.h"

#include "platform/testing/TestApplication.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace testing_support {

namespace {

constexpr const char* Openbox = "/usr/bin/openbox";

} // namespace

WindowManagerOnDisplay::WindowManagerOnDisplay(const std::string& errors) : display_(XOpenDisplay(nullptr))
{
    if (!display_ || !installed())
        return;
    platform::ProcessStart how;
    how.program = Openbox;
    how.arguments = {"--sm-disable"};
    how.standardError = errors;
    process_ = platform::Process::start(how);
    application();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Running out of time raises no error, so a test learns of it only by asking managed()
    // afterwards.
    while (!managed() && std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

WindowManagerOnDisplay::~WindowManagerOnDisplay()
{
    process_.terminate();
    if (display_)
        XCloseDisplay(static_cast<::Display*>(display_));
}

bool WindowManagerOnDisplay::installed()
{
    return std::filesystem::exists(Openbox);
}

bool WindowManagerOnDisplay::managed() const
{
    auto* display = static_cast<::Display*>(display_);
    if (!display)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Success alone is not enough: a missing property returns it too, with type None and a count
    // of 0, as does one of another type than XA_WINDOW. The length 1 means one 32-bit unit, room
    // for a single window id.
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display),
                                          XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False), 0, 1, False, XA_WINDOW,
                                          &type, &format, &count, &after, &data) == Success &&
                       data && count > 0;
    if (data)
        XFree(data);
    return found;
}

} // namespace testing_support
