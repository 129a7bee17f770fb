#pragma once
// The program tree's own data: the applet assistant's templates in WIZARD, the object catalogue,
// templates and examples in DATA. The file commands never write a file there: a user's applet
// saved over a template would change what the assistant makes from then on. A folder is compared
// by what it is (device and inode of it and of each folder above it), not by how its path is
// spelled, so no link, bind mount or other second path to DATA or WIZARD slips through.
#include <string>

namespace workbench {

// True when the directory open at the descriptor is the program's WIZARD or DATA directory or
// lies below one of them (walked up through "..", as the file system sees it).
bool IsProgramDataFolder(int directoryFd);

// True for a file in the program's WIZARD or DATA directory or below them: judged by the
// deepest folder of the path that exists, and, when the path is a link, by where it leads.
bool IsProgramDataFile(const std::string& file);

} // namespace workbench
