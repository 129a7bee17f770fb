// Draws the busy animation: a turning wheel, one 69 x 69 frame per step, side by side in one
// PNG strip. Usage: meridole_wheel_animation <output file>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>

namespace {

constexpr int FrameSide = 69;
constexpr int FrameCount = 12;
// Six spokes look alike after every 60 degrees while the twelve frames step by 30, so frames 0 and
// 2 differ only in the coloured spoke.
constexpr int Spokes = 6;

void drawWheel(QPainter& painter, double turnDegrees)
{
    const QPointF centre(FrameSide / 2.0, FrameSide / 2.0);
    // The rim has radius 30.5, and half of its 5 wide pen takes it to 33. That stays inside the
    // half frame of 34.5, so the clip cuts nothing off.
    const double rim = FrameSide / 2.0 - 4;
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setPen(QPen(QColor(40, 60, 120), 5));
    painter.setBrush(QColor(225, 232, 245));
    painter.drawEllipse(centre, rim, rim);

    painter.setPen(QPen(QColor(70, 90, 160), 3, Qt::SolidLine, Qt::RoundCap));
    for (int spoke = 0; spoke < Spokes; ++spoke) {
        const double angle = (turnDegrees + spoke * 360.0 / Spokes) * M_PI / 180.0;
        painter.drawLine(centre, centre + QPointF(std::cos(angle), std::sin(angle)) * (rim - 3));
    }
    // One coloured spoke shows the turning even where the spokes repeat.
    const double marked = turnDegrees * M_PI / 180.0;
    painter.setPen(QPen(QColor(210, 60, 40), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, centre + QPointF(std::cos(marked), std::sin(marked)) * (rim - 3));

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 60, 120));
    // The hub comes last so that it covers the point where the spokes meet.
    painter.drawEllipse(centre, 6, 6);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
        return 2;
    }
    QImage strip(FrameSide * FrameCount, FrameSide, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, and the wheel leaves the frame corners unpainted.
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    for (int frame = 0; frame < FrameCount; ++frame) {
        // Without save and restore the shifts would add up: frame 2 would start at x 207 instead
        // of 138.
        painter.save();
        painter.translate(frame * FrameSide, 0);
        painter.setClipRect(0, 0, FrameSide, FrameSide);
        // The last frame stands at 330 degrees, so going back to frame 0 is one more step of 30.
        drawWheel(painter, frame * 360.0 / FrameCount);
        painter.restore();
    }
    painter.end();
    if (!strip.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
