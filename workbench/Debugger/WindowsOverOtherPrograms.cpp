#include "workbench/Debugger/WindowsOverOtherPrograms.h"

#include "workbench/Core/BringToFront.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace workbench {

namespace {

#if QT_CONFIG(xcb)

template <typename Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The root of the window's screen, when a window manager that follows the extended hints
// manages it (it names its check window on the root); none otherwise.
xcb_window_t ManagedRoot(xcb_connection_t* connection, xcb_window_t window)
{
    const XcbReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr),
                                                &std::free);
    if (!tree)
        return XCB_WINDOW_NONE;
    const XcbReply<xcb_get_property_reply_t> check(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, tree->root, Atom(connection, "_NET_SUPPORTING_WM_CHECK"),
                                                XCB_ATOM_WINDOW, 0, 1),
                               nullptr),
        &std::free);
    return check && xcb_get_property_value_length(check.get()) == 4 ? tree->root : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}

xcb_connection_t* X11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The window that has the keyboard and the windows it lies in, up to the root; empty when the
// keyboard is in no window.
std::vector<xcb_window_t> FocusAndItsAncestors(xcb_connection_t* connection)
{
    std::vector<xcb_window_t> windows;
    const XcbReply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
    // None is 0 and PointerRoot is 1: no window of anyone.
    for (xcb_window_t window = focus ? focus->focus : static_cast<xcb_window_t>(XCB_WINDOW_NONE); window > XCB_INPUT_FOCUS_POINTER_ROOT;) {
        windows.push_back(window);
        const XcbReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free);
        if (!tree || tree->parent == tree->root)
            break;
        window = tree->parent;
    }
    return windows;
}

// Sends the window manager the message about the window as a pager does; false when there is no
// X11 connection or no window manager to send it to.
bool TellWindowManager(QWidget* window, const char* message, std::array<uint32_t, 5> data)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return false;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_window_t root = ManagedRoot(connection, id);
    if (root == XCB_WINDOW_NONE)
        return false;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = id;
    event.type = Atom(connection, message);
    std::copy(data.begin(), data.end(), event.data.data32);
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
    return true;
}

#else

bool TellWindowManager(QWidget*, const char*, std::array<uint32_t, 5>)
{
    return false;
}

#endif

constexpr uint32_t FromAPager = 2;
constexpr uint32_t Now = 0;
constexpr uint32_t NoSibling = 0;
constexpr uint32_t Above = 0;

} // namespace

bool KeyboardInWorkbench()
{
#if QT_CONFIG(xcb)
    if (xcb_connection_t* connection = X11Connection()) {
        const std::vector<xcb_window_t> focus = FocusAndItsAncestors(connection);
        for (const QWidget* window : QApplication::topLevelWidgets())
            if (window->internalWinId() &&
                std::find(focus.begin(), focus.end(), static_cast<xcb_window_t>(window->internalWinId())) != focus.end())
                return true;
        return false;
    }
#endif
    return QApplication::activeWindow() != nullptr;
}

void RaiseOverOtherPrograms(QWidget* window)
{
    if (!window)
        return;
    raiseToFront(window);
    TellWindowManager(window, "_NET_RESTACK_WINDOW", {FromAPager, NoSibling, Above, 0, 0});
}

void ActivateOverOtherPrograms(QWidget* window)
{
    if (!window)
        return;
    // A window shown just now is managed by the time the message comes: the window manager
    // reads the requests of one connection in order.
    raiseToFront(window);
    if (!TellWindowManager(window, "_NET_ACTIVE_WINDOW", {FromAPager, Now, 0, 0, 0}))
        window->activateWindow();
}

} // namespace workbench
