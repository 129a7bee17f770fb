#pragma once
// Colours one line by the keyword table: words are cut at blanks, tabs and line feeds only,
// so punctuation belongs to its word ("if(" is no keyword). A word that equals a keyword
// (case-sensitive) gets that keyword's colour, separators the table's blank colour, the rest
// the default colour.
#include "editor/keywords/TKeywordTable.h"

#include <cstdint>
#include <string_view>

// Fills colors[0 .. line.size()-1]; the positions after that keep what they held.
void ColorizeLine(std::u32string_view line, const TKeywordTable& table, int32_t colorDefault, int32_t* colors);

// The entry number of the keyword equal to word, or 0.
int32_t FindKeyword(std::u32string_view word, const TKeywordTable& table);
