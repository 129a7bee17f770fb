#pragma once
// The source re-indenter: every line gets 3 blanks per open brace, and every brace a line of its
// own, indented like the lines of its block. Braces in comments, string and character literals
// and text blocks do not count and split nothing; the lines inside a text block stay as they are.
// It stops at the marker comment that precedes a visual form's generated code.
#include "editor/control/TxEditor.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace edtools {

inline constexpr std::u32string_view GeneratedCodeMarker = U"//Please do not alter this remark! [QNV5.0tds]";

// Level times 3 blanks; empty for level 0 or below.
std::u32string IndentString(int32_t level);

// Re-indents the control's text in place through its line edits (only changed lines are
// rewritten), then refreshes the caret.
void ReindentSource(TxEditor& editor);

} // namespace edtools
