#pragma once
// What the applet tests do to the windows on the X display of the test ($DISPLAY, a private
// Xvfb): find top-level windows by title, close one the way a window manager does (a
// WM_DELETE_WINDOW message), minimise and restore one through the window manager, see how the
// windows are stacked, and take a picture of the whole screen; and how they wait for the marker
// files their applets write.
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace x11testing {

// True once a window with exactly that title is mapped (at most the timeout).
bool waitForWindow(const std::string& title, std::chrono::milliseconds timeout = std::chrono::seconds(30));
// True once at least count windows with exactly that title are mapped (at most the timeout).
bool waitForWindows(const std::string& title, std::size_t count,
                    std::chrono::milliseconds timeout = std::chrono::seconds(30));
// True once a mapped window with exactly that title has that size (at most the timeout).
bool waitForWindowSize(const std::string& title, int width, int height,
                       std::chrono::milliseconds timeout = std::chrono::seconds(30));
// True once no mapped window has that title any more.
bool waitUntilGone(const std::string& title, std::chrono::milliseconds timeout = std::chrono::seconds(30));
// Sends WM_DELETE_WINDOW to every mapped window with that title; false when there is none.
bool closeWindow(const std::string& title);
// True once a window manager runs on the display (it names its window on the root).
bool waitForWindowManager(std::chrono::milliseconds timeout = std::chrono::seconds(30));
// Asks the window manager to minimise every mapped window with that title, as its title bar's
// button does; false when there is none.
bool minimiseWindow(const std::string& title);
// Asks the window manager to bring back every window with that title, mapped or not, as a
// task bar does (it activates it); false when there is none.
bool restoreWindow(const std::string& title);
// The titles of the mapped top-level windows, from the bottom of the stack to its top (a window
// manager's frame counts with the title of the window it holds). It does not wait.
std::vector<std::string> stackedTitles();
// The screen as a PNG file; false when it could not be taken or written.
bool saveScreenshot(const std::string& pngPath);

// True once the file holds the text (at most the timeout).
bool waitForFileText(const std::string& path, const std::string& text,
                     std::chrono::milliseconds timeout = std::chrono::seconds(30));

} // namespace x11testing
