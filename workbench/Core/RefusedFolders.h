#pragma once
// The box that tells the user which of their settings and data folders this run does not use,
// why, and where it works instead (the folders themselves are chosen by platform::userFolder).
#include "platform/MessageBox.h"
#include "platform/ProgramDirs.h"

#include <string>
#include <vector>

namespace workbench {

// Why a folder is refused, in the interface language of the notices library, naming the culprit.
std::string FolderRefusalReason(const platform::FolderRefusal& why);

// As FolderRefusalReason, but another user's folder, or one that others may write to, is said
// with who can write into it: its owner by name, the members of its group, or every user; an
// entry of another user's in the folder with its owner by name.
std::string FolderWritersReason(const platform::FolderRefusal& why);

// The box's text in the interface language of the notices library: one paragraph per folder.
std::string RefusedFoldersText(const std::vector<platform::RefusedFolder>& refused);

// Shows one box for the folders refused and not reported yet; nothing when there are none.
void ReportRefusedFolders(platform::WindowRef owner);

} // namespace workbench
