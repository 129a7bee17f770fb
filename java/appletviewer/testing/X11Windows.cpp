/*
 * Drives and watches the windows of an X display through Xlib. Each public function that needs the
 * display opens a connection of its own and closes it on return, so no window list outlives a
 * call. Windows are found by walking the tree from the root and comparing titles. The waiting
 * functions repeat such a look until it succeeds or the time is up, while closing, minimising and
 * restoring share one helper that acts on all matches and does not wait for the effect.
 */
#include "java/appletviewer/testing/X11Windows.h"

#include <QImage>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace x11testing {

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using Connection = std::unique_ptr<Display, DisplayCloser>;

Connection connect()
{
    // A null name makes Xlib take the display from $DISPLAY. On failure the pointer is empty,
    // which callers test; the closer is not run for it.
    return Connection(XOpenDisplay(nullptr));
}

std::string titleOf(Display* display, Window window)
{
    // The UTF-8 title is preferred; the older WM_NAME is read only when that one is missing or
    // empty.
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // The length counts 32-bit units, so up to 4096 bytes of title are read. A missing property
    // also returns Success, with type None, hence the check of the type.
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data && type == utf8) {
        title.assign(reinterpret_cast<char*>(data), count);
    }
    // Xlib can hand back a buffer even when the value is empty or of another type, so it is freed
    // apart from the check above.
    if (data)
        XFree(data);
    if (!title.empty())
        return title;
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

// The windows right below a window, from the bottom of its stack to the top.
std::vector<Window> childrenOf(Display* display, Window window)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> found;
    if (XQueryTree(display, window, &root, &parent, &children, &count) && children)
        found.assign(children, children + count);
    if (children)
        XFree(children);
    // The list is a copy, so it stays valid after Xlib's array is freed.
    return found;
}

enum class Mapped { Only, OrNot };

// Windows with that title (mapped ones only, or all), at any depth below the root.
void collect(Display* display, Window window, const std::string& title, Mapped which, std::vector<Window>& found)
{
    // A window that has gone makes this call fail and yields no children either, so the walk just
    // passes over it. IsViewable asks that all its ancestors be mapped too.
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) &&
        (which == Mapped::OrNot || attributes.map_state == IsViewable) && titleOf(display, window) == title)
        found.push_back(window);
    // The walk goes on below windows that do not match, because a window manager puts a program's
    // window inside a frame of its own.
    for (const Window child : childrenOf(display, window))
        collect(display, child, title, which, found);
}

std::vector<Window> windowsTitled(Display* display, const std::string& title, Mapped which = Mapped::Only)
{
    std::vector<Window> found;
    collect(display, DefaultRootWindow(display), title, which, found);
    return found;
}

// The title of the window, or of the first mapped window below it that has one; empty for none.
std::string firstTitle(Display* display, Window window)
{
    XWindowAttributes attributes{};
    // Skipping the whole subtree loses nothing: no window below an unviewable one is viewable.
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return {};
    if (std::string title = titleOf(display, window); !title.empty())
        return title;
    for (const Window child : childrenOf(display, window))
        if (std::string title = firstTitle(display, child); !title.empty())
            return title;
    return {};
}

// Checks the condition before the clock, so even a zero timeout gets one try. The wait can overrun
// by a pause of 50 ms and the time the condition itself takes.
template <typename Condition>
bool waitFor(std::chrono::milliseconds timeout, Condition condition)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// A client message about the window with its first value and the time, sent to the target.
void sendMessage(Display* display, Window target, Window window, long mask, Atom type, long value)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = type;
    // Format 32 means the data is read as the long values in data.l; those not set here stay zero
    // from the initialisation.
    event.xclient.format = 32;
    event.xclient.data.l[0] = value;
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, target, False, mask, &event);
}

// Windows that go away between two calls would end the test program by the default handler.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

// Does the action to every window with that title; false when there is none.
bool actOnWindows(const std::string& title, Mapped which, const std::function<void(Display*, Window)>& action)
{
    // The handler applies to the whole process and stays set after the call.
    XSetErrorHandler(ignoreErrors);
    Connection display = connect();
    if (!display)
        return false;
    // The matches are gathered before the first action, so changes the actions cause cannot
    // disturb the walk.
    const std::vector<Window> windows = windowsTitled(display.get(), title, which);
    for (const Window window : windows)
        action(display.get(), window);
    // Sends the queued requests and waits until the server has processed them. The result tells
    // that windows were found, not that they have reacted.
    XSync(display.get(), False);
    return !windows.empty();
}

} // namespace

bool waitForWindow(const std::string& title, std::chrono::milliseconds timeout)
{
    return waitForWindows(title, 1, timeout);
}

