#pragma once
// The name fields of the new-project and new-file dialogs: of the typed characters only ASCII
// letters and digits go in (Enter runs the dialog's OK when it has one), pasted or dropped text
// keeps only those, and a name never starts with a digit. Keys that type no character (Ctrl+A,
// copy, cut, paste, undo, the arrows) work as in any line edit.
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
// The keyboard goes into the field with its text selected, as Tab into it does: what the user
// types replaces a prefilled text.
void GiveKeyboard(QLineEdit* field);

} // namespace workbench
