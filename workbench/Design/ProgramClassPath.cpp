#include "workbench/Design/ProgramClassPath.h"

#include "editor/settings/Init.h"
#include "editor/settings/TVars.h"
#include "platform/ProgramDirs.h"

namespace workbench {

std::string ProgramClassPath::GetClasspath()
{
    std::string path = Vars ? Vars->Dirs.TEMP_PATH : platform::tempDirectory();
    path += ":" + platform::programPath("userlib");
    if (Vars && !Vars->Dirs.OUT_PATH.empty())
        path += ":" + Vars->Dirs.OUT_PATH;
    path += ":" + platform::programPath("lib");
    if (const std::string option = Init::GetCompilerOptions().Classpath; !option.empty())
        path += ":" + option;
    return path;
}

} // namespace workbench
