#pragma once
// The edit field of an inspector row: keys, double-clicks and changes go to its row; it is
// light grey, and white while it has the focus.
#include <QLineEdit>

#include <string>

class TIPanel;

class TIEdit : public QLineEdit {
    Q_OBJECT
public:
    TIEdit(TIPanel* row, const std::string& property);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TIPanel* row_;
};

// The typed character of a key: Enter '\r', Backspace '\b', else the key's text; 0 for a key
// that types nothing (arrows, Delete, function keys, Ctrl+A and the other Ctrl keys).
char32_t TypedKey(const QKeyEvent& event);
// Light grey while not focused, white while focused.
void ShowFocus(QWidget& editor, bool focused);
