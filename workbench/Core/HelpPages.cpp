/*
 * Turns a help request into the path of a file by joining fixed names to a directory; only
 * referenceHelp looks at the disk.
 */
#include "workbench/Core/HelpPages.h"

#include "platform/Paths.h"
#include "workbench/Core/KitDetection.h"

namespace workbench::HelpPages {

std::string contentsPage(const std::string& programDirectory)
{
    return platform::joinPath(programDirectory, kContentsPage);
}

std::string contextPage(const std::string& programDirectory, int context)
{
    switch (context) {
    case 1: return platform::joinPath(programDirectory, "HELP/getting-started.html");
    case 2: return platform::joinPath(programDirectory, "HELP/main-window.html");
    case 3: return platform::joinPath(programDirectory, "HELP/applet-wizard.html");
    case 4: return platform::joinPath(programDirectory, "HELP/directories.html");
    // Context 0, a negative number or 5 lands here, so a request still gets a page.
    default: return contentsPage(programDirectory);
    }
}

std::string referenceHelp(const std::string& referenceHelpDirectory)
{
    // A directory whose reference help is a set of HTML pages opens at its start page.
    const std::string startPage = platform::joinPath(referenceHelpDirectory, kReferenceStartPage);
    // Both files must exist: an index.html without the help file beside it may belong to something
    // else.
    if (platform::fileExists(startPage) && platform::fileExists(platform::joinPath(referenceHelpDirectory, KitDetection::kHelpFile)))
        return startPage;
    // Returned without a check, so the path may name a file that does not exist.
    return platform::joinPath(referenceHelpDirectory, KitDetection::kHelpFile);
}

} // namespace workbench::HelpPages
