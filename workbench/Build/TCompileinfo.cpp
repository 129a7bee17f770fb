#include "workbench/Build/TCompileinfo.h"

#include "platform/TextCodec.h"
#include "workbench/Core/BringToFront.h"
#include "workbench/Core/ModalDialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace build {

namespace {

QLabel* loweredPanel(QWidget* parent, const char* name, const QRect& place, const char* caption)
{
    auto* panel = new QLabel(QString::fromUtf8(caption), parent);
    panel->setObjectName(QString::fromUtf8(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    panel->setGeometry(place);
    return panel;
}

} // namespace

TCompileinfo::TCompileinfo(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("Compileinfo");
    // Only a compile's start gives it the keyboard (see Start); shown or raised otherwise, it
    // leaves the keyboard where the user types.
    SetShowing(Showing::LeavesTheKeyboard);
    setWindowTitle("Compiling in progress...");
    setFixedSize(401, 151);
    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setGeometry(8, 8, 385, 105);
    Panel2 = loweredPanel(Panel1, "Panel2", {8, 8, 369, 25}, "  Project: ---");
    Panel3 = loweredPanel(Panel1, "Panel3", {8, 40, 369, 25}, "  Compiling: ---");
    Panel5 = loweredPanel(Panel1, "Panel5", {8, 72, 233, 25}, "  Size: ---");
    Panel4 = loweredPanel(Panel1, "Panel4", {248, 72, 129, 25}, "  Errors:");
    Button1 = new QPushButton("Cancel", this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(152, 120, 99, 25);
    // Enter while the window has the keyboard: "Cancel" during a run, "OK" after it.
    Button1->setAutoDefault(true);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TCompileinfo::Button1Click);
    // Where the keyboard came from, however the window took it (a compile's start, a click).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (now && now->window() == this && old && old->window() != this)
            keyboardOrigin_ = old;
    });
    Timer1 = new QTimer(this);
    Timer1->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, &TCompileinfo::Timer1Timer);
    Timer1->start();
}

void TCompileinfo::Start()
{
    UserBreak = false;
    Button1->setText("Cancel");
    Finished = false;
    if (workbench::modalDialogBesides(this)) {
        BringToFront(); // the dialog keeps the keyboard and its place on top
        return;
    }
    TakeKeyboard();
}

void TCompileinfo::TakeKeyboard()
{
    // A second compile while the window still has the keyboard keeps the first one's origin.
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        focus = QApplication::activeWindow();
    if (focus && focus->window() != this)
        keyboardOrigin_ = focus;
    SetShowing(Showing::TakesTheKeyboard);
    workbench::bringToFront(this);
    SetShowing(Showing::LeavesTheKeyboard);
    Button1->setFocus();
}

void TCompileinfo::SetShowing(Showing showing)
{
    const bool without = showing == Showing::LeavesTheKeyboard;
    setAttribute(Qt::WA_ShowWithoutActivating, without);
    // Qt hands the attribute to the native window only when it makes it; on X11 that window's
    // property decides whether the window manager may give the shown window the keyboard.
    if (QWindow* native = windowHandle())
        native->setProperty("_q_showWithoutActivating", without);
}

void TCompileinfo::HideWindow()
{
    const bool hadKeyboard = isActiveWindow();
    hide();
    QPointer<QWidget> origin = keyboardOrigin_;
    keyboardOrigin_.clear();
    if (!hadKeyboard || !origin || !origin->isVisible())
        return;
    origin->window()->activateWindow();
    origin->setFocus();
}

void TCompileinfo::Finish()
{
    Finished = true;
    Button1->setText("OK");
}

void TCompileinfo::HideInfo()
{
    HideWindow();
}

void TCompileinfo::Button1Click()
{
    if (Finished) {
        HideWindow();
        return;
    }
    BreakOff();
}

void TCompileinfo::BreakOff()
{
    UserBreak = true;
    Panel4->setText("Error: USER BREAK");
    Finish();
}

void TCompileinfo::SetMode(int32_t mode)
{
    setWindowTitle(mode != 0 ? "Compiling in progress..." : "Preprocessing in progress...");
    QCoreApplication::processEvents();
}

void TCompileinfo::SetProject(const std::string& name)
{
    Panel2->setText(QString::fromStdString("  Project: " + name));
}

std::string TCompileinfo::ShownFileName(const std::string& name)
{
    const std::u32string text = platform::toUtf32(name);
    if (text.size() <= 35)
        return name;
    return platform::toUtf8(text.substr(0, 3)) + "..." + platform::toUtf8(text.substr(text.size() - 30));
}

void TCompileinfo::SetFile(const std::string& name)
{
    Panel3->setText(QString::fromStdString("  File: " + ShownFileName(name)));
}

void TCompileinfo::SetSize(int32_t lines)
{
    Panel5->setText(QString::fromStdString("  Size: " + std::to_string(lines) + " lines."));
}

void TCompileinfo::SetErrors(int32_t count)
{
    Errors = count;
    Panel4->setText(QString::fromStdString("  Errors: " + std::to_string(count)));
}

void TCompileinfo::Timer1Timer()
{
    if (isVisible())
        BringToFront();
}

void TCompileinfo::BringToFront()
{
    // A modal dialog keeps its place on top (the user types in it, and the window's button takes
    // no click meanwhile): the window comes to the front at a tick after the dialog has closed.
    if (workbench::modalDialogBesides(this)) {
        if (isHidden())
            show();
        return;
    }
    workbench::raiseToFront(this);
}

void TCompileinfo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (const QScreen* screen = this->screen())
        move(screen->geometry().center() - rect().center());
}

void TCompileinfo::closeEvent(QCloseEvent* event)
{
    // Without a close box only the button ends the window; a run goes on until it is broken off.
    event->ignore();
    if (Finished)
        HideWindow();
}

} // namespace build
