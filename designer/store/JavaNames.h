#pragma once
// Names that reach the designer's commands, generated code and file names. Names from a project
// file are outside input: only Java identifiers are used as object and form names.
#include <string_view>

namespace design {

// A Java identifier (letters of any script, digits, '_' and '$'; not starting with a digit),
// not a keyword or literal.
bool IsJavaIdentifier(std::string_view utf8);

// Identifiers joined by single dots (a class name with its package: sun.demo.JellyBean).
bool IsQualifiedName(std::string_view utf8);

} // namespace design
