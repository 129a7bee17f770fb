/*
 * Ties the saves of a project to the folder it lies in, comparing folders and files by identity
 * and not by path. Opened and Closed replace the whole record: folder, project file and
 * agreements. Agree adds to the agreements, and Questions turns them into the callbacks that
 * WriteProjectFile takes. A successful WriteProjectFile moves the record on to the folder and file
 * just written, so the next save in place starts from there.
 */
#include "workbench/Project/ProjectWrites.h"

#include "platform/FolderPlace.h"
#include "platform/Paths.h"

#include <algorithm>
#include <unistd.h>

namespace workbench {

void ProjectWrites::Opened(const std::string& directory, std::optional<platform::OpenedFile> projectFile)
{
    folder_ = platform::Folder::open(directory, directory).identity();
    projectFile_ = std::move(projectFile);
    agreed_.clear();
}

void ProjectWrites::Opened(const platform::Folder& folder)
{
    folder_ = folder.identity();
    projectFile_.reset();
    agreed_.clear();
}

void ProjectWrites::Closed()
{
    folder_.reset();
    projectFile_.reset();
    agreed_.clear();
}

void ProjectWrites::Agree(const platform::Folder& folder, std::string_view name, const platform::NameLook& look)
{
    // Where nothing stood under the name there is no file to agree to, and a file appearing there
    // later must be asked about.
    if (look.kind == platform::NameLook::Kind::Missing)
        return;
    // One agreement for each folder and name: a newer answer replaces the older one, so the file
    // agreed to earlier no longer passes.
    std::erase_if(agreed_, [&](const Agreement& agreed) { return agreed.folder == folder.identity() && agreed.name == name; });
    agreed_.push_back({folder.identity(), std::string(name), look.identity});
}

bool ProjectWrites::MayWriteInto(const platform::Folder& folder, bool moves) const
{
    // With no folder recorded there is nothing to compare with, and the write is allowed.
    return moves || !folder_ || folder.identity() == *folder_;
}

platform::WriteQuestions ProjectWrites::Questions(TEditor::Asking asking, const platform::Folder& folder) const
{
    platform::WriteQuestions questions = platform::questionsNamingRealPlace(folder, TEditor::SaveQuestions(asking));
    // The callback holds copies of the agreements and of the folder's identity, so a later Agree
    // or Closed does not change questions already handed out. It also keeps the callback it
    // replaces, to ask about files not agreed to.
    questions.overwriteExisting = [agreed = agreed_, held = folder.identity(), ask = questions.overwriteExisting](
                                      const std::string& file, const platform::NameNow& now) {
        if (std::ranges::find(agreed, Agreement{held, platform::fileNameOf(file), now.look.identity}) != agreed.end())
            return true;
        if (ask)
            return ask(file, now);
        // With nobody to ask, a file of the user's own waits for the user's save.
        return !(now.look.kind == platform::NameLook::Kind::Regular && now.look.owner == ::geteuid());
    };
    return questions;
}

bool ProjectWrites::WriteProjectFile(const platform::Folder& folder, std::string_view name, std::string_view bytes,
                                     bool moves, bool backup, const platform::WriteQuestions& questions)
{
    std::optional<platform::OpenedFile> written;
    if (!moves && projectFile_)
        written = platform::saveOpenedFile(*projectFile_, bytes, false, questions);
    else
        written = platform::saveNewFile(folder, name, bytes, backup, platform::NewFileMode::UsersDefault, questions);
    // Folder and project file change only after a write that went through. A declined question
    // leaves the record as it was, still naming the old place.
    if (!written)
        return false;
    folder_ = folder.identity();
    projectFile_ = std::move(written);
    return true;
}

} // namespace workbench
