#pragma once
// How a read of a file the user opens fails: a FileError (Read) naming the file and the reason
// (an errno value, or FileError::ChangedWhileOpening), with its English text.
#include <string>

namespace platform {

[[noreturn]] void failRead(const std::string& path, int reason = 0);

} // namespace platform
