#pragma once
// The busy animation's player shown in the main window's animation panel.
#include "workbench/Core/AnimationPlayer.h"

class QWidget;

namespace platform {
class AnimationPlayer;
}

namespace workbench {

class PanelAnimationPlayer : public AnimationPlayer {
public:
    // The player fills the panel (its display rectangle is the panel's 69 x 69 pixels).
    explicit PanelAnimationPlayer(QWidget* panel);

    bool open(const std::string& fileName) override;
    Mode mode() const override;
    void play() override;
    void pause() override;

private:
    platform::AnimationPlayer* player_;
};

} // namespace workbench
