#pragma once
// What the file commands need of the project controller: closing a page or everything (asking
// to save changes) and opening a project. PagesWithoutProject does this for the pages alone,
// while no project controller is part of the program; the controller takes its place and can
// close single pages through it.
#include <functional>
#include <string>
#include <vector>

class TEditor;
class TTabform;

namespace workbench {

class ProjectLink {
public:
    virtual ~ProjectLink() = default;
    // Asks to save a modified page, then closes it; false when the user cancelled.
    virtual bool CloseFile(TEditor& page) = 0;
    // Closes the project and every page, asking to save changes; false when cancelled.
    virtual bool CloseAll() = 0;
    virtual void OpenProject(const std::string& name) = 0;
};

class PagesWithoutProject : public ProjectLink {
public:
    // savePage saves a page before it closes; false when it was not saved.
    using SavePage = std::function<bool(TEditor&)>;

    PagesWithoutProject(TTabform& tabform, SavePage savePage);

    // The question ER_M_SAVEFILECHANGES (Yes saves, No discards, Cancel keeps the page). A page
    // already being asked about or closed is not asked about again: that close counts as
    // cancelled.
    bool CloseFile(TEditor& page) override;
    bool CloseAll() override;
    void OpenProject(const std::string&) override {}

private:
    TTabform& tabform_;
    SavePage savePage_;
    std::vector<const TEditor*> asking_;
};

} // namespace workbench
