#pragma once
// What the editor pages reach outside themselves: the main window, the project controller (for
// breakpoints) and the form controller. The workbench installs its own; until then the pages
// use the defaults, which do nothing.
#include "editor/settings/TVars.h"

#include <cstdint>
#include <string>

class QWidget;

// The main window as the pages see it.
class PageHost {
public:
    virtual ~PageHost() = default;
    // The caption of the status line.
    virtual void ShowStatusText(const std::string&) {}
    // Applies the colour settings to the page of that file.
    virtual void UpdateColors(const std::string&) {}
    // The general options in effect (show line numbers, backups, bracket completion).
    virtual TGeneralOption GeneralOptions() const { return {}; }
    // Brings the menus in line with the number of open pages.
    virtual void ChooseMenu() {}
    // The window bar's button for the pages window, and the menu item that shows that window.
    virtual void AddWindow(QWidget*, const std::string&) {}
    virtual void RemoveWindow(QWidget*) {}
    virtual void EditorsWindowShown() {}
};

// The project controller: a breakpoint set or cleared, as a line of the page's expanded text
// (counted from 1) with the page's file name. Passed on to the debugger during a debug run.
class BreakpointSink {
public:
    virtual ~BreakpointSink() = default;
    virtual void MarkSet(int32_t, const std::string&) {}
    virtual void MarkCleared(int32_t, const std::string&) {}
};

// The form controller: opens and closes the visual form of a source (by the file's base name).
class VisualFormLink {
public:
    virtual ~VisualFormLink() = default;
    virtual void OpenForm(const std::string&) {}
    virtual void CloseForm(const std::string&) {}
    // The page's file took another base name: the form of the old one closes and the form of the
    // new one opens.
    virtual void RenameForm(const std::string& oldForm, const std::string& newForm)
    {
        CloseForm(oldForm);
        OpenForm(newForm);
    }
};
