/*
 * Ties a folder on disk to an object's life: mkdtemp makes it, path_ keeps its name, and the
 * destructor removes it by that name.
 */
#include "workbench/Build/PrivateFolder.h"

#include "platform/FileIO.h"
#include "platform/Paths.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace build {

PrivateFolder::PrivateFolder(const std::string& directory, const std::string& prefix)
{
    std::string pattern = platform::joinPath(directory, prefix + ".XXXXXX");
    if (!::mkdtemp(pattern.data()))
        throw platform::FileError(platform::FileError::Access::Write, pattern, errno,
                                  "cannot write " + pattern + ": " + std::strerror(errno));
    path_ = pattern;
}

PrivateFolder::~PrivateFolder()
{
    // With an error_code, remove_all reports a failed deletion without throwing from the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace build
