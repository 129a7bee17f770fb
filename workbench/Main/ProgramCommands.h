#pragma once
// The main window's operations: the editor pages window with the file, edit and search
// commands, the menu states, the build and run commands, the editor tools, the projects, the
// debugger, the visual designer with its applet wizard and the main window's other concerns.
#include "editor/pages/TTabform.h"
#include "workbench/Build/BuildCommands.h"
#include "workbench/Design/DesignerConcern.h"
#include "workbench/Core/EditorToolLinks.h"
#include "workbench/Files/FileCommands.h"
#include "workbench/Core/FileDialogs.h"
#include "workbench/Files/MainFormPageHost.h"
#include "workbench/Core/MenuStates.h"
#include "workbench/Core/ProjectLink.h"
#include "workbench/Debugger/ClientTimers.h"
#include "workbench/Core/CommandTable.h"
#include "workbench/Main/MainWindowConcerns.h"
#include "workbench/Core/WorkbenchCommands.h"
#include "workbench/Project/ProjectCommands.h"
#include "workbench/Run/RunCommands.h"
#include "workbench/Tools/EditorTools.h"

#include <QPointer>

#include <memory>

namespace workbench {

class DebuggerCommands;
class RoadsDebugHost;
class TJavaClient;
class TMainForm;
class TWatch;

class ProgramCommands : public WorkbenchCommands {
public:
    ProgramCommands();
    ~ProgramCommands() override;

    // Makes the editor pages window for the main window and wires the commands to both. The
    // pages report to `commands` (the program's commands; by default these).
    TTabform* CreateTabform(TMainForm& mainForm, WorkbenchCommands* commands = nullptr);
    TTabform* Tabform() const { return tabform_; }
    FileCommands* Files() const { return tabform_ ? files_.get() : nullptr; }
    // The editor tools; their windows are made by the form registry.
    EditorTools& Tools() const { return *tools_; }
    // The compile road and its windows; the build forms are handed to it as they are made.
    BuildCommands& Build() { return *build_; }
    // The run road and its commands (attached with the pages window).
    RunCommands& Run() { return *run_; }
    // Options, palette, help, browser, add-on, window menu and examples; their forms are made
    // in the program's creation order.
    MainWindowConcerns& MainWindow() { return *mainWindow_; }
    // The project concern; its forms are made in the program's creation order, the controller
    // (CreateProjects) after the pages window.
    ProjectCommands& Project() { return *project_; }
    TProjects* CreateProjects(TMainForm& mainForm);

    // The debugger's windows: the watch window first, then the client, which opens the debug
    // link's block and wires the debugger to the pages (after CreateTabform). The client is null
    // when the block cannot be opened; the failure is shown.
    QWidget* CreateWatch();
    QWidget* CreateJavaClient(TMainForm& mainForm, WorkbenchCommands* commands = nullptr);
    TJavaClient* JavaClient() const;
    TWatch* Watch() const;
    DebuggerCommands* Debugger() const { return debugger_.get(); }

    // Replace the Qt dialogs (tests script them); null restores them.
    void SetFileDialogs(FileDialogs* dialogs);

    void ChooseMenu() override;
    void UpdateDialogLanguage(int language) override;
    void BuildPalettes() override;
    bool SetDirsStart() override;
    void WWWConnect() override;
    void UpdateColors(const std::string& fileName) override;
    bool DateiOeffnen(const std::string& name, bool showErrors) override;
    void AppletwizardExecute(const std::string& wizardFile) override;
    bool CloseAllFiles() override;
    std::string KeepUnsavedPages() override;
    int EditorPageCount() override;
    void ApplyEditorOptions(bool showLineNumbers, bool createBakFiles, bool supplementBrackets) override;
    std::vector<std::string> ActivePageLines() override;
    void SetActivePageFileName(const std::string& name) override;
    void DeleteActivePageLastLine() override;
    void JavaClientStart() override;
    void FileNew() override;
    void FileOpen() override;
    void OpenProjectFile(const std::string& name) override;
    void New1Click() override;
    void Open1Click() override;
    void Timer1Timer() override;
    void MenuCommand(const std::string& componentName) override;
    uint32_t VisualFormsWindow() override;
    void VisualFormsStart() override;
    void ShowVisualForm() override;
    // The visual designer: its forms, commands and links.
    DesignerConcern& Designer() { return *designer_; }
    // Every concern's menu items and speed buttons, by component name.
    const CommandRouter& Commands() const { return router_; }

private:
    class DialogSwitch;

    QPointer<TTabform> tabform_;
    std::unique_ptr<MainFormPageHost> host_;
    std::unique_ptr<QtFileDialogs> qtDialogs_;
    std::unique_ptr<DialogSwitch> dialogs_;
    std::unique_ptr<MenuStates> menus_;
    std::unique_ptr<EditorTools> tools_;
    std::unique_ptr<FileCommands> files_;
    std::unique_ptr<BuildCommands> build_;
    std::unique_ptr<RunCommands> run_;
    std::unique_ptr<DesignerConcern> designer_;
    class DesignerForMainWindow;
    std::unique_ptr<DesignerForMainWindow> designerLink_;
    std::unique_ptr<ProjectCommands> project_;
    class ProjectForMainWindow;
    std::unique_ptr<ProjectForMainWindow> projectLink_;
    std::unique_ptr<MainWindowConcerns> mainWindow_;
    QtClientTimers timers_;
    QPointer<TWatch> watch_;
    QPointer<TJavaClient> client_;
    std::unique_ptr<RoadsDebugHost> debugHost_;
    std::unique_ptr<DebuggerCommands> debugger_;
    CommandRouter router_;
};

} // namespace workbench
