#pragma once
// A Ctrl key as the X keyboard gives it: with the control character as its text (Ctrl+A "\x01",
// Ctrl+V "\x16"), where QTest would give the letter.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace testing_support {

inline void controlKey(QWidget* widget, Qt::Key letter)
{
    const QString text(QChar(static_cast<char16_t>(letter - Qt::Key_A + 1)));
    QKeyEvent press(QEvent::KeyPress, letter, Qt::ControlModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, letter, Qt::ControlModifier, text);
    QApplication::sendEvent(widget, &release);
}

} // namespace testing_support
