#pragma once
// Brings a window of the workbench up over the windows of other programs, the keyboard in one of
// them. Window managers on X11 refuse an application's own request to be raised or activated
// while another program has the keyboard (focus stealing prevention), so the request goes to the
// window manager as a pager sends it for the user (source indication 2 of _NET_ACTIVE_WINDOW and
// _NET_RESTACK_WINDOW), which window managers honour. Without a window manager, and on other
// platforms, Qt's own raise and activation do it. A minimised window is restored; a null window
// is left alone.
class QWidget;

namespace workbench {

// Whether a window of the workbench has the keyboard. On X11 the X server says so: Qt learns
// only some 400 ms later that the keyboard went to another program (its own windows pass it on
// among themselves without flicker), and a click on the debugged program's button may reach a
// breakpoint sooner. Elsewhere Qt says so.
bool KeyboardInWorkbench();
// Shown and raised above the other programs' windows; the keyboard stays where it is.
void RaiseOverOtherPrograms(QWidget* window);
// Shown, raised and given the keyboard.
void ActivateOverOtherPrograms(QWidget* window);

} // namespace workbench
