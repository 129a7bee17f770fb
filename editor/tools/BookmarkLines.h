#pragma once
// Bookmarks live in the source as comment lines "//BOOKMARK:" followed by the name. A line's
// bookmark is the text after its first marker, trailing blanks left out; a name is found only
// where it follows the marker exactly ('1' never finds the line of '10').
#include "editor/helpers/SharedLines.h"
#include "editor/control/TxEditor.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace edtools {

inline constexpr std::u32string_view BookmarkMarker = U"//BOOKMARK:";

// The bookmark name of a line, or nothing when the line holds no marker.
std::optional<std::u32string> BookmarkName(std::u32string_view line);

// The names of all bookmark lines, in the order of the text.
std::vector<std::u32string> BookmarkNames(const SharedLines& lines);

// The index of the first line whose bookmark is exactly that name; -1 when none is.
int32_t FindBookmark(const SharedLines& lines, std::u32string_view name);

// Inserts the bookmark line before `line` (lines below the text are appended first).
void AddBookmark(TxEditor& editor, int32_t line, std::u32string_view name);

// Removes the bookmark of that name: a line that holds only the marker goes, otherwise only
// the marker and name are taken off the line, never code. False when there is no such line.
bool RemoveBookmark(TxEditor& editor, std::u32string_view name);

} // namespace edtools
