#pragma once
// The find-procedure list: every line that holds "public" (with case, anywhere, also in comments,
// strings or longer words), as the line without its leading blanks followed by " (<index>)".
#include "editor/helpers/SharedLines.h"
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace edtools {

// The entries in the order of the text.
std::vector<std::u32string> ProcedureEntries(const SharedLines& lines);

// The line an entry names: the number after its last '(' (a ')' in between left out); nothing
// when that is not a number.
std::optional<int32_t> ProcedureEntryLine(std::u32string_view entry);

} // namespace edtools
