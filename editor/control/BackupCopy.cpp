#include "editor/control/BackupCopy.h"

#include "platform/FileIO.h"
#include "platform/Paths.h"

#include <sys/stat.h>

namespace editorfiles {

std::string backupFileName(const std::string& fileName)
{
    return fileName + ".BAK";
}

bool makeBackupCopy(const std::string& fileName)
{
    if (!platform::fileExists(fileName))
        return false;
    const std::optional<std::string> content = platform::readFileBytes(fileName);
    struct stat original {};
    if (!content || ::stat(fileName.c_str(), &original) != 0)
        return false;
    // The backup is as private as the file it copies.
    const unsigned mode = original.st_mode & 0777;
    const std::string backup = backupFileName(fileName);
    try {
        platform::saveUserFile(backup, *content, mode);
    } catch (const platform::FileError&) {
        return false;
    }
    return ::chmod(backup.c_str(), mode) == 0;
}

std::string saveTarget(const std::string& fileName)
{
    const std::string resolved = platform::canonicalPath(fileName);
    return resolved.empty() ? fileName : resolved;
}

} // namespace editorfiles
