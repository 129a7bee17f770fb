/*
 * Decodes a whole clip into memory when it is opened, then lets a timer move an index through the
 * images while painting draws the one it points at. The timer runs only in Playing; each way out
 * of that mode stops it. Stopping keeps the index, so playing again goes on from there unless the
 * clip had run out.
 */
#include "platform/qt/AnimationPlayer.h"

#include <QImageReader>
#include <QPainter>

namespace platform {

namespace {

std::vector<QImage> readFrames(const QString& fileName)
{
    QImageReader reader(fileName);
    reader.setDecideFormatFromContent(true);
    std::vector<QImage> images;
    while (reader.canRead()) {
        QImage image = reader.read();
        if (image.isNull())
            break;
        images.push_back(std::move(image));
        if (!reader.supportsAnimation())
            break;
    }
    // Several frames are already a clip and none is a failure; only a single picture can be a
    // strip.
    if (images.size() != 1)
        return images;

    // One picture: a strip of square frames when its width is a multiple of its height.
    const QImage strip = images.front();
    const int side = strip.height();
    // The zero test must come first, as it guards the remainder. A 320x40 picture gives 8 frames;
    // 100x40 stays one picture.
    if (side == 0 || strip.width() % side != 0)
        return images;
    std::vector<QImage> frames;
    for (int x = 0; x < strip.width(); x += side)
        frames.push_back(strip.copy(x, 0, side, side));
    return frames;
}

} // namespace

AnimationPlayer::AnimationPlayer(QWidget* parent) : QWidget(parent)
{
    timer_.setInterval(80);
    connect(&timer_, &QTimer::timeout, this, &AnimationPlayer::tick);
}

bool AnimationPlayer::open(const QString& fileName)
{
    close();
    frames_ = readFrames(fileName);
    if (frames_.empty())
        return false;
    mode_ = Mode::Stopped;
    update();
    return true;
}

void AnimationPlayer::close()
{
    timer_.stop();
    frames_.clear();
    current_ = 0;
    finished_ = false;
    mode_ = Mode::NotOpen;
    update();
}

void AnimationPlayer::play()
{
    if (!isOpen())
        return;
    if (finished_) {
        current_ = 0;
        finished_ = false;
        update();
    }
    mode_ = Mode::Playing;
    timer_.start();
}

void AnimationPlayer::pause()
{
    if (mode_ != Mode::Playing)
        return;
    timer_.stop();
    mode_ = Mode::Paused;
}

void AnimationPlayer::stop()
{
    if (!isOpen())
        return;
    timer_.stop();
    mode_ = Mode::Stopped;
}

void AnimationPlayer::tick()
{
    if (mode_ != Mode::Playing)
        return;
    // With 8 frames, index 7 fails this test, so the last frame stays on show.
    if (current_ + 1 < frameCount()) {
        ++current_;
        update();
    } else {
        timer_.stop();
        finished_ = true;
        mode_ = Mode::Stopped;
    }
}

void AnimationPlayer::paintEvent(QPaintEvent*)
{
    if (!isOpen())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage& frame = frames_[static_cast<size_t>(current_)];
    // A 40x40 frame in a 100x60 panel becomes 60x60, drawn at x 20, y 0.
    const QSize size = frame.size().scaled(this->size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    painter.drawImage(target, frame);
}

} // namespace platform
