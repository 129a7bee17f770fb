#pragma once
// Whether a window that comes to the front on its own (a timer's tick, the end of a run) may do
// so now: never above a modal dialog of the workbench, which holds what the user is typing and
// the only input the workbench takes meanwhile.
class QWidget;

namespace workbench {

// The modal dialog shown now that the window would cover, or null: none is shown, or the window
// is the dialog or holds it (a box over the window itself).
QWidget* modalDialogBesides(const QWidget* window);

} // namespace workbench
