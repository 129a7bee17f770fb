#pragma once
// Auto-save: while one of the two auto-save options is set, the main window's AutoSaveTimer
// runs at the options' interval (1 to 240 minutes); each tick saves the project's changes
// (through the project controller) and the named, changed pages outside the project, each with
// its backup, and records them in the file history; files of the program's WIZARD and DATA
// directories are left alone. What has not changed since its last save is not written, so its
// backup keeps the version before. A page that cannot be written stays changed and the
// failure is shown; one whose save would need an answer (its file changed by another program,
// its backup not writable, its name leading elsewhere) stays changed without a word, for the
// user's own save to ask; the other pages are saved all the same.
#include "editor/settings/TVars.h"
#include "workbench/Core/AutoSaveTiming.h"

#include <functional>

class QWidget;
class TTabform;

namespace workbench {

// What auto-save needs of the project controller.
class ProjectSaveLink {
public:
    virtual ~ProjectSaveLink() = default;
    // Saves the open project's changes; nothing without a project, and nothing while a project
    // command is under way.
    virtual void AutoSaveProject() = 0;
};

namespace AutoSave {

// True for a page that a tick saves.
bool PageWanted(bool projectFile, bool named, bool modified);

} // namespace AutoSave

class AutoSaver {
public:
    // owner: the window of the failure boxes; showHistory rebuilds the File menu's history.
    AutoSaver(TTabform& pages, ProjectSaveLink& project, QWidget* owner, std::function<void()> showHistory);

    // One tick of the timer with the main window's options.
    void AutoSaveTimerTimer(const TGeneralOption& options);

private:
    TTabform& pages_;
    ProjectSaveLink& project_;
    QWidget* owner_;
    std::function<void()> showHistory_;
};

} // namespace workbench
