#pragma once
// The name fields of the new-project and new-file dialogs: only ASCII letters, digits and
// backspace can be typed (Enter runs the dialog's OK when it has one; every other character
// key is dropped), and a name never starts with a digit.
#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;

namespace workbench {

class NameField : public QObject {
    Q_OBJECT
public:
    // onEnter: what Enter runs before it is dropped; empty for nothing.
    NameField(QLineEdit* edit, std::function<void()> onEnter);

    // "2Demo" -> "Demo".
    static QString WithoutLeadingDigits(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_;
    std::function<void()> onEnter_;
};

// Puts a dialog in the middle of the screen it would appear on.
void CentreOnScreen(QWidget* dialog);

} // namespace workbench
