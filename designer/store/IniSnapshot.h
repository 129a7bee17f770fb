#pragma once
// The INI files of the designer as they stand on disk, read once per change: a file is read
// again whenever its identity, size or times differ from the last reading. Every writer of these
// files replaces them whole (a new file renamed over the old one), so a reading is never stale.
#include "platform/IniFile.h"

#include <memory>
#include <string>

namespace design {

// The file's current content; a missing file reads as empty.
std::shared_ptr<const platform::IniFile> ReadIni(const std::string& path);

} // namespace design
