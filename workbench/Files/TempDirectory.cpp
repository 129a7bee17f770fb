/*
 * Tells whether a directory is the configured temporary directory, comparing resolved paths rather
 * than spellings.
 */
#include "workbench/Files/TempDirectory.h"

#include "editor/settings/TVars.h"

#include <filesystem>

namespace workbench {

namespace {

std::filesystem::path canonicalForm(const std::string& directory)
{
    // weakly_canonical follows links in the part of the path that exists and tidies the rest, so a
    // directory not yet made can be compared too.
    std::error_code error;
    std::filesystem::path path = std::filesystem::weakly_canonical(std::filesystem::absolute(directory, error), error);
    if (error)
        return std::filesystem::path(directory).lexically_normal();
    // "/a/b/" and "/a/b" name the same directory.
    if (!path.has_filename() && path.has_parent_path() && path != path.root_path())
        path = path.parent_path();
    return path;
}

} // namespace

bool IsTempDirectory(const std::string& directory)
{
    const std::string temp = Vars ? Vars->Dirs.TEMP_PATH : std::string();
    // Without settings or a configured path, no directory counts as temporary.
    if (directory.empty() || temp.empty())
        return false;
    return canonicalForm(directory) == canonicalForm(temp);
}

} // namespace workbench
