#pragma once
// The project concern of the workbench: its forms (the project controller with the compiler
// output, the project overview and the three dialogs of new projects and files), the menu
// Projekt1 with its two commands of its own (add a new file, add an existing file), the window
// menu's entry of the overview, and the main window's work-time timer. The compiler output's
// entries belong to the build commands, which reach this controller's window.
#include "designer/controller/FormLinks.h"
#include "workbench/Core/CommandTable.h"
#include "workbench/Core/InspectorLink.h"
#include "workbench/Project/ProjectDialogs.h"

#include <QPointer>

#include <memory>
#include <string>

class TTabform;

namespace workbench {

class FileDialogs;
class FileLink;
class MenuStates;
class TGetNewProFileName;
class TMainForm;
class TNewProPath;
class TNewProject;
class TProjectOverview;
class TProjects;

class ProjectCommands {
public:
    // fileDialogs: the main window's file dialogs, whose open dialog "add file" shows.
    explicit ProjectCommands(FileDialogs& fileDialogs);
    ~ProjectCommands();

    // The concern's forms, made in the program's creation order; the caller owns them.
    TNewProject* CreateNewProject();
    TProjectOverview* CreateProjectOverview(TMainForm& mainForm);
    TNewProPath* CreateNewProPath();
    TGetNewProFileName* CreateGetNewProFileName();
    // The controller, made after the overview and the pages window; it opens and closes pages
    // through the file commands.
    TProjects* CreateProjects(TMainForm& mainForm, TTabform& tabform, FileLink& files, MenuStates& menus);

    TProjects* Projects() const;
    TProjectOverview* Overview() const;
    // The open project's files and visual forms, as the form controller reads them.
    DesignProject& ForDesigner() { return designProject_; }

    // Replace the Qt dialogs and the inspector (tests script them); null restores the defaults.
    void SetDialogs(ProjectDialogs* dialogs);
    void SetInspectorLink(InspectorLink* inspector);

    // The commands act through the controller; each does nothing once it is gone.
    void New1Click();
    void Open1Click();
    void OpenProjectFile(const std::string& name);
    void Hinzufgen1Click();     // add a new file
    void Filehinzufgen1Click(); // add an existing file
    void Entfernen1Click();
    void Save1Click();
    void Speichernunter2Click();
    void Close1Click();
    void Overview1Click();
    void Projectoverview1Click();
    // Every second: the open project's work time grows.
    void Timer1Timer();

    // The menu items of the concern, by component name.
    const CommandTable& Commands() const { return commands_; }

private:
    class DialogSwitch;
    class InspectorSwitch;
    class DesignProjectFile : public DesignProject {
    public:
        std::vector<std::string> GetFiles() override;
        bool IsVisualForm(const std::string& fileName) override;
    };

    // Runs a command of the controller, then brings the menus in line with the pages.
    template <typename Command>
    void WithProjects(Command command);

    FileDialogs& fileDialogs_;
    std::unique_ptr<QtProjectDialogs> qtDialogs_;
    std::unique_ptr<DialogSwitch> dialogs_;
    InspectorLink noInspector_;
    DesignProjectFile designProject_;
    std::unique_ptr<InspectorSwitch> inspector_;
    QPointer<TNewProject> newProject_;
    QPointer<TNewProPath> newProPath_;
    QPointer<TGetNewProFileName> newFileName_;
    QPointer<TProjectOverview> overview_;
    QPointer<TProjects> projects_;
    QPointer<TTabform> tabform_;
    FileLink* files_ = nullptr;
    MenuStates* menus_ = nullptr;
    CommandTable commands_;
};

} // namespace workbench
