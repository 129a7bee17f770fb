#pragma once
// Just enough of Java's lexical structure to tell a code brace from one inside a comment, a
// string or character literal, or a text block: a line is scanned from the state the line
// before left, and the state at its end carries over to the next.
#include <cstddef>
#include <string_view>
#include <vector>

namespace edtools {

enum class LexState { Code, BlockComment, TextBlock };

struct LineBraces {
    std::vector<size_t> Braces; // positions of the '{' and '}' that are code, in order
    LexState End = LexState::Code;
};

LineBraces ScanBraces(std::u32string_view line, LexState start);

} // namespace edtools
