/*
 * Stands in for a project when single pages are compiled: the project is empty, the options come
 * from and go to the settings, and editors are found by name in the pages window.
 */
#include "workbench/Build/PagesOnlyCompileController.h"

#include "editor/pages/TTabform.h"
#include "editor/settings/Init.h"

namespace build {

TProjectdata PagesOnlyCompileController::Project() const
{
    TProjectdata none;
    // Agrees with IsFullyOpened, which answers true here as well.
    none.FullyOpened = true;
    return none;
}

TCompilerOptionsRec PagesOnlyCompileController::CompilerOptions()
{
    return Init::GetCompilerOptions();
}

void PagesOnlyCompileController::WriteCompilerOptions(const TCompilerOptionsRec& options)
{
    Init::SetCompilerOptions(options);
}

TEditor* PagesOnlyCompileController::FindEditor(const std::string& fileName)
{
    return pages_.GetEditorByName(fileName);
}

} // namespace build
