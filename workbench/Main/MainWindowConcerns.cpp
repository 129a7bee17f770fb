/*
 * Owns the command groups of the main window and passes calls on to them. CreateForm has them make
 * their dialogs, Attach wires them to the windows and builds the auto-saver, and AddTo puts their
 * commands into a router. The designer and the project controller are reached through two switches
 * whose targets can be changed while the commands keep the same reference. The language update and
 * the help opener are stored functions that the dialogs' callbacks look up when they run.
 */
#include "workbench/Main/MainWindowConcerns.h"

#include "notices/Notices.h"
#include "platform/ProgramDirs.h"
#include "workbench/Addons/AddonCommands.h"
#include "workbench/Browser/BrowserCommands.h"
#include "workbench/Browser/TWWWConnect.h"
#include "workbench/Core/FailureBox.h"
#include "workbench/Core/HelpPages.h"
#include "workbench/Core/TMainForm.h"
#include "workbench/Examples/ExampleCommands.h"
#include "workbench/Files/FileCommands.h"
#include "workbench/Help/HelpCommands.h"
#include "workbench/Options/OptionsCommands.h"
#include "workbench/Options/TGeneralOptionsDialog.h"
#include "workbench/Options/TSetDirs.h"
#include "workbench/Options/TSetLanguage.h"
#include "workbench/Palette/PaletteCommands.h"
#include "workbench/Palette/TcustomizeTabs.h"
#include "workbench/Window/WindowCommands.h"

#include <QTimer>

