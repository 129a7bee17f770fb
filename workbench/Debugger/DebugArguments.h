#pragma once
// The texts a debug start hands the server: the interpreter arguments in the Java launcher's
// argument-file syntax (blanks separate arguments; an argument with anything but plain
// characters is double-quoted with backslash escapes).
#include <string>
#include <vector>

namespace workbench {

// One argument in the syntax.
std::string quoteArgument(const std::string& argument);

// The arguments as one text in the syntax.
std::string argumentText(const std::vector<std::string>& arguments);

// The text for the block's interpreter-arguments field (254 bytes): the argument text itself, or,
// when it does not fit, "@" and the quoted path of an argument file written into directory
// (private, replaced atomically), which the server reads instead. Throws platform::FileError.
std::string interpreterArgumentsField(const std::vector<std::string>& arguments, const std::string& directory);

} // namespace workbench
