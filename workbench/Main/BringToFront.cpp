/*
 * Shows a window, raises it and asks for the focus; a null window is ignored.
 */
#include "workbench/Main/BringToFront.h"

#include <QWidget>

namespace workbench {

void bringToFront(QWidget* window)
{
    if (!window)
        return;
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    window->raise();
    window->activateWindow();
}

} // namespace workbench
