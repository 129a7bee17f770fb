/*
 * Binds the two browser menu entries and the main window's message to WebLinks and the web-links
 * dialog. Browser starts from here and from the dialog go through start_, so replacing that
 * function changes both. The dialog is watched through a QPointer, and the commands that need it
 * do nothing before it is made or after it is destroyed.
 */
#include "workbench/Browser/BrowserCommands.h"

#include "editor/settings/TVars.h"
#include "platform/ProgramDirs.h"
#include "workbench/Browser/TWWWConnect.h"
#include "workbench/Core/TMainForm.h"

namespace workbench {

BrowserCommands::BrowserCommands() : start_(&WebLinks::StartDetached)
{
    commands_ = CommandTable{
        {"Netscape1", [this] { Netscape1Click(); }},
        {"WWW1", [this] { WWW1Click(); }},
    };
}

TWWWConnect* BrowserCommands::CreateWWWConnect(TMainForm& mainForm)
{
    // The dialog starts the browser through this concern, so a later start function holds.
    wwwConnect_ = new TWWWConnect(&mainForm, [this](const std::string& program, const std::vector<std::string>& arguments) {
        start_(program, arguments);
    });
    return wwwConnect_;
}

TWWWConnect* BrowserCommands::WWWConnectDialog() const
{
    return wwwConnect_;
}

void BrowserCommands::SetStartProgram(StartProgram start)
{
    // An empty function brings the default back; stored as it is, it would throw
    // std::bad_function_call at the next browser start.
    start_ = start ? std::move(start) : StartProgram(&WebLinks::StartDetached);
}

void BrowserCommands::Netscape1Click()
{
    const std::string browser = Vars ? Vars->Dirs.NETSCAPE_PATH : std::string();
    WebLinks::StartBrowser(start_, WebLinks::AloneArguments(browser, platform::programDirectory()));
}

void BrowserCommands::WWW1Click()
{
    if (wwwConnect_)
        wwwConnect_->exec();
}

void BrowserCommands::WWWConnect()
{
    if (wwwConnect_)
        wwwConnect_->Button2Click();
}

} // namespace workbench
