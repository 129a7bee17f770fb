#pragma once
// Line edits that take only some characters (a name takes letters and digits): each character
// is judged as it is typed, and text that comes in any other way goes in as if it had been typed
// key by key, with every character the judge refuses left out. That is text pasted with the
// keyboard, from the context menu or with the middle button, text dropped from elsewhere, and
// text composed by an input method. Keys that type no character (select all, copy, cut, paste,
// undo, the arrows) work as in any line edit.
#include <QObject>
#include <QString>

#include <functional>

class QKeyEvent;
class QLineEdit;

namespace platform {

// The character a key types; 0 for a key that types none: no text, a control character (Ctrl+A
// gives "\x01", Enter "\r"), or a character held with Ctrl.
char32_t typedCharacter(const QKeyEvent& event);

class JudgedText : public QObject {
    Q_OBJECT
public:
    using Judge = std::function<bool(char32_t)>;

    // Judges what comes into the edit other than by a key; typed keys stay with the edit's own
    // handler. The edit owns this.
    JudgedText(QLineEdit* edit, Judge judge);

    // The text with every character the judge refuses left out.
    QString Judged(const QString& text) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // At the cursor, in place of the selection, as one step of undo.
    void Insert(const QString& text);
    bool ContextMenu(const QPoint& globalPosition);

    QLineEdit* edit_;
    Judge judge_;
};

} // namespace platform