namespace workbench {

// The designer in use: the program's, or the one a test put in its place.
class MainWindowConcerns::DesignerSwitch : public DesignerLink {
public:
    explicit DesignerSwitch(DesignerLink& program) : program(program) {}
    DesignerLink& program;
    // Starts at the program's designer, so it must be declared after program. It is never null:
    // SetDesignerLink puts program back instead.
    DesignerLink* current = &program;
    void NewObject(const std::string& objectClass, const std::string& bean) override { current->NewObject(objectClass, bean); }
    void SetGrid(bool enabled, const std::string& x, const std::string& y) override { current->SetGrid(enabled, x, y); }
};

// The project controller in use for auto-save: the program's, or the one a test put in its place.
class MainWindowConcerns::ProjectSwitch : public ProjectSaveLink {
public:
    explicit ProjectSwitch(ProjectSaveLink& program) : program(program) {}
    ProjectSaveLink& program;
    ProjectSaveLink* current = &program;
    void AutoSaveProject() override { current->AutoSaveProject(); }
};

// The Options and palette commands hold a reference to the designer switch, so the class declares
// the switches before them: they are made first and destroyed last.
MainWindowConcerns::MainWindowConcerns(DesignerLink& designer, ProjectSaveLink& project)
    : designer_(std::make_unique<DesignerSwitch>(designer)), project_(std::make_unique<ProjectSwitch>(project)),
      options_(std::make_unique<OptionsCommands>(*designer_)), palette_(std::make_unique<PaletteCommands>(*designer_)),
      help_(std::make_unique<HelpCommands>()), browser_(std::make_unique<BrowserCommands>()),
      addons_(std::make_unique<AddonCommands>()), window_(std::make_unique<WindowCommands>()),
      examples_(std::make_unique<ExampleCommands>())
{
}

// Defined here, where the command classes are complete types, as deleting through the unique_ptr
// members needs.
MainWindowConcerns::~MainWindowConcerns() = default;

const std::vector<std::string>& MainWindowConcerns::FormNames()
{
    // Each name has its branch in CreateForm; one added here alone would yield a null form.
    static const std::vector<std::string> names = {"TcustomizeTabs", "TSetDirs", "TSetLanguage",
                                                   "TGeneralOptionsDialog", "TWWWConnect"};
    return names;
}

QWidget* MainWindowConcerns::CreateForm(const std::string& className, TMainForm& mainForm)
{
    if (className == "TcustomizeTabs")
        return palette_->CreateCustomizeTabs(mainForm);
    if (className == "TSetDirs") {
        // openHelpPage_ is read when help is asked for, so SetHelpOpener may come after the dialog
        // is made; until then the request does nothing.
        TSetDirs* dialog = options_->CreateSetDirs(mainForm, [this](int context) {
            if (openHelpPage_)
                openHelpPage_(HelpPages::contextPage(platform::programDirectory(), context));
        });
        // In the interface language from the start: the first start shows it before the
        // language is put on everything.
        dialog->SetLanguage(notices::language());
        return dialog;
    }
    if (className == "TSetLanguage") {
        // Like the help opener, the language update may be set after this dialog exists.
        TSetLanguage* dialog = options_->CreateSetLanguage(mainForm, [this] {
            if (updateLanguage_)
                updateLanguage_();
        });
        dialog->SetLanguage(notices::language());
        return dialog;
    }
    if (className == "TGeneralOptionsDialog")
        return options_->CreateGeneralOptionsDialog(mainForm);
    if (className == "TWWWConnect")
        return browser_->CreateWWWConnect(mainForm);
    return nullptr;
}

// The palette and browser commands have no step here; they are given the main form when CreateForm
// makes their dialogs.
void MainWindowConcerns::Attach(TMainForm& mainForm, TTabform& pages, FileCommands& files)
{
    options_->Attach(mainForm, pages);
    help_->Attach(mainForm);
    addons_->Attach(mainForm);
    window_->Attach(pages);
    // The file commands are captured by reference, here and for the auto-saver, so they must
    // outlive both uses.
    examples_->Attach([&files](const std::string& name, bool showErrors) { return files.DateiOeffnen(name, showErrors); });
    autoSaver_ = std::make_unique<AutoSaver>(pages, *project_, &mainForm, [&files] { files.ShowHistory(); });
    // A second Attach would otherwise leave the old connection in place and auto-save twice a
    // tick. On the first call the connection is empty and this does nothing.
    QObject::disconnect(autoSaveTick_);
    autoSaveTick_ = QObject::connect(mainForm.AutoSaveTimer, &QTimer::timeout, &mainForm, [this, &mainForm] {
        // The options and the auto-saver are looked up at each tick, so a changed option counts
        // from the next one.
        RunReportingFailures(&mainForm, [this, &mainForm] { autoSaver_->AutoSaveTimerTimer(mainForm.Options); });
    });
}

void MainWindowConcerns::AddTo(CommandRouter& router) const
{
    router.add(options_->Commands());
    router.add(palette_->Commands());
    router.add(help_->Commands());
    router.add(browser_->Commands());
    router.add(addons_->Commands());
    router.add(window_->Commands());
    router.add(examples_->Commands());
}

bool MainWindowConcerns::SetDirsStart()
{
    return options_->SetDirsStart();
}

void MainWindowConcerns::UpdateDialogLanguage(int language)
{
    options_->UpdateLanguage(language);
}

void MainWindowConcerns::BuildPalettes()
{
    palette_->BuildPalettes();
}

void MainWindowConcerns::WWWConnect()
{
    browser_->WWWConnect();
}

void MainWindowConcerns::SetUpdateLanguage(std::function<void()> updateLanguage)
{
    updateLanguage_ = std::move(updateLanguage);
}

void MainWindowConcerns::SetHelpOpener(std::function<void(const std::string&)> openHelpPage)
{
    openHelpPage_ = std::move(openHelpPage);
}

void MainWindowConcerns::SetStartProgram(StartProgram start)
{
    browser_->SetStartProgram(std::move(start));
}

void MainWindowConcerns::SetDesignerLink(DesignerLink* designer)
{
    // Just the target moves, so commands already made reach the new designer with their next call.
    designer_->current = designer ? designer : &designer_->program;
}

void MainWindowConcerns::SetProjectSaveLink(ProjectSaveLink* project)
{
    // The auto-saver holds the switch, so it needs no new Attach after this.
    project_->current = project ? project : &project_->program;
}

} // namespace workbench
