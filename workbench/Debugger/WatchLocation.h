#pragma once
// A stop location as the server reports it, "<source base name>.<method>:<line>" (a class of the
// kit by its full name), turned into the source file and line that the editor shows.
#include <string>

namespace workbench {

// The characters before the first '.' (all of them without one); they leave location together
// with that '.'.
std::string NextNamePart(std::string& location);

// sourceDirectory/<first part>.java; for "java." and "sun." locations
// kitDirectory/SRC/<first>/<second>/<third>.java (three name levels only).
std::string SourceFileName(std::string location, const std::string& sourceDirectory, const std::string& kitDirectory);

// The decimal digits after the first ':' (without one: of the whole text but its last character),
// in order, as a number; 0 without digits. An overlong digit run throws std::out_of_range.
int GetLineNumber(const std::string& location);

} // namespace workbench
