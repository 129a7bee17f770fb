#pragma once
// The operations of the main window that belong to the editor pages, projects, dialogs, servers
// and the designer. The main window and its start-up call them here; the program's are
// ProgramCommands.
#include <cstdint>
#include <string>
#include <vector>

namespace workbench {

class WorkbenchCommands {
public:
    virtual ~WorkbenchCommands() = default;

    // Menu state and texts.
    virtual void ChooseMenu() = 0;
    virtual void UpdateDialogLanguage(int language) = 0;   // the five dialogs' texts
    virtual void UpdateColors(const std::string& fileName) = 0;
    virtual void BuildPalettes() = 0;

    // Files and projects.
    // Opens the file into a page; true when the file's page is the active page afterwards (a
    // page opened anew, or the page the file already had, brought to the front unread).
    virtual bool DateiOeffnen(const std::string& name, bool showErrors) = 0;
    virtual void OpenProjectFile(const std::string& name) = 0;
    virtual void AppletwizardExecute(const std::string& wizardFile) = 0;
    virtual bool CloseAllFiles() = 0;                       // false: the user cancelled
    // Keeps the texts of pages with unsaved changes where they can be recovered, asking nothing
    // and writing nothing over the user's files; the directory, empty when nothing was kept.
    virtual std::string KeepUnsavedPages() = 0;
    virtual int EditorPageCount() = 0;
    virtual void ApplyEditorOptions(bool showLineNumbers, bool createBakFiles, bool supplementBrackets) = 0;
    virtual std::vector<std::string> ActivePageLines() = 0;
    // The active page takes the name an answer chose; its first write goes into the folder
    // that holds the name now.
    virtual void SetActivePageFileName(const std::string& name) = 0;
    virtual void DeleteActivePageLastLine() = 0;

    // Servers and dialogs.
    // The visual-form client's endpoint, to which the design link posts the designer's callbacks
    // and replies; 0 while there is no client.
    virtual uint32_t VisualFormsWindow() = 0;
    virtual void JavaClientStart() = 0;
    virtual void VisualFormsStart() = 0;
    // The directories dialog, modal; false while the dialog is not available, so the first-start
    // marker waits for a start that can show it.
    virtual bool SetDirsStart() = 0;
    virtual void ShowVisualForm() = 0;

    // Commands that the outside messages and the menus reach.
    virtual void FileNew() = 0;
    virtual void FileOpen() = 0;
    virtual void New1Click() = 0;                           // new project
    virtual void Open1Click() = 0;                          // open project
    virtual void WWWConnect() = 0;                          // the web-links dialog's connect
    virtual void Timer1Timer() = 0;                         // every second: the project's work time

    // Every other menu item and speed button, by its component name.
    virtual void MenuCommand(const std::string& componentName) = 0;
};

} // namespace workbench
