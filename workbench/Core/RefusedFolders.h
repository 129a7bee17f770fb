#pragma once
// The box that tells the user which of their settings and data folders this run does not use,
// why, and where it works instead (the folders themselves are chosen by platform::userFolder).
#include "platform/MessageBox.h"
#include "platform/ProgramDirs.h"

#include <string>
#include <vector>

namespace workbench {

// The box's text in the interface language of the notices library: one paragraph per folder.
std::string RefusedFoldersText(const std::vector<platform::RefusedFolder>& refused);

// Shows one box for the folders refused and not reported yet; nothing when there are none.
void ReportRefusedFolders(platform::WindowRef owner);

} // namespace workbench
