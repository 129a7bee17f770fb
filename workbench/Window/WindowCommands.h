#pragma once
// The Window menu's own entries: "C - Editors" shows the editor pages window and brings it to
// the front; "Arrange icons" does nothing, as there is no frame window whose minimised children
// it could arrange. The other entries belong to the tool windows that show them.
#include "workbench/Core/CommandTable.h"

#include <QPointer>

class TTabform;

namespace workbench {

class WindowCommands {
public:
    WindowCommands();
    void Attach(TTabform& pages);

    void AEditors1Click();
    void Symboleanordnen1Click() {}

    const CommandTable& Commands() const { return commands_; }

private:
    QPointer<TTabform> pages_;
    CommandTable commands_;
};

} // namespace workbench
