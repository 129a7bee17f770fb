#include "editor/settings/OutputLocator.h"

#include "platform/FolderCheck.h"
#include "platform/Paths.h"
#include "platform/ProgramDirs.h"

#include <filesystem>
#include <unistd.h>

namespace {

constexpr const char* OutputName = "OUTPUT";

// The program tree's OUTPUT serves as the user's while it is the user's own and closed to others
// (a shared one would be refused at every compile), or, while missing, the user can make it.
bool usableProgramOutput(const std::string& directory)
{
    if (platform::directoryExists(directory))
        return !platform::checkFolder(directory, {});
    return ::access(platform::parentDirectory(directory).c_str(), W_OK | X_OK) == 0;
}

// A setting in a data folder refused for this run (where an earlier start wrote the default)
// names a place that another user may control: nothing of this run goes there.
bool inRefusedDataFolder(const std::string& setting)
{
    platform::dataDirectory(); // decides whether the wanted data folder is used
    const auto refused = platform::refusedFolderPath(platform::UserFolder::Data);
    if (!refused)
        return false;
    const std::filesystem::path below = std::filesystem::path(setting).lexically_normal().lexically_relative(
        std::filesystem::path(*refused).lexically_normal());
    return !below.empty() && *below.begin() != "..";
}

} // namespace

std::string defaultOutputDirectory()
{
    const std::string directory = platform::dataPath(OutputName);
    std::error_code ignored; // one that cannot be made is met where it is used
    std::filesystem::create_directory(directory, ignored);
    return directory;
}

std::string usableOutputDirectory(const std::string& written)
{
    // Taken from the home directory once, as the directories dialog takes what is typed: javac,
    // the page writer and the Java side each run elsewhere, so the folder checked is the one used.
    const std::string setting = platform::absoluteFromHome(written);
    const std::string programOutput = platform::comparablePath(platform::programPath(OutputName));
    if (!setting.empty() && inRefusedDataFolder(setting))
        return defaultOutputDirectory();
    if (setting.empty() || platform::comparablePath(setting) != programOutput || usableProgramOutput(programOutput))
        return setting;
    return defaultOutputDirectory();
}
