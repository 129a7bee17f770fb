#pragma once
// The first write of a name: a file the user named (in a dialog, or by a dialog of the program's)
// but that was never written. Its folder is held from the answer that chose the name on; by the
// time the file is written, someone sharing a folder of the path may have exchanged it, or put a
// link to another of the user's folders in its place. A new file is made there without a
// question only while the path chosen still leads to the held folder by the user's own links;
// else the user is asked first, the file named where it really lies, and a save nobody watches
// makes nothing.
#include "platform/Folder.h"
#include "platform/UserFiles.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct FirstWriteFolder {
    Folder folder;
    // The user said Yes to a folder the path chosen no longer leads to: that agrees to the
    // folder, not to what stands in it (questionsInFolderElsewhere).
    bool agreedElsewhere = false;
};

// The held folder (again, on a descriptor of its own) where the path it was chosen by leads to it
// by the user's own links. Else questions.folderElsewhere, naming the file where it would lie
// and the path chosen; Yes gives the folder opened again at its real place, so that whatever
// names the file names the place the bytes go to. Nothing when the answer was No or nobody was
// asked. Throws FileError, naming the file, when the folder has no place any more, or its place
// holds another folder by the time it is opened again.
std::optional<FirstWriteFolder> folderForFirstWrite(const Folder& held, std::string_view name,
                                                    const WriteQuestions& questions);

// The questions of a write into a folder the user agreed to although the path chosen does not
// lead there: what stands under the name is asked about with NameNow::folderElsewhere set.
WriteQuestions questionsInFolderElsewhere(WriteQuestions questions);

// Writes the file path names, never written before, into the folder held since the name was
// chosen (saveNewFile in the folder of folderForFirstWrite). The name in what is returned: path,
// or the file's path in the folder's real place where the question moved it there. Nothing
// when a question was answered No or asked of nobody.
std::optional<OpenedFile> saveFirstWrite(const Folder& held, const std::string& path, std::string_view bytes, bool backup,
                                         NewFileMode newFileMode, const WriteQuestions& questions);

} // namespace platform
