#pragma once
// The program tree's own data: the applet assistant's templates in WIZARD, the object catalogue,
// templates and examples in DATA. The file commands never write a file there: a user's applet
// saved over a template would change what the assistant makes from then on. Paths are compared
// in their canonical form (links resolved), so no other spelling slips through.
#include <string>

namespace workbench {

// True for a file in the program's WIZARD or DATA directory or below them.
bool IsProgramDataFile(const std::string& file);

} // namespace workbench
