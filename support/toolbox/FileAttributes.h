#pragma once
// File existence, Windows-style attribute bits and directory creation over the Linux file system.
//   faDirectory: a directory
//   faReadOnly:  the owner has no write permission
//   faHidden:    the name starts with '.'
//   faArchive:   a regular file
#include <cstdint>
#include <string>

namespace toolbox {

inline constexpr int32_t faReadOnly = 0x01;
inline constexpr int32_t faHidden = 0x02;
inline constexpr int32_t faDirectory = 0x10;
inline constexpr int32_t faArchive = 0x20;

// True when the path names something that is not a directory. A path with '*' or '?' in its
// name is tested by its first match in name order.
bool fileExists(const std::string& path);

// The attribute bits of the path; -1 when it does not exist.
int32_t fileGetAttr(const std::string& path);

// Applies faReadOnly: set removes every write permission, clear gives the owner write permission.
// The other bits cannot be set on Linux and are ignored; failures are silent.
void fileSetAttr(const std::string& path, int32_t attr);

// Creates one directory level (the parent must exist); false when that fails.
bool createDir(const std::string& path);

} // namespace toolbox
