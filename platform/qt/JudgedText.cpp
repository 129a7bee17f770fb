#include "platform/qt/JudgedText.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

namespace platform {

char32_t typedCharacter(const QKeyEvent& event)
{
    const QList<uint> characters = event.text().toUcs4();
    if (characters.isEmpty() || !QChar::isPrint(static_cast<char32_t>(characters.first())))
        return 0;
    // AltGr is Ctrl with Alt on some systems; Ctrl alone types nothing.
    if ((event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier)
        return 0;
    return static_cast<char32_t>(characters.first());
}

JudgedText::JudgedText(QLineEdit* edit, Judge judge) : QObject(edit), edit_(edit), judge_(std::move(judge))
{
    edit->installEventFilter(this);
}

QString JudgedText::Judged(const QString& text) const
{
    QString kept;
    for (const char32_t c : text.toUcs4())
        if (judge_(c))
            kept += QString::fromUcs4(&c, 1);
    return kept;
}

void JudgedText::Insert(const QString& text)
{
    // As the line edit's own paste: one step of undo of its own, not one with the typing before.
    // A move of the cursor ends that typing.
    if (!edit_->hasSelectedText() && !edit_->text().isEmpty()) {
        const int at = edit_->cursorPosition();
        edit_->setCursorPosition(at > 0 ? at - 1 : at + 1);
        edit_->setCursorPosition(at);
    }
    edit_->insert(text);
}

bool JudgedText::ContextMenu(const QPoint& globalPosition)
{
    QMenu* menu = edit_->createStandardContextMenu();
    if (!menu)
        return false;
    // The menu's Paste is the action that pastes into the edit: it pastes the judged text instead.
    for (QAction* action : menu->actions()) {
        const bool paste = QObject::disconnect(action, SIGNAL(triggered()), edit_, SLOT(paste())) ||
                           QObject::disconnect(action, &QAction::triggered, edit_, &QLineEdit::paste);
        if (paste)
            connect(action, &QAction::triggered, this,
                    [this] { Insert(Judged(QGuiApplication::clipboard()->text(QClipboard::Clipboard))); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPosition);
    return true;
}

bool JudgedText::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != edit_ || edit_->isReadOnly())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
            Insert(Judged(QGuiApplication::clipboard()->text(QClipboard::Clipboard)));
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        // The middle button pastes the selection where the press put the cursor.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection()) {
            edit_->deselect();
            Insert(Judged(QGuiApplication::clipboard()->text(QClipboard::Selection)));
            return true;
        }
        break;
    case QEvent::ContextMenu:
        if (edit_->contextMenuPolicy() == Qt::DefaultContextMenu)
            return ContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        break;
    case QEvent::Drop: {
        // The line edit drops the judged text where it would have dropped the text.
        auto* drop = static_cast<QDropEvent*>(event);
        const QString text = drop->mimeData()->text();
        const QString judged = Judged(text);
        if (!drop->mimeData()->hasText() || judged == text)
            break;
        QMimeData data;
        data.setText(judged);
        QDropEvent judgedDrop(drop->position(), drop->possibleActions(), &data, drop->buttons(), drop->modifiers());
        judgedDrop.setDropAction(drop->dropAction());
        QCoreApplication::sendEvent(edit_, &judgedDrop);
        drop->setDropAction(judgedDrop.dropAction());
        drop->setAccepted(judgedDrop.isAccepted());
        return true;
    }
    case QEvent::InputMethod: {
        auto* input = static_cast<QInputMethodEvent*>(event);
        if (const QString judged = Judged(input->commitString()); judged != input->commitString())
            input->setCommitString(judged, input->replacementStart(), input->replacementLength());
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
