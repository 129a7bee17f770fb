#pragma once
// The INI files of the designer as they stand on disk, parsed once per content: every call reads
// the file, and parses it again only when its bytes differ from the last reading.
#include "platform/IniFile.h"

#include <memory>
#include <string>

namespace design {

// The file's current content; a missing file reads as empty.
std::shared_ptr<const platform::IniFile> ReadIni(const std::string& path);

} // namespace design
