/*
 * Adapts the platform's animation player to the workbench's interface, passing calls on and
 * translating the mode between the two enums.
 */
#include "workbench/Main/PanelAnimationPlayer.h"

#include "platform/qt/AnimationPlayer.h"

namespace workbench {

PanelAnimationPlayer::PanelAnimationPlayer(QWidget* panel) : player_(new platform::AnimationPlayer(panel))
{
    player_->setObjectName(QStringLiteral("MediaPlayer1"));
    // The panel's size is read once, here; a later resize is not followed by this class.
    player_->setGeometry(0, 0, panel->width(), panel->height());
    player_->show();
}

bool PanelAnimationPlayer::open(const std::string& fileName)
{
    return player_->open(QString::fromStdString(fileName));
}

AnimationPlayer::Mode PanelAnimationPlayer::mode() const
{
    switch (player_->mode()) {
    case platform::AnimationPlayer::Mode::Stopped: return Mode::Stopped;
    case platform::AnimationPlayer::Mode::Playing: return Mode::Playing;
    case platform::AnimationPlayer::Mode::Paused: return Mode::Paused;
    // Leaves the switch for the return below, which also answers for a value outside the four.
    case platform::AnimationPlayer::Mode::NotOpen: break;
    }
    return Mode::NotOpen;
}

void PanelAnimationPlayer::play()
{
    player_->play();
}

void PanelAnimationPlayer::pause()
{
    player_->pause();
}

} // namespace workbench
