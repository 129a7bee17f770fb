#pragma once
// The main window's two menu states, following the editor pages: *no file open* (UIState 0)
// and *files open* (UIState 1). ChooseMenu switches only on a change of state, so a project
// opened or closed while pages stay open changes the "Visuals" buttons only at the next switch.
#include <functional>

namespace workbench {

class TMainForm;

class MenuStates {
public:
    // pageCount: the number of open editor pages; projectOpen: whether a project is open.
    MenuStates(TMainForm& mainForm, std::function<int()> pageCount, std::function<bool()> projectOpen);

    void ChooseMenu();
    void SetNormalMenu();
    void SetEnhancedMenu();
    void SetVisualDisabled();
    void SetVisualEnabled();

    // The history items of the File menu from the settings store.
    void ShowHistory();

private:
    void ShowFileItems(bool shown);

    TMainForm& mainForm_;
    std::function<int()> pageCount_;
    std::function<bool()> projectOpen_;
};

} // namespace workbench
