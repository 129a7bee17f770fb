#pragma once
// The folder a file of the user's choice goes into. The folder is held from the choice on, so
// whatever its path leads to later, the folder written in is the one judged. A new file is made
// there without a question only while the path chosen still leads to it by the user's own links;
// where another user's link lies on the way, or the folder was exchanged or moved, the user is
// asked first, and the file is named where it really lies.
#include "platform/FirstWrite.h"
#include "platform/UserFiles.h"

#include <optional>
#include <string_view>

namespace workbench {

struct FolderOfWrite : platform::FirstWriteFolder {
    // The user's questions of a save into the folder, naming where Yes writes; in a folder agreed
    // to elsewhere, Enter answers No to "File exists" also over a file of the user's own.
    platform::WriteQuestions Questions() const;
};

// The held folder where the path it was chosen by leads to it by the user's own links. Else the
// question ER_M_FOLDERELSEWHERE names the file where it would lie and the path chosen (Enter
// answers No); Yes gives the held folder opened again at its real place, so that the pages, their
// titles and the messages name the place the bytes go to. Nothing when the answer was No. Throws
// platform::FileError, naming the file, when the folder has no place any more, or its place holds
// another folder by the time it is opened again.
std::optional<FolderOfWrite> FolderToWriteIn(platform::Folder held, std::string_view name);

} // namespace workbench
