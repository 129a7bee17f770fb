#include "java/appletviewer/testing/X11Windows.h"

#include <QImage>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>
#include <fstream>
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
    return Connection(XOpenDisplay(nullptr));
}

std::string titleOf(Display* display, Window window)
{
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data && type == utf8) {
        title.assign(reinterpret_cast<char*>(data), count);
    }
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
    return found;
}

// Mapped windows with that title, at any depth below the root.
void collect(Display* display, Window window, const std::string& title, std::vector<Window>& found)
{
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable &&
        titleOf(display, window) == title)
        found.push_back(window);
    for (const Window child : childrenOf(display, window))
        collect(display, child, title, found);
}

std::vector<Window> windowsTitled(Display* display, const std::string& title)
{
    std::vector<Window> found;
    collect(display, DefaultRootWindow(display), title, found);
    return found;
}

// The title of the window, or of the first mapped window below it that has one; empty for none.
std::string firstTitle(Display* display, Window window)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return {};
    if (std::string title = titleOf(display, window); !title.empty())
        return title;
    for (const Window child : childrenOf(display, window))
        if (std::string title = firstTitle(display, child); !title.empty())
            return title;
    return {};
}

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

// Windows that go away between two calls would end the test program by the default handler.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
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
    return display && waitFor(timeout, [&] { return windowsTitled(display.get(), title).size() >= count; });
}

bool waitUntilGone(const std::string& title, std::chrono::milliseconds timeout)
{
    XSetErrorHandler(ignoreErrors);
    Connection display = connect();
    return display && waitFor(timeout, [&] { return windowsTitled(display.get(), title).empty(); });
}

bool closeWindow(const std::string& title)
{
    XSetErrorHandler(ignoreErrors);
    Connection display = connect();
    if (!display)
        return false;
    const std::vector<Window> windows = windowsTitled(display.get(), title);
    const Atom protocols = XInternAtom(display.get(), "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display.get(), "WM_DELETE_WINDOW", False);
    for (const Window window : windows) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(deleteWindow);
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display.get(), window, False, NoEventMask, &event);
    }
    XSync(display.get(), False);
    return !windows.empty();
}

std::vector<std::string> stackedTitles()
{
    XSetErrorHandler(ignoreErrors);
    Connection display = connect();
    std::vector<std::string> titles;
    if (!display)
        return titles;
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
    XImage* image = XGetImage(display.get(), root, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return false;
    QImage picture(attributes.width, attributes.height, QImage::Format_RGB32);
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            picture.setPixel(x, y, static_cast<QRgb>(0xFF000000u | (pixel & 0xFFFFFFu)));
        }
    XDestroyImage(image);
    return picture.save(QString::fromStdString(pngPath), "PNG");
}

bool waitForFileText(const std::string& path, const std::string& text, std::chrono::milliseconds timeout)
{
    return waitFor(timeout, [&] {
        std::ifstream file(path, std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return content.find(text) != std::string::npos;
    });
}

} // namespace x11testing
