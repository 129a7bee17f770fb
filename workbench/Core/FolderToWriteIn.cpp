#include "workbench/Core/FolderToWriteIn.h"

#include "editor/pages/TEditor.h"
#include "platform/FirstWrite.h"

namespace workbench {

std::optional<platform::Folder> FolderToWriteIn(platform::Folder held, std::string_view name)
{
    return platform::folderForFirstWrite(held, name, TEditor::SaveQuestions(TEditor::Asking::User));
}

} // namespace workbench
