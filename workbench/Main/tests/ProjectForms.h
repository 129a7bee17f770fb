#pragma once
// The program's project controller on a test's main window and pages window: the project forms
// made as the program makes them, TProjects as the file commands' project link and the compile
// road's controller and compiler output, and the dialogs answering from a script. A project is opened the way a user opens one: its file
// written into its directory, then "Open..." of the Project menu.
#include "workbench/Project/tests/ScriptedProjectDialogs.h"

#include "editor/settings/TVars.h"
#include "platform/FileIO.h"
#include "platform/Paths.h"
#include "workbench/Core/TMainForm.h"
#include "workbench/Main/ProgramCommands.h"
#include "workbench/Project/ProjectCommands.h"
#include "workbench/Project/TProjectOverview.h"
#include "workbench/Project/TProjects.h"

#include <QAction>
#include <QCoreApplication>

#include <string>
#include <vector>

namespace workbench::testing {

class ProjectForms {
public:
    ProjectForms(ProgramCommands& commands, TMainForm& mainForm) : mainForm_(mainForm)
    {
        ProjectCommands& project = commands.Project();
        dialogs.newProject = project.CreateNewProject();
        overview = project.CreateProjectOverview(mainForm);
        dialogs.newProPath = project.CreateNewProPath();
        dialogs.newFileName = project.CreateGetNewProFileName();
        projects = commands.CreateProjects(mainForm);
        commands.SetFileDialogs(&fileDialogs);
        project.SetDialogs(&dialogs);
        commands.ChooseMenu();
    }
    ~ProjectForms()
    {
        delete projects;
        delete dialogs.newFileName;
        delete dialogs.newProPath;
        delete overview;
        delete dialogs.newProject;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ProjectForms(const ProjectForms&) = delete;
    ProjectForms& operator=(const ProjectForms&) = delete;

    // Writes <location>/<name>.qnp listing the files (in compile order) with the project type and
    // the visual forms among them, and opens it with the Project menu's "Open...".
    void open(const std::string& location, const std::string& name, int32_t type, const std::vector<std::string>& files,
              const std::vector<std::string>& visualForms = {})
    {
        std::string text = "[PROJECT]\nName=" + name + "\nLocation=" + location + "\nApplet=" + std::to_string(type) +
                           "\nTime=0\nVersion=610\n\n[Files]\n";
        for (const std::string& file : files)
            text += file + "=1\n";
        text += "\n[Visualforms]\n";
        for (const std::string& file : visualForms)
            text += file + "=1\n";
        const std::string projectFile = platform::joinPath(location, name + ".qnp");
        platform::writeFileAtomically(projectFile, text);
        dialogs.openNames.push_back(projectFile);
        mainForm_.item("Open1")->trigger();
    }

    ScriptedProjectDialogs dialogs;
    ScriptedFileDialogs fileDialogs;
    TProjectOverview* overview = nullptr;
    TProjects* projects = nullptr;

private:
    TMainForm& mainForm_;
};

} // namespace workbench::testing
