/*
 * Collects the preprocessor's log in one read-only text box inside a top-level window. Error
 * passes its text on to Log, so plain lines and errors stand in one sequence in order of arrival,
 * and Lines reads the same box back, with no second store beside it.
 */
#include "workbench/Build/PreProcessorWindow.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

namespace build {

PreProcessorWindow::PreProcessorWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("PreProcessor");
    setWindowTitle("PreProcessor output");
    resize(621, 160);
    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Bevel1 = new QFrame(Panel1);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Out = new QPlainTextEdit(Bevel1);
    Out->setObjectName("Out");
    Out->setReadOnly(true);
    Out->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->addWidget(Panel1);
    auto* panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(4, 4, 4, 4);
    panel->addWidget(Bevel1);
    auto* bevel = new QVBoxLayout(Bevel1);
    bevel->setContentsMargins(4, 4, 4, 4);
    bevel->addWidget(Out);
    // rect() begins at 0,0, so its centre is half the window, (310, 79) at 621 by 160.
    if (const QScreen* screen = this->screen())
        move(screen->geometry().center() - rect().center());
}

void PreProcessorWindow::Clear()
{
    Out->clear();
}

void PreProcessorWindow::Log(const std::string& text)
{
    Out->appendPlainText(QString::fromStdString(text));
}

void PreProcessorWindow::Error(const std::string& text)
{
    Log(text);
    if (isHidden())
        show();
}

void PreProcessorWindow::Toggle()
{
    setVisible(!isVisible());
}

std::vector<std::string> PreProcessorWindow::Lines() const
{
    std::vector<std::string> lines;
    // An empty box gives one empty string, not an empty vector, because split returns at least one
    // part.
    for (const QString& line : Out->toPlainText().split('\n'))
        lines.push_back(line.toStdString());
    return lines;
}

} // namespace build
