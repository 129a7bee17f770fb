#pragma once
// Replacing text in an editor control, through its line edits: the next occurrence from the
// caret, the selected occurrence, and every occurrence. Occurrences never span lines; without
// matching case, ASCII letters compare without case, as the search does.
#include "editor/control/TxEditor.h"
#include "editor/pages/TextSearch.h"

#include <cstdint>
#include <optional>
#include <string>

namespace edtools {

struct ReplaceRequest {
    std::u32string Find;
    std::u32string Replacement;
    bool MatchCase = false;
};

// True when the control's selection is exactly one occurrence of the text.
bool SelectionIsOccurrence(const TxEditor& editor, const ReplaceRequest& request);

// The next occurrence from the caret on (past a selected occurrence), selected; nothing when
// there is none further down.
std::optional<pages::SearchHit> SelectNextOccurrence(TxEditor& editor, const ReplaceRequest& request);

// Replaces the selected occurrence and leaves the caret behind the replacement; false when the
// selection is no occurrence.
bool ReplaceSelectedOccurrence(TxEditor& editor, const ReplaceRequest& request);

// Replaces every occurrence, left to right and line by line (a replacement is not searched
// again). Returns how many were replaced.
int32_t ReplaceAll(TxEditor& editor, const ReplaceRequest& request);

} // namespace edtools
