#pragma once
// The Vesks menu: "Tovrine" starts the scroller add-on ADDON/TOVRINE/scroller with the main
// window's endpoint id as its one argument; the add-on answers later with WM_USER+10.
#include "workbench/Core/CommandTable.h"

#include <QPointer>

#include <string>

namespace workbench {

class TMainForm;

class AddonCommands {
public:
    static constexpr const char* kScroller = "ADDON/TOVRINE/scroller";

    AddonCommands();
    void Attach(TMainForm& mainForm);

    // Throws platform::ProcessError when the add-on cannot be started.
    void Tovrine1Click();

    const CommandTable& Commands() const { return commands_; }

private:
    QPointer<TMainForm> mainForm_;
    CommandTable commands_;
};

} // namespace workbench
