/*
 * Decides what the browser is asked to open and launches it. StartBrowser finds the program and
 * hands it to the caller's start function; StartDetached is such a function and launches a real
 * process. A missing browser and a failed start end in the same message box, so callers get no
 * result to check.
 */
#include "workbench/Browser/WebLinks.h"

#include "editor/settings/BrowserLocator.h"
#include "editor/settings/TVars.h"
#include "notices/Notices.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "workbench/Core/HelpPages.h"

namespace workbench::WebLinks {

namespace {

void ShowBrowserNotFound()
{
    notices::messageShow(platform::MB_OK, notices::ER_M_BROWSERNOTFOUND, "", notices::ER_T_ERROR);
}

} // namespace

std::string Address(int link, const std::string& programDirectory)
{
    return link == 3 ? std::string(kKitMakersSite) : platform::joinPath(programDirectory, kAboutPage);
}

std::vector<std::string> AloneArguments(const std::string& browser, const std::string& programDirectory)
{
    // Just the file name is compared, so a full path such as /usr/bin/xdg-open matches too.
    if (platform::fileNameOf(browser) == DefaultBrowser)
        return {HelpPages::contentsPage(programDirectory)};
    return {};
}

void StartBrowser(const StartProgram& start, const std::vector<std::string>& arguments)
{
    // Read at each start, so a changed setting counts at once; without Vars the search gets an
    // empty name.
    const std::string browser = findBrowserProgram(Vars ? Vars->Dirs.NETSCAPE_PATH : std::string());
    if (browser.empty()) {
        ShowBrowserNotFound();
        return;
    }
    start(browser, arguments);
}

void StartDetached(const std::string& program, const std::vector<std::string>& arguments)
{
    platform::ProcessStart how;
    how.program = program;
    how.arguments = arguments;
    try {
        // Let go: the process hands a running child to its reaper.
        platform::Process::start(how);
    } catch (const platform::ProcessError&) {
        ShowBrowserNotFound();
    }
}

} // namespace workbench::WebLinks
