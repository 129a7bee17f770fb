#include "workbench/Core/FolderToWriteIn.h"

#include "editor/pages/TEditor.h"
#include "platform/FirstWrite.h"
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
    const std::string heldAt = held.path();
    std::optional<platform::Folder> folder =
        platform::folderForFirstWrite(held, name, TEditor::SaveQuestions(TEditor::Asking::User));
    if (!folder)
        return std::nullopt;
    const bool elsewhere = folder->path() != heldAt;
    return FolderOfWrite{std::move(*folder), elsewhere};
}

} // namespace workbench
