#pragma once
// What the editor tool windows reach outside themselves: the main window's options, screen
// width, window bar and window menu, and the colour settings and keyword table of the pages.
// The workbench installs its own; the default does nothing and answers with the option defaults.
#include "editor/settings/TVars.h"

#include <cstdint>
#include <string>

class QWidget;

class ToolWindowHost {
public:
    virtual ~ToolWindowHost() = default;
    // The general options of the main window (which windows may shrink, bracket completion).
    virtual TGeneralOption GeneralOptions() const { return {}; }
    virtual int32_t ScreenWidth() const { return 1024; }
    // A tool window was shown or hidden: its window-bar button and its item of the window
    // menu follow.
    virtual void ToolWindowShown(QWidget*, const std::string& /*barCaption*/, const std::string& /*menuItem*/) {}
    virtual void ToolWindowHidden(QWidget*, const std::string& /*menuItem*/) {}
    // Applies the colour settings to every editor page.
    virtual void UpdateColors() {}
    // Builds the keyword table from the group files and repaints every page; false when the
    // table stayed as it was.
    virtual bool RebuildKeywordTable() { return false; }
};
