#pragma once
// Brings a window to the front, as the window bar and the menus' window items do: a minimised
// window is restored (a maximised one stays maximised), shown, raised and activated. A null
// window is left alone.
class QWidget;

namespace workbench {

void bringToFront(QWidget* window);

// As bringToFront, but the window is not activated: the keyboard stays where it is.
void raiseToFront(QWidget* window);

} // namespace workbench
