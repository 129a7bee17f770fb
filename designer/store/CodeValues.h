#pragma once
// Property values that the code templates put into a form's source as code, not as the text of
// a string: numbers, booleans, colours, fonts, alignments, font styles and handler names. Each
// type has its form; a value in any other form would change what the code says, so it never
// becomes code.
#include <string_view>

namespace design {

// A type whose values stand in the code as code: "int", "boolean", "java.awt.Color",
// "java.awt.Font", "Alignment", "Fontstyle", "Event".
bool IsCodeType(std::string_view type);

// True when the value is in its type's form, or empty (not set), or of a type whose values are
// texts: a decimal int literal (no leading zero), true or false, java.awt.Color(r,g,b) with
// parts of 0 to 255, java.awt.Font("name",style,size) with the name a string literal, CENTER,
// LEFT or RIGHT, a sum of Font.PLAIN, Font.BOLD and Font.ITALIC, a Java name.
bool HasCodeForm(std::string_view type, std::string_view value);

// A sum of Font.PLAIN, Font.BOLD and Font.ITALIC (Font.BOLD+Font.ITALIC).
bool IsFontStyle(std::string_view style);

} // namespace design
