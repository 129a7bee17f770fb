#pragma once
// What the file commands need of the project controller: closing a page or everything (asking
// to save changes) and opening a project. The controller closes pages that belong to no project
// through the file commands (FileCommands::ClosePage).
#include <string>

class TEditor;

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

} // namespace workbench
