/*
 * Shows javac's text in an editor control that fills a top-level window, and passes clicks and
 * visibility changes on through callbacks. The callbacks are tested at each use, so they may stay
 * empty or be set after construction. Showing the window also raises and activates it, and its
 * show event refreshes the pane's font.
 */
#include "workbench/Build/CompilerOutputWindow.h"

#include "editor/control/qt/TxEditorWidget.h"
#include "editor/pages/PageControl.h"
#include "editor/settings/Init.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace build {

CompilerOutputWindow::CompilerOutputWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("Projects");
    setWindowTitle("JAVAC Compiler output");
    resize(597, 142);
    OutputEditor = new TxEditorWidget(this);
    OutputEditor->setObjectName("OutputEditor");
    OutputEditor->Color = 0xFFFFFF;
    OutputEditor->SetShowLineNumbers(false);
    OutputEditor->CreateBakFiles = false;
    OutputEditor->OnMouseUp = [this](TxEditor&, TMouseButton, TShiftState, int32_t, int32_t line) {
        if (OnLineClicked)
            OnLineClicked(line);
    };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(OutputEditor);
    // Places the window at the lower left with 50 pixels left below it: a screen height of 768,
    // also used when there is no screen, gives y = 768 - 142 - 50 = 576.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenHeight = screen ? screen->geometry().height() : 768;
    move(10, screenHeight - height() - 50);
}

TxEditor& CompilerOutputWindow::Pane()
{
    return *OutputEditor;
}

void CompilerOutputWindow::ShowOutput()
{
    show();
    raise();
    activateWindow();
}

void CompilerOutputWindow::HideOutput()
{
    hide();
}

bool CompilerOutputWindow::OutputVisible() const
{
    return isVisible();
}

void CompilerOutputWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The font is read from the settings at each show, so one changed while the window was hidden
    // applies when it comes back.
    OutputEditor->ApplyFont(EditorFontOf(Init::GetFont()));
    OutputEditor->show();
    if (OnShownChanged)
        OnShownChanged(true);
}

void CompilerOutputWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (OnShownChanged)
        OnShownChanged(false);
}

bool CompilerOutputWindow::event(QEvent* event)
{
    // Breakpoints have no place in the output.
    if (event->type() == QEvent::WindowActivate)
        OutputEditor->SetMarks2enabled(false);
    return QWidget::event(event);
}

} // namespace build
