#pragma once
// The backup copy made before a file is saved over, and where a save writes.
#include <string>

namespace editorfiles {

// The backup of a file is named after the whole file name: "/src/App.java" -> "/src/App.java.BAK",
// so files that differ only in their extension keep backups of their own.
std::string backupFileName(const std::string& fileName);

// Copies an existing file to its backup name (written as a saved file is, over an old backup).
// False when there was no file or the copy could not be written; saving goes on either way.
bool makeBackupCopy(const std::string& fileName);

// The file a save writes: the target of a symbolic link, so the link stays a link.
std::string saveTarget(const std::string& fileName);

} // namespace editorfiles
