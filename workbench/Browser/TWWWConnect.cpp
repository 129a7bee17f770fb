/*
 * Lays out three captioned link rows and a close button, and turns a click into a browser start. A
 * link button goes through OpenLink, which resolves the number to an address and passes it on with
 * the start function received at construction, and then ends the dialog with kLinkResult; closing
 * gives kCloseResult instead.
 */
#include "workbench/Browser/TWWWConnect.h"

#include "platform/ProgramDirs.h"
#include "workbench/Core/FailureBox.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace workbench {

namespace {

QPushButton* connectButton(QWidget* owner, const char* name)
{
    auto* button = new QPushButton(QStringLiteral("Connect ->"), owner);
    button->setObjectName(QString::fromUtf8(name));
    // Push buttons in a QDialog are auto-default, so Enter could open a link by accident; with
    // this off, Close is the one button that keeps the behaviour.
    button->setAutoDefault(false);
    return button;
}

QLabel* linkPanel(QWidget* owner, const char* caption)
{
    auto* panel = new QLabel(QString::fromUtf8(caption), owner);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setMargin(4);
    return panel;
}

} // namespace

TWWWConnect::TWWWConnect(QWidget* owner, StartProgram startProgram)
    : QDialog(owner), startProgram_(std::move(startProgram))
{
    setObjectName(QStringLiteral("WWWConnect"));
    setWindowTitle(QStringLiteral("WWW-Connect"));
    Button1 = connectButton(this, "Button1");
    Button2 = connectButton(this, "Button2");
    Button3 = connectButton(this, "Button3");
    Button4 = new QPushButton(QStringLiteral("&Close"), this);
    Button4->setObjectName(QStringLiteral("Button4"));

    auto* Panel4 = new QFrame(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFrameStyle(QFrame::Box | QFrame::Raised);
    auto* links = new QGridLayout(Panel4);
    links->addWidget(linkPanel(Panel4, "NTK Software Website"), 0, 0);
    links->addWidget(Button1, 0, 1);
    links->addWidget(linkPanel(Panel4, "Purchase Meridole online"), 1, 0);
    links->addWidget(Button2, 1, 1);
    links->addWidget(linkPanel(Panel4, "Get Java Developement Kit (JDK)"), 2, 0);
    links->addWidget(Button3, 2, 1);

    auto* close = new QHBoxLayout;
    close->addStretch(1);
    close->addWidget(Button4);
    auto* column = new QVBoxLayout(this);
    column->addWidget(Panel4);
    column->addStretch(1);
    column->addLayout(close);
    resize(321, 236);

    // An exception must not travel out of a slot into Qt's event loop, so the link handlers run
    // inside RunReportingFailures. Button4Click only ends the dialog and is connected directly.
    connect(Button1, &QPushButton::clicked, this, [this] { RunReportingFailures(this, [this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { RunReportingFailures(this, [this] { Button2Click(); }); });
    connect(Button3, &QPushButton::clicked, this, [this] { RunReportingFailures(this, [this] { Button3Click(); }); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
}

void TWWWConnect::OpenLink(int link)
{
    // The address is the browser's single argument: link 1 in program directory /opt/w gives
    // /opt/w/HELP/about.html.
    WebLinks::StartBrowser(startProgram_, {WebLinks::Address(link, platform::programDirectory())});
}

void TWWWConnect::Button1Click()
{
    OpenLink(1);
    // Reached also when no browser was found, because StartBrowser returns normally after its
    // message box; an exception skips this line and leaves the dialog open.
    done(kLinkResult);
}

void TWWWConnect::Button2Click()
{
    OpenLink(2);
    // When called without exec() running, done() has no dialog loop to end.
    done(kLinkResult);
}

void TWWWConnect::Button3Click()
{
    OpenLink(3);
    done(kLinkResult);
}

void TWWWConnect::Button4Click()
{
    done(kCloseResult);
}

} // namespace workbench
