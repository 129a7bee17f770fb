#pragma once
// The rule of the shrinking tool windows: while the mouse is elsewhere a window becomes a strip
// 180 wide and 30 high; when the mouse comes back over it, it gets its height back (the width
// stays 180). A window that keeps its size (the object inspector) gets back the size it was
// given, height and width, whatever it had when it shrank.
#include <cstdint>
#include <optional>

namespace edtools {

struct ToolRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    bool operator==(const ToolRect&) const = default;
};

struct ScreenPoint {
    int32_t X = 0;
    int32_t Y = 0;
};

class ShrinkRule {
public:
    static constexpr int32_t StripWidth = 180;
    static constexpr int32_t StripHeight = 30;

    // One tick of the window's timer: the window's outer rectangle after it. Without a mouse
    // position the tick is skipped. A point on the border counts as inside.
    ToolRect Tick(const ToolRect& window, std::optional<ScreenPoint> mouse, bool shrinkAllowed);
    // Becomes a strip at once (when allowed and not one yet).
    ToolRect Shrink(const ToolRect& window, bool shrinkAllowed);
    // Counts as not shrunk, the window as it is.
    void Forget() { shrunk_ = false; }
    // The size growing gives back from now on (outer width and height).
    void KeepSize(int32_t width, int32_t height);

    bool Shrunk() const { return shrunk_; }
    int32_t SavedHeight() const { return savedHeight_; }

private:
    bool shrunk_ = false;
    bool keepsSize_ = false;
    int32_t savedHeight_ = 0;
    int32_t savedWidth_ = 0;
};

} // namespace edtools
