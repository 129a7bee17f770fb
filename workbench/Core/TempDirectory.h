#pragma once
// Whether a directory is the workbench's temporary directory, where the compiler's copies of the
// sources are written. Both paths are compared as canonical paths (links resolved, "." and ".."
// taken out, no trailing separator), so no other spelling of the directory slips through.
#include <string>

namespace workbench {

bool IsTempDirectory(const std::string& directory);

} // namespace workbench
