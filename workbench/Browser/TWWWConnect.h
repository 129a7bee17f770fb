#pragma once
// The web-links dialog "WWW-Connect": three links, each opened in the browser of the settings by
// its button, which then closes the dialog; "Close" closes it without a link.
#include "workbench/Browser/WebLinks.h"

#include <QDialog>

class QPushButton;

namespace workbench {

class TWWWConnect : public QDialog {
    Q_OBJECT
public:
    static constexpr int kLinkResult = 1;
    static constexpr int kCloseResult = 2;

    TWWWConnect(QWidget* owner, StartProgram startProgram);

    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;

    // Starts the browser on a link (1 to 3).
    void OpenLink(int link);
    void Button1Click();
    void Button2Click(); // also what the message WM_USER+11 runs
    void Button3Click();
    void Button4Click();

private:
    StartProgram startProgram_;
};

} // namespace workbench
