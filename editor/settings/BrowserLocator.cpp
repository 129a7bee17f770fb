/*
 * Resolves the setting by its shape: without a slash it goes to the PATH search, otherwise it is
 * checked as a path.
 */
#include "editor/settings/BrowserLocator.h"

#include "platform/Paths.h"

#include <unistd.h>

std::string findBrowserProgram(std::string_view setting)
{
    if (setting.empty())
        return {};
    if (setting.find('/') == std::string_view::npos)
        return platform::findOnPath(setting);
    const std::string path(setting);
    // front() is valid here because the path contains at least a slash.
    if (path.front() != '/' || !platform::fileExists(path) || ::access(path.c_str(), X_OK) != 0)
        return {};
    return path;
}
