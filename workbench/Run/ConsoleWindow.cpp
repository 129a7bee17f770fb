#include "workbench/Run/ConsoleWindow.h"

#include "notices/Notices.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

namespace run {

ConsoleWindow::ConsoleWindow(const std::string& caption, workbench::ProcessWatch& watch) : session_(watch)
{
    setObjectName(QStringLiteral("ConsoleWindow"));
    setWindowTitle(QString::fromStdString(caption));
    setAttribute(Qt::WA_DeleteOnClose);
    const QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    Output = new QPlainTextEdit(this);
    Output->setReadOnly(true);
    Output->setFont(font);
    Output->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Output->setFocusPolicy(Qt::ClickFocus);
    // The text is shown, never undone: an undo history would keep every line ever shown.
    Output->setUndoRedoEnabled(false);
    Input = new QLineEdit(this);
    Input->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(Output, 1);
    layout->addWidget(Input);

    // A tab goes to the next eighth column, as in a terminal: stack traces ("\tat ...") and
    // tabulated output line up as their programs expect.
    Output->setTabStopDistance(kTabColumns * QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')));

    const QFontMetrics metrics(font);
    const int frame = 2 * Output->frameWidth() + 2 * static_cast<int>(Output->document()->documentMargin());
    const int width = kColumns * metrics.horizontalAdvance(QLatin1Char('M')) + frame +
                      Output->verticalScrollBar()->sizeHint().width() + 4;
    const int height = kRows * metrics.lineSpacing() + frame + Input->sizeHint().height() + 6;
    setGeometry(kLeft, kTop, width, height);

    connect(Input, &QLineEdit::returnPressed, this, &ConsoleWindow::SendInput);
    Input->installEventFilter(this);
    connect(&session_, &ConsoleSession::OutputArrived, this, &ConsoleWindow::ShowOutput);
    connect(&session_, &ConsoleSession::Ended, this, &ConsoleWindow::ShowEnd);
    Input->setFocus();
}

ConsoleWindow::~ConsoleWindow()
{
    // The session goes with the window and ends the program; the window hears nothing more.
    session_.disconnect(this);
}

void ConsoleWindow::SendInput()
{
    const QString line = Input->text();
    if (!session_.SendLine(line))
        return;
    Input->clear();
    // What was typed stays in sight, as a terminal echoes it.
    ShowOutput(line + '\n');
}

void ConsoleWindow::EndInput()
{
    const QString typed = Input->text();
    if (!session_.EndInput(typed))
        return;
    Input->clear();
    Input->setEnabled(false);
    ShowOutput(typed);
}

bool ConsoleWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Ctrl+D is the line edit's own delete key; here it ends the input, as a terminal's does.
    if (watched == Input && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_D && key->modifiers() == Qt::ControlModifier) {
            event->accept();
            if (event->type() == QEvent::KeyPress)
                EndInput();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ConsoleWindow::ShowOutput(const QString& text)
{
    QTextDocument& document = *Output->document();
    QTextCursor end(&document);
    end.movePosition(QTextCursor::End);
    end.insertText(shown_.Append(text));
    // The document mirrors the scroll-back: its first lines go as the scroll-back's do, below
    // the line that says so.
    if (const qsizetype dropped = shown_.TakeDroppedLines()) {
        if (!droppedLineShown_) {
            QTextCursor(&document).insertText(
                QStringLiteral("[%1]\n").arg(QString::fromStdString(notices::messageText(notices::ER_M_CONSOLELINESDROPPED))));
            droppedLineShown_ = true;
        }
        QTextCursor first(document.findBlockByNumber(1));
        first.setPosition(document.findBlockByNumber(1 + static_cast<int>(dropped)).position(), QTextCursor::KeepAnchor);
        first.removeSelectedText();
    }
    Output->setTextCursor(end);
    Output->ensureCursorVisible();
}

void ConsoleWindow::ShowEnd(int exitCode)
{
    ShowOutput(QStringLiteral("%1[%2 %3.]\n")
                   .arg(shown_.LineOpen() ? QStringLiteral("\n") : QString(),
                        QString::fromStdString(notices::messageText(notices::ER_M_PROGRAMENDED)),
                        QString::number(exitCode)));
    Input->setEnabled(false);
}

} // namespace run
