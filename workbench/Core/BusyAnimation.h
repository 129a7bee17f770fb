#pragma once
// The 50 ms animation timer: the clip loops while the workbench is busy and stands still
// within one tick after the busy flag is cleared.
#include "workbench/Core/AnimationPlayer.h"

namespace workbench {

class BusyAnimation {
public:
    static constexpr int kTimerInterval = 50;   // ms
    static constexpr int kPanelSize = 69;       // the animation panel is 69 x 69 pixels
    static constexpr const char* kFileName = "DATA/wheelanim.avi";

    static void tick(AnimationPlayer& player, bool busy);
};

} // namespace workbench
