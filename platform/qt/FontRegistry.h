#pragma once
// The fonts of the data directory, added to the process's font table at start-up. Needs the
// application object (QGuiApplication) to exist.
#include <string>
#include <vector>

namespace platform {

// The font files of DATA, in the order they are added.
const std::vector<std::string>& dataFontNames();

// Adds a font file for this process; false when it cannot be read as a font.
bool addFontFile(const std::string& path);

// Adds the fonts of DATA in order; one that cannot be added beeps and the next follows.
// Returns how many were added.
int registerDataFonts();

} // namespace platform
