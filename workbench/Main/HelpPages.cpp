/*
 * Builds the paths of the help pages, the program's own under its directory and the reference help
 * under the directory given.
 */
#include "workbench/Main/HelpPages.h"

#include "platform/Paths.h"
#include "workbench/Main/KitDetection.h"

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
    // A context without a page of its own, 0 or 7 for instance, gets the contents page.
    default: return contentsPage(programDirectory);
    }
}

std::string referenceHelp(const std::string& referenceHelpDirectory)
{
    return platform::joinPath(referenceHelpDirectory, KitDetection::kHelpFile);
}

} // namespace workbench::HelpPages
