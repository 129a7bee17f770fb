#pragma once
// A strip in which the scroller's text runs from right to left, as the applet will show it.
#include <QString>
#include <QTimer>
#include <QWidget>

namespace tovrine {

class TickerPreview : public QWidget {
    Q_OBJECT
public:
    explicit TickerPreview(QWidget* parent = nullptr);

    void setText(const QString& text);
    void setStep(int pixels) { step_ = pixels; }
    void setDelay(int milliseconds) { timer_.setInterval(milliseconds); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    int step_ = 2;
    int position_ = 0;
    QTimer timer_;
};

} // namespace tovrine
