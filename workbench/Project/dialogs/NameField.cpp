#include "workbench/Project/dialogs/NameField.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>

namespace workbench {

namespace {

bool isNameCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

} // namespace

NameField::NameField(QLineEdit* edit, std::function<void()> onEnter)
    : QObject(edit), edit_(edit), onEnter_(std::move(onEnter))
{
    edit->installEventFilter(this);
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
    // Tab leaves the field as in any dialog.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return false;
    // Keys that type no character (arrows, Home, Delete) move and delete as usual; of the
    // character keys only letters, digits and backspace pass.
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete || key->text().isEmpty())
        return false;
    return !(key->text().size() == 1 && isNameCharacter(key->text()[0]));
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
