#pragma once
// The pictures on the main window's speed buttons, drawn rather than loaded.
#include <QIcon>
#include <string_view>

namespace workbench::SpeedButtonGlyphs {

// The picture for a glyph name of the speed-button table; an unknown name gives a null icon.
QIcon icon(std::string_view glyph);

} // namespace workbench::SpeedButtonGlyphs
