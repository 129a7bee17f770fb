#pragma once
// The main window as the editor pages see it: its status line, its options, its menu state,
// its window bar and its window menu.
#include "editor/pages/PageLinks.h"

namespace workbench {

class TMainForm;
class WorkbenchCommands;

class MainFormPageHost : public PageHost {
public:
    MainFormPageHost(TMainForm& mainForm, WorkbenchCommands& commands) : mainForm_(mainForm), commands_(commands) {}

    void ShowStatusText(const std::string& text) override;
    void UpdateColors(const std::string& fileName) override;
    TGeneralOption GeneralOptions() const override;
    void ChooseMenu() override;
    void AddWindow(QWidget* window, const std::string& caption) override;
    void RemoveWindow(QWidget* window) override;
    void EditorsWindowShown() override;

private:
    TMainForm& mainForm_;
    WorkbenchCommands& commands_;
};

} // namespace workbench
