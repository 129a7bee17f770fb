#pragma once
// What the applet wizard reaches in the workbench: the template's text opened into a new page,
// its help page, and the window bar.
#include <string>

class QWidget;
class TxEditor;

class WizardHost {
public:
    virtual ~WizardHost() = default;
    // Opens the template source's text into a new editor page that becomes the active one and
    // is not named (saving asks for a name); its editor control, or null when it could not be
    // opened (the user has been told why).
    virtual TxEditor* OpenTemplate(const std::string& /*fileName*/) { return nullptr; }
    virtual void ShowHelp() {}
    virtual void WindowShown(QWidget* /*window*/, const std::string& /*caption*/) {}
    virtual void WindowHidden(QWidget* /*window*/) {}
};
