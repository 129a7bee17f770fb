#pragma once
// One button of the window bar: it stands for a tool window (or, without one, for the visual
// designer's window) and brings it to the front when clicked.
#include <QPointer>
#include <QPushButton>

namespace workbench {

class TWindowBar;

class TTaskbutton : public QPushButton {
    Q_OBJECT
public:
    TTaskbutton(TWindowBar* bar, QWidget* window, const QString& caption);

    QWidget* Window() const { return window_; }
    bool belongsTo(const QWidget* window) const { return hasWindow_ && window_ == window; }

    void ButtonClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    TWindowBar* bar_;
    QPointer<QWidget> window_;
    bool hasWindow_;
};

} // namespace workbench
