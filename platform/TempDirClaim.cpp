#include "platform/TempDirClaim.h"

#include "platform/Endpoint.h"
#include "platform/FileIO.h"
#include "platform/Paths.h"
#include "platform/ProgramDirs.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace platform {

TempDirClaim::TempDirClaim()
{
    const std::string wanted = tempDirectoryPath();
    try {
        if (tryClaim(tempDirectory()))
            return;
    } catch (const TempDirError&) {
        // A directory the user named is theirs to mend; the default one is replaced below.
        const char* named = std::getenv("MERIDOLE_TEMP_DIR");
        if (named && *named)
            throw;
    }

    std::string pattern = wanted + ".XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw TempDirError("cannot create a temporary directory beside " + wanted + ": " + std::strerror(errno));
    ::chmod(pattern.c_str(), 0700);
    ownDirectory_ = true;
    path_ = pattern;
    checkPrivateDirectory(path_);
    if (!tryClaim(path_))
        throw TempDirError("cannot claim the temporary directory " + path_);
}

TempDirClaim::~TempDirClaim()
{
    lock_.reset();
    if (ownDirectory_) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
}

bool TempDirClaim::tryClaim(const std::string& directory)
{
    try {
        lock_ = FileLock::tryAcquire(joinPath(directory, LockName));
    } catch (const FileError&) {
        return false; // a lock file that is no file of ours: the directory is not usable
    }
    if (!lock_)
        return false;
    path_ = directory;
    removeDeadEndpoints(path_);
    return true;
}

} // namespace platform