bool waitForWindows(const std::string& title, std::size_t count, std::chrono::milliseconds timeout)
{
    XSetErrorHandler(ignoreErrors);
    Connection display = connect();
    // Without a connection the answer is false at once, with no wait.
    return display && waitFor(timeout, [&] { return windowsTitled(display.get(), title).size() >= count; });
}

bool waitForWindowSize(const std::string& title, int width, int height, std::chrono::milliseconds timeout)
{
    XSetErrorHandler(ignoreErrors);
    Connection display = connect();
    return display && waitFor(timeout, [&] {
        // One fitting window is enough when several bear the title.
        for (const Window window : windowsTitled(display.get(), title)) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(display.get(), window, &attributes) && attributes.width == width &&
                attributes.height == height)
                return true;
        }
        return false;
    });
}

bool waitUntilGone(const std::string& title, std::chrono::milliseconds timeout)
{
    XSetErrorHandler(ignoreErrors);
    Connection display = connect();
    // A title that never appeared counts as gone, so wait for the window first where that matters.
    // False can also mean that there was no connection.
    return display && waitFor(timeout, [&] { return windowsTitled(display.get(), title).empty(); });
}

bool closeWindow(const std::string& title)
{
    return actOnWindows(title, Mapped::Only, [](Display* display, Window window) {
        const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
        const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
        // With an empty event mask the server delivers the event to the client that created the
        // window, so the program itself decides how to close.
        sendMessage(display, window, window, NoEventMask, protocols, static_cast<long>(deleteWindow));
    });
}

bool waitForWindowManager(std::chrono::milliseconds timeout)
{
    XSetErrorHandler(ignoreErrors);
    Connection display = connect();
    if (!display)
        return false;
    const Atom check = XInternAtom(display.get(), "_NET_SUPPORTING_WM_CHECK", False);
    return waitFor(timeout, [&] {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // A root without the property also gives Success, but with a count of 0, so the count
        // decides.
        const bool named = XGetWindowProperty(display.get(), DefaultRootWindow(display.get()), check, 0, 1, False,
                                              XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
                           count == 1;
        if (data)
            XFree(data);
        return named;
    });
}

bool minimiseWindow(const std::string& title)
{
    // XIconifyWindow sends a request to the root window, so nothing is minimised unless a window
    // manager answers it.
    return actOnWindows(title, Mapped::Only,
                        [](Display* display, Window window) { XIconifyWindow(display, window, DefaultScreen(display)); });
}

bool restoreWindow(const std::string& title)
{
    // A minimised window is unmapped. Source 2: a pager or task bar asks for the user, which the
    // window manager honours.
    return actOnWindows(title, Mapped::OrNot, [](Display* display, Window window) {
        // The message goes to the root, with the masks that reach a window manager listening
        // there; the window to activate is named inside the event.
        sendMessage(display, DefaultRootWindow(display), window, SubstructureRedirectMask | SubstructureNotifyMask,
                    XInternAtom(display, "_NET_ACTIVE_WINDOW", False), 2);
    });
}

std::vector<std::string> stackedTitles()
{
    XSetErrorHandler(ignoreErrors);
    Connection display = connect();
    std::vector<std::string> titles;
    if (!display)
        return titles;
    // Only the root's direct children are listed, one title at most for each, and those without a
    // title are left out.
    for (const Window window : childrenOf(display.get(), DefaultRootWindow(display.get())))
        if (std::string title = firstTitle(display.get(), window); !title.empty())
            titles.push_back(std::move(title));
    return titles;
}

bool saveScreenshot(const std::string& pngPath)
{
    Connection display = connect();
    if (!display)
        return false;
    const Window root = DefaultRootWindow(display.get());
    XWindowAttributes attributes{};
    XGetWindowAttributes(display.get(), root, &attributes);
    // Read from the root, the image includes the windows visible on it.
    XImage* image = XGetImage(display.get(), root, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return false;
    QImage picture(attributes.width, attributes.height, QImage::Format_RGB32);
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // Takes the low 24 bits as red, green and blue, which needs a display with that pixel
            // layout. The top byte is set to opaque: 0x0000FF becomes 0xFF0000FF, pure blue.
            picture.setPixel(x, y, static_cast<QRgb>(0xFF000000u | (pixel & 0xFFFFFFu)));
        }
    // Frees the pixel data along with the structure; the picture has its own copy by now.
    XDestroyImage(image);
    return picture.save(QString::fromStdString(pngPath), "PNG");
}

bool waitForFileText(const std::string& path, const std::string& text, std::chrono::milliseconds timeout)
{
    return waitFor(timeout, [&] {
        // Opened afresh on each try, so text written meanwhile is seen. A file that does not exist
        // yet reads as empty and the wait goes on.
        std::ifstream file(path, std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return content.find(text) != std::string::npos;
    });
}

} // namespace x11testing
