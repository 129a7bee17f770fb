#pragma once
// The records as the key=value entries of their settings sections, in the order they are written.
#include "editor/settings/Init.h"

#include <string>
#include <utility>
#include <vector>

namespace Init {

using Entry = std::pair<std::string, std::string>;

std::vector<Entry> EntriesOf(const TDirectories& dirs);            // DIRS
std::vector<Entry> EntriesOf(const TGeneralOption& options);       // GENERAL
std::vector<Entry> EntriesOf(const TCompilerOptionsRec& options);  // COMPILER
std::vector<Entry> EntriesOf(const TEditorFont& font);               // FONT

} // namespace Init
