#include "workbench/Run/ConsoleWindow.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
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
    Input = new QLineEdit(this);
    Input->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(Output, 1);
    layout->addWidget(Input);

    const QFontMetrics metrics(font);
    const int frame = 2 * Output->frameWidth() + 2 * static_cast<int>(Output->document()->documentMargin());
    const int width = kColumns * metrics.horizontalAdvance(QLatin1Char('M')) + frame +
                      Output->verticalScrollBar()->sizeHint().width() + 4;
    const int height = kRows * metrics.lineSpacing() + frame + Input->sizeHint().height() + 6;
    setGeometry(kLeft, kTop, width, height);

    connect(Input, &QLineEdit::returnPressed, this, &ConsoleWindow::SendInput);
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

void ConsoleWindow::ShowOutput(const QString& text)
{
    QTextCursor end = Output->textCursor();
    end.movePosition(QTextCursor::End);
    end.insertText(text);
    Output->setTextCursor(end);
    Output->ensureCursorVisible();
}

void ConsoleWindow::ShowEnd(int exitCode)
{
    const QString& written = session_.Text();
    const bool lineOpen = !written.isEmpty() && !written.endsWith('\n');
    ShowOutput(QStringLiteral("%1[The program ended with exit code %2.]\n").arg(lineOpen ? "\n" : "").arg(exitCode));
    Input->setEnabled(false);
}

} // namespace run
