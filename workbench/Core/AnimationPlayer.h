#pragma once
// The player of the busy animation, as the animation timer sees it.
#include <string>

namespace workbench {

class AnimationPlayer {
public:
    enum class Mode { NotOpen, Stopped, Playing, Paused };
    virtual ~AnimationPlayer() = default;
    virtual bool open(const std::string& fileName) = 0;   // false: missing or unplayable
    virtual Mode mode() const = 0;
    virtual void play() = 0;     // a finished clip starts again from its first frame
    virtual void pause() = 0;
};

} // namespace workbench
