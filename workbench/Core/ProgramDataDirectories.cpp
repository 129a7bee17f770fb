#include "workbench/Core/ProgramDataDirectories.h"

#include "platform/Paths.h"
#include "platform/ProgramDirs.h"

#include <filesystem>

namespace workbench {

bool IsProgramDataFile(const std::string& file)
{
    if (file.empty())
        return false;
    const std::filesystem::path path(platform::comparablePath(file));
    for (const char* directory : {"WIZARD", "DATA"}) {
        const std::filesystem::path data(platform::comparablePath(platform::programPath(directory)));
        const std::filesystem::path below = path.lexically_relative(data);
        if (!below.empty() && below != "." && *below.begin() != "..")
            return true;
    }
    return false;
}

} // namespace workbench
