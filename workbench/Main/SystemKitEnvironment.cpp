/*
 * Answers kit detection's questions about the machine through platform helpers, the settings'
 * locators and two search functions given at construction. No answer is stored here, so each call
 * asks again. Only writeDirs changes anything itself: it hands the directories held in Vars to the
 * settings store.
 */
#include "workbench/Main/SystemKitEnvironment.h"

#include "editor/settings/BrowserLocator.h"
#include "editor/settings/Init.h"
#include "editor/settings/KitLocator.h"
#include "platform/Paths.h"

#include <unistd.h>

namespace workbench {

SystemKitEnvironment::SystemKitEnvironment(Search searchDisks, Search searchDocumentation)
    : search_(std::move(searchDisks)), searchDocumentation_(std::move(searchDocumentation))
{
}

bool SystemKitEnvironment::fileExists(const std::string& path)
{
    return platform::fileExists(path);
}

bool SystemKitEnvironment::isExecutable(const std::string& path)
{
    // access tests the permission for the process's real user id, not the effective one.
    return platform::fileExists(path) && ::access(path.c_str(), X_OK) == 0;
}

std::string SystemKitEnvironment::browserProgram(const std::string& setting)
{
    return findBrowserProgram(setting);
}

std::string SystemKitEnvironment::canonicalPath(const std::string& path)
{
    return platform::canonicalPath(path);
}

std::vector<std::string> SystemKitEnvironment::kitPlaces()
{
    const std::string kit = findJavaKit();
    // An empty locator result becomes an empty list, so callers never get an empty path as a
    // place.
    return kit.empty() ? std::vector<std::string>{} : std::vector<std::string>{kit};
}

std::string SystemKitEnvironment::findOnPath(const std::string& program)
{
    return platform::findOnPath(program);
}

std::string SystemKitEnvironment::searchDisks(const std::string& fileName)
{
    // Calling an empty std::function would throw, so a search that was not supplied yields an
    // empty string.
    return search_ ? search_(fileName) : std::string();
}

std::string SystemKitEnvironment::searchDocumentation(const std::string& fileName)
{
    return searchDocumentation_ ? searchDocumentation_(fileName) : std::string();
}

void SystemKitEnvironment::writeDirs()
{
    // Without a settings object there is nothing to write, and the call does nothing.
    if (Vars)
        Init::SetDirs(Vars->Dirs);
}

} // namespace workbench

namespace workbench {

bool SystemKitEnvironment::kitConfigured()
{
    return Init::KitConfigured();
}

} // namespace workbench
