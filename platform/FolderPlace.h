#pragma once
// Where a folder held open really lies. A path the user typed is followed when the folder is
// opened; someone who exchanges a folder of that path with a link meanwhile sends the open
// elsewhere. A question about a file in the held folder names the place Yes writes: the typed
// path while it spells the folder's real place, else that place.
#include "platform/Folder.h"
#include "platform/UserFiles.h"

#include <string>
#include <string_view>

namespace platform {

// The held folder's place as the kernel knows its descriptor; empty when it cannot say (the
// folder was removed, or /proc is not there).
std::string realPlaceOf(const Folder& folder);

// The path of a name in the held folder that a question shows: the typed one when it spells the
// folder's real place (no link on the way, nothing exchanged), else the one in its real place.
std::string placeToName(const Folder& folder, std::string_view name);

// Whether the path the folder was opened by leads to it now, following links of the user's own
// (or root's) only: false where another user's link lies on its way, where it leads to another
// folder now (the folder was exchanged, moved or removed), or where it cannot be followed. A link
// is the user's own only in a folder of the user or root that others cannot write, reached from
// "/" through such folders or sticky ones: elsewhere others may have moved it under its name. A
// file the user did not expect there is then not made without a question.
bool pathLeadsThereByOwnLinks(const Folder& folder);

// The questions, each naming the file it asks about by placeToName; the folder must outlive them.
WriteQuestions questionsNamingRealPlace(const Folder& folder, WriteQuestions questions);

} // namespace platform
