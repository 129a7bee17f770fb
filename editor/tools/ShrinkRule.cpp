#include "editor/tools/ShrinkRule.h"

namespace edtools {

ToolRect ShrinkRule::Tick(const ToolRect& window, std::optional<ScreenPoint> mouse, bool shrinkAllowed)
{
    ToolRect result = window;
    if (!mouse)
        return result;
    const bool inside = mouse->X >= window.Left && mouse->X <= window.Left + window.Width && mouse->Y >= window.Top
                        && mouse->Y <= window.Top + window.Height;
    if (inside) {
        if (shrunk_) {
            result.Height = savedHeight_;
            shrunk_ = false;
        }
    } else if (!shrunk_ && shrinkAllowed) {
        savedHeight_ = window.Height;
        result.Height = StripHeight;
        result.Width = StripWidth;
        shrunk_ = true;
    }
    return result;
}

} // namespace edtools
