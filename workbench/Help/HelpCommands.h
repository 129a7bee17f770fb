#pragma once
// The Help menu's windows of the extras library: tips and tricks (whose answer decides whether
// the tips come at the next start), what is new, about, and the hidden item, whose key
// Shift+Alt+Backspace works although the item is never shown.
#include "workbench/Core/CommandTable.h"

#include <QPointer>

class QShortcut;

namespace workbench {

class TMainForm;

class HelpCommands {
public:
    static constexpr const char* kHiddenKey = "Shift+Alt+Backspace";

    HelpCommands();

    // The main window owns the windows and the hidden item's key.
    void Attach(TMainForm& mainForm);

    void Tipsandtricks1Click();
    void Whatsnew1Click();
    void HelpAbout();
    void plomeEgg1Click();

    const CommandTable& Commands() const { return commands_; }

private:
    QPointer<TMainForm> mainForm_;
    QPointer<QShortcut> hiddenKey_;
    CommandTable commands_;
};

} // namespace workbench
