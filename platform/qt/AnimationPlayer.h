#pragma once
// The busy animation's player: shows the frames of an animation file in its own panel.
// The file is a strip of square frames side by side (PNG) or an image format with several
// frames; its content decides the format, not its name. A file that is missing or holds no
// frame leaves the player closed and the panel empty.
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace platform {

class AnimationPlayer : public QWidget {
    Q_OBJECT
public:
    enum class Mode { NotOpen, Stopped, Playing, Paused };

    explicit AnimationPlayer(QWidget* parent = nullptr);

    bool open(const QString& fileName);
    void close();
    bool isOpen() const { return mode_ != Mode::NotOpen; }

    // Plays on from the current frame; a clip that has run to its end starts again.
    void play();
    void pause();
    void stop();
    // Advances one frame while playing (the player's own timer calls it); after the last
    // frame the clip has run to its end and the mode is Stopped.
    void tick();

    Mode mode() const { return mode_; }
    int frameCount() const { return static_cast<int>(frames_.size()); }
    int currentFrame() const { return current_; }
    void setFrameInterval(int milliseconds) { timer_.setInterval(milliseconds); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<QImage> frames_;
    int current_ = 0;
    bool finished_ = false;
    Mode mode_ = Mode::NotOpen;
    QTimer timer_;
};

} // namespace platform
