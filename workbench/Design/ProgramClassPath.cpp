#include "workbench/Design/ProgramClassPath.h"

#include "editor/settings/Init.h"
#include "editor/settings/TVars.h"
#include "platform/ProgramDirs.h"
#include "workbench/Core/ClassPath.h"

namespace workbench {

std::string ProgramClassPath::GetClasspath()
{
    TDirectories dirs = Vars ? Vars->Dirs : TDirectories{};
    if (dirs.TEMP_PATH.empty())
        dirs.TEMP_PATH = platform::tempDirectory();
    return build::GetClasspath(dirs, Init::GetCompilerOptions(), platform::programDirectory());
}

} // namespace workbench
