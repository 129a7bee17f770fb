#pragma once
// The editor page's text search: the first occurrence of the text in each line, line by line.
#include "editor/helpers/SharedLines.h"
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pages {

struct SearchHit {
    int32_t Line = 0;
    int32_t Column = 0;   // first character of the hit, counted from 0
    int32_t Length = 0;   // characters of the hit
};

// The leftmost occurrence of needle in the text at or after column `from`. Without matchCase,
// ASCII letters compare without case (other characters as they are). An empty needle finds
// nothing.
std::optional<size_t> findInLine(std::u32string_view text, std::u32string_view needle, bool matchCase, size_t from = 0);

// Searches the lines from firstLine on (its first line from firstColumn) for the leftmost
// occurrence of needle in a line.
std::optional<SearchHit> findInLines(const SharedLines& lines, const std::u32string& needle,
                                     bool matchCase, int32_t firstLine, int32_t firstColumn = 0);

} // namespace pages
