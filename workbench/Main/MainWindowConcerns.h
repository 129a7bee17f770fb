#pragma once
// The concerns of the main window beyond files and editing: the Options menu with its dialogs
// and auto-save, the palette pages with "Customize Tabs", the Help menu's windows, the browser
// and the web links, the add-on, the Window menu's own entries and the example programs. Their
// forms are made in the program's creation order; their commands are wired once the pages
// window exists. What they need of the designer and the project controller goes through links
// the program gives them.
#include "workbench/Browser/WebLinks.h"
#include "workbench/Core/CommandTable.h"
#include "workbench/Core/DesignerLink.h"
#include "workbench/Options/AutoSave.h"

#include <QMetaObject>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;
class TTabform;

namespace workbench {

class AddonCommands;
class BrowserCommands;
class ExampleCommands;
class FileCommands;
class HelpCommands;
class OptionsCommands;
class PaletteCommands;
class TMainForm;
class WindowCommands;

class MainWindowConcerns {
public:
    MainWindowConcerns(DesignerLink& designer, ProjectSaveLink& project);
    ~MainWindowConcerns();

    // The forms these concerns make, by class name.
    static const std::vector<std::string>& FormNames();
    // Makes one of them, owned by the main window; null for another class.
    QWidget* CreateForm(const std::string& className, TMainForm& mainForm);

    // Wires the commands to the main window, the pages window and the file commands.
    void Attach(TMainForm& mainForm, TTabform& pages, FileCommands& files);
    void AddTo(CommandRouter& router) const;

    // What the program's start-up and messages reach.
    bool SetDirsStart();
    void UpdateDialogLanguage(int language);
    void BuildPalettes();
    void WWWConnect();

    // The program's own routines: putting the language's texts everywhere, opening a help page,
    // starting the browser.
    void SetUpdateLanguage(std::function<void()> updateLanguage);
    void SetHelpOpener(std::function<void(const std::string& page)> openHelpPage);
    void SetStartProgram(StartProgram start);
    // Put in the places of the program's designer and project controller (tests record what
    // reaches them); null restores the program's.
    void SetDesignerLink(DesignerLink* designer);
    void SetProjectSaveLink(ProjectSaveLink* project);

    OptionsCommands& Options() { return *options_; }
    PaletteCommands& Palette() { return *palette_; }
    HelpCommands& Help() { return *help_; }
    BrowserCommands& Browser() { return *browser_; }
    AddonCommands& Addons() { return *addons_; }
    WindowCommands& Window() { return *window_; }
    ExampleCommands& Examples() { return *examples_; }
    AutoSaver* AutoSave() { return autoSaver_.get(); }

private:
    class DesignerSwitch;
    class ProjectSwitch;

    std::unique_ptr<DesignerSwitch> designer_;
    std::unique_ptr<ProjectSwitch> project_;
    std::function<void()> updateLanguage_;
    std::function<void(const std::string&)> openHelpPage_;
    std::unique_ptr<OptionsCommands> options_;
    std::unique_ptr<PaletteCommands> palette_;
    std::unique_ptr<HelpCommands> help_;
    std::unique_ptr<BrowserCommands> browser_;
    std::unique_ptr<AddonCommands> addons_;
    std::unique_ptr<WindowCommands> window_;
    std::unique_ptr<ExampleCommands> examples_;
    std::unique_ptr<AutoSaver> autoSaver_;
    QMetaObject::Connection autoSaveTick_;
};

} // namespace workbench
