/*
 * Works out the designer's class path from the current settings, or shows the refusal and returns
 * nothing.
 */
#include "workbench/Design/ProgramClassPath.h"

#include "editor/settings/Init.h"
#include "editor/settings/TVars.h"
#include "platform/ProgramDirs.h"
#include "workbench/Core/ClassFolders.h"

namespace workbench {

std::optional<std::string> ProgramClassPath::GetClasspath()
{
    // A copy, so the temporary directory filled in below never gets into the settings.
    TDirectories dirs = Vars ? Vars->Dirs : TDirectories{};
    if (dirs.TEMP_PATH.empty())
        dirs.TEMP_PATH = platform::tempDirectory();
    const OwnProgramsStart own = OwnProgramsStartClasspath(dirs, Init::GetCompilerOptions());
    if (own.refusal) {
        ShowClassFoldersRefused(*own.refusal);
        return std::nullopt;
    }
    return own.classPath;
}

} // namespace workbench
