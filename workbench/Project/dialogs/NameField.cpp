#include "workbench/Project/dialogs/NameField.h"

#include "platform/qt/JudgedText.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>

namespace workbench {

namespace {

bool isNameCharacter(char32_t c)
{
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

} // namespace

NameField::NameField(QLineEdit* edit, std::function<void()> onEnter)
    : QObject(edit), edit_(edit), onEnter_(std::move(onEnter))
{
    edit->installEventFilter(this);
    new platform::JudgedText(edit, isNameCharacter);
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString kept = WithoutLeadingDigits(text);
        if (kept != text)
            edit_->setText(kept);
    });
}

QString NameField::WithoutLeadingDigits(const QString& text)
{
    qsizetype first = 0;
    while (first < text.size() && text[first].isDigit() && text[first].unicode() < 128)
        ++first;
    return text.mid(first);
}

bool NameField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != edit_ || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (onEnter_)
            onEnter_();
        return true;
    }
    // Keys that type no character (Tab, Backspace, the arrows, Ctrl+A) work as usual; of the
    // typed characters only letters and digits go in.
    const char32_t typed = platform::typedCharacter(*key);
    return typed != 0 && !isNameCharacter(typed);
}

void GiveKeyboard(QLineEdit* field)
{
    field->setFocus(Qt::TabFocusReason);
    // Focus given before the dialog is active comes with the window's activation, which selects
    // nothing.
    field->selectAll();
}

void CentreOnScreen(QWidget* dialog)
{
    const QScreen* screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = dialog->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    dialog->move(frame.topLeft());
}

} // namespace workbench
