/*
 * Maps existence checks, attribute bits and directory creation onto stat, chmod and mkdir,
 * reporting failure by return value or not at all. Only fileExists expands wildcards, through
 * firstMatch; the other functions take '*' and '?' literally.
 */
#include "toolbox/FileAttributes.h"

#include "platform/Paths.h"

#include <glob.h>
#include <sys/stat.h>

namespace toolbox {

namespace {

bool hasWildcards(const std::string& path)
{
    return path.find_first_of("*?") != std::string::npos;
}

// Only '*' and '?' are wildcards, as in the Windows search; the other glob specials are escaped.
std::string globPattern(const std::string& path)
{
    std::string pattern;
    for (char c : path) {
        // "x[1].*" becomes "x\[1\].*", so the brackets match themselves.
        if (c == '[' || c == ']' || c == '\\')
            pattern += '\\';
        pattern += c;
    }
    return pattern;
}

std::string firstMatch(const std::string& path)
{
    glob_t matches{};
    std::string first;
    // Without GLOB_NOSORT glob sorts its matches, so element 0 is the first by name. It is copied
    // before globfree releases it.
    if (::glob(globPattern(path).c_str(), 0, nullptr, &matches) == 0 && matches.gl_pathc > 0)
        first = matches.gl_pathv[0];
    ::globfree(&matches);
    return first;
}

bool isHiddenName(const std::string& path)
{
    // The separator goes first, so ".config/" is judged as ".config".
    const std::string name = platform::fileNameOf(platform::withoutTrailingSeparator(path));
    return !name.empty() && name[0] == '.' && name != "." && name != "..";
}

} // namespace

bool fileExists(const std::string& path)
{
    if (path.empty())
        return false;
    if (!hasWildcards(path))
        return platform::fileExists(path);
    const std::string match = firstMatch(path);
    return !match.empty() && platform::fileExists(match);
}

int32_t fileGetAttr(const std::string& path)
{
    struct stat info {};
    // stat follows links: type and permissions are the target's, while the hidden bit comes from
    // the name given.
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return -1;
    int32_t attr = 0;
    if (S_ISDIR(info.st_mode))
        attr |= faDirectory;
    else if (S_ISREG(info.st_mode))
        attr |= faArchive;
    if (!(info.st_mode & S_IWUSR))
        attr |= faReadOnly;
    if (isHiddenName(path))
        attr |= faHidden;
    return attr;
}

void fileSetAttr(const std::string& path, int32_t attr)
{
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return;
    const mode_t mode = info.st_mode & 07777;
    // Mode 0664 becomes 0444 when set; clearing then gives 0644, as group write is not restored.
    const mode_t wanted = (attr & faReadOnly) ? mode & ~(S_IWUSR | S_IWGRP | S_IWOTH) : mode | S_IWUSR;
    if (wanted != mode)
        ::chmod(path.c_str(), wanted);
}

bool createDir(const std::string& path)
{
    return !path.empty() && ::mkdir(path.c_str(), 0777) == 0;
}

} // namespace toolbox
