#pragma once
// What the OK button of the directories dialog makes of its four fields: the kit and output
// directories are taken when they exist, or offered for creation (one level) when they do not;
// a changed kit asks for a restart; the browser and the reference help are taken unchecked.
// An empty kit or output field, a refused or failed creation keep the old value, and so does an
// output folder that another user can write (after the box that says who). Relative paths
// (also "~/...") are taken from the home directory, so the settings hold absolute paths only.
#include "editor/settings/TVars.h"

#include <string>

namespace workbench {

struct DirectoryFields {
    std::string kit;       // JAVAC_PATH
    std::string output;    // OUT_PATH
    std::string browser;   // NETSCAPE_PATH
    std::string help;      // ZANTRIVER_PATH
};

// The directory record after OK, asking through the notices boxes.
TDirectories ConfirmDirectories(const TDirectories& current, const DirectoryFields& typed);

} // namespace workbench
