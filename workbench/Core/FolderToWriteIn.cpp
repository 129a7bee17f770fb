/*
 * Settles where a chosen file is written: FolderToWriteIn asks first where that is needed and
 * gives nothing on No, and the FolderOfWrite it returns then words the questions of the save.
 */
#include "workbench/Core/FolderToWriteIn.h"

#include "editor/pages/TEditor.h"
#include "platform/FolderPlace.h"

namespace workbench {

platform::WriteQuestions FolderOfWrite::Questions() const
{
    platform::WriteQuestions questions =
        platform::questionsNamingRealPlace(folder, TEditor::SaveQuestions(TEditor::Asking::User));
    return agreedElsewhere ? platform::questionsInFolderElsewhere(std::move(questions)) : questions;
}

std::optional<FolderOfWrite> FolderToWriteIn(platform::Folder held, std::string_view name)
{
    std::optional<platform::FirstWriteFolder> target =
        platform::folderForFirstWrite(held, name, TEditor::SaveQuestions(TEditor::Asking::User));
    if (!target)
        return std::nullopt;
    // The base part is moved in whole, so agreedElsewhere comes along and Questions can still read
    // it.
    return FolderOfWrite{std::move(*target)};
}

} // namespace workbench
