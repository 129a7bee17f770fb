#include "designer/inspector/TIEdit.h"

#include "designer/inspector/InspectorRules.h"
#include "designer/inspector/TIPanel.h"
#include "platform/qt/JudgedText.h"

#include <QKeyEvent>

char32_t TypedKey(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        return U'\r';
    if (event.key() == Qt::Key_Backspace)
        return U'\b';
    return platform::typedCharacter(event);
}

void ShowFocus(QWidget& editor, bool focused)
{
    QPalette palette = editor.palette();
    palette.setColor(QPalette::Base, focused ? QColor(Qt::white) : QColor(0xc8, 0xc8, 0xc8));
    editor.setPalette(palette);
}

TIEdit::TIEdit(TIPanel* row, const std::string& property) : QLineEdit(row), row_(row)
{
    setObjectName(QString::fromStdString(property));
    setGeometry(87, 4, 82, 18);
    setFrame(false);
    // No pasting from a menu, no dropping; a paste with the keyboard or the middle button keeps
    // what the row would take typed.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    new platform::JudgedText(this, [row](char32_t c) { return inspector::TakesCharacter(row->TypeName, c); });
    ShowFocus(*this, false);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        // A value is one line: a pasted line break is a blank at once, as it is stored.
        if (text.contains(u'\n') || text.contains(u'\r')) {
            const int cursor = cursorPosition();
            setText(QString(text).replace(u'\n', u' ').replace(u'\r', u' '));
            setCursorPosition(cursor);
            return;
        }
        row_->TextChanged();
    });
}

void TIEdit::keyPressEvent(QKeyEvent* event)
{
    char32_t key = TypedKey(*event);
    if (key != 0) {
        row_->KeyPress(key);
        if (key == 0) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TIEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    row_->DoubleClick();
}

void TIEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    ShowFocus(*this, true);
    selectAll();
}

void TIEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    ShowFocus(*this, false);
}
