#pragma once
// The browser concern: Tools | Browser starts the browser of the settings alone, Help |
// WWW-Connect shows the web-links dialog, and the main window's message WM_USER+11 opens the
// second link directly.
#include "workbench/Browser/WebLinks.h"
#include "workbench/Core/CommandTable.h"

#include <QPointer>

namespace workbench {

class TMainForm;
class TWWWConnect;

class BrowserCommands {
public:
    BrowserCommands();

    // The web-links dialog, made in the program's form creation order.
    TWWWConnect* CreateWWWConnect(TMainForm& mainForm);
    TWWWConnect* WWWConnectDialog() const;

    // How the browser is started (the program's browser runs by default).
    void SetStartProgram(StartProgram start);

    void Netscape1Click();
    void WWW1Click();
    // WM_USER+11.
    void WWWConnect();

    const CommandTable& Commands() const { return commands_; }

private:
    StartProgram start_;
    QPointer<TWWWConnect> wwwConnect_;
    CommandTable commands_;
};

} // namespace workbench
