#include "workbench/Core/ModalDialogs.h"

#include <QApplication>
#include <QWidget>

namespace workbench {

QWidget* modalDialogBesides(const QWidget* window)
{
    // The dialog on top of the modal ones: any modal dialog shown makes it non-null.
    QWidget* modal = QApplication::activeModalWidget();
    for (const QWidget* owner = modal; owner; owner = owner->parentWidget())
        if (owner == window)
            return nullptr;
    return modal;
}

} // namespace workbench
