#pragma once
// What the general options dialog makes of its controls when it is confirmed, apart from the
// widgets: the grid steps are digits only and an emptied step keeps its old value; the auto-save
// interval stays within 1 to 240 minutes.
#include "editor/settings/TVars.h"

#include <cstdint>
#include <string_view>

namespace workbench::GeneralOptionsEdit {

// True when every character is a digit 0 to 9 (an empty text too: the field is being edited).
bool IsDigits(std::string_view text);

// The record to apply: the edited one with the rules above, taking the previous grid steps where
// a field was left empty or holds anything but digits.
TGeneralOption Confirmed(const TGeneralOption& previous, TGeneralOption edited);

} // namespace workbench::GeneralOptionsEdit
