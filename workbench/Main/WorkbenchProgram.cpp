/*
 * Runs the workbench from start to end: it registers a maker for each form, hands the main block
 * to the start-up sequence, and cleans up afterwards. The sequence calls back into the step
 * methods here, which pass the work to the libraries, the settings and the command objects. Makers
 * only run when createForm names their class, and many of them, like the activation steps, need
 * the main window to exist already. Two further ways out, a signal and the end of the process
 * inside the message loop, share ending_ and the watchdog, so that unsaved pages are kept once.
 */
#include "workbench/Main/WorkbenchProgram.h"

#include "bridges/designlink/DesignLink.h"
#include "designer/client/TVisualForms.h"
#include "designer/inspector/TInspector.h"
#include "designer/templates/TCompileLines.h"
#include "designer/wizard/TAppletwizard.h"
#include "editor/control/TCallback.h"
#include "editor/filetypes/FileTypeRegistration.h"
#include "editor/helpers/TScanner.h"
#include "editor/helpers/TToolPool.h"
#include "editor/keywords/KeywordTableBuilder.h"
#include "editor/settings/Init.h"
#include "editor/settings/TJavaColorSet.h"
#include "editor/settings/TVars.h"
#include "notices/Notices.h"
#include "platform/Beep.h"
#include "platform/Endpoint.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/ProgramDirs.h"
#include "platform/qt/FontRegistry.h"
#include "support/extras/Extras.h"
#include "support/pickers/FileSearch.h"
#include "support/pickers/Pickers.h"
#include "workbench/Files/FileCommands.h"
#include "workbench/Files/KeptPages.h"
#include "workbench/Core/BusyAnimation.h"
#include "workbench/Core/KitDetection.h"
#include "workbench/Core/RefusedFolders.h"
#include "workbench/Main/EndWatchdog.h"
#include "workbench/Main/PageSnapshots.h"
#include "workbench/Main/PanelAnimationPlayer.h"
#include "workbench/Main/SystemKitEnvironment.h"
#include "workbench/Main/TerminationSignals.h"
#include "workbench/Core/TMainForm.h"
#include "workbench/Project/TProjectOverview.h"
#include "workbench/Project/TProjects.h"
#include "workbench/Project/dialogs/TGetNewProFileName.h"
#include "workbench/Project/dialogs/TNewProPath.h"
#include "workbench/Project/dialogs/TNewProject.h"
#include "editor/pages/TTabform.h"

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <QFrame>
#include <dlfcn.h>
#include <unistd.h>

namespace workbench {

namespace {

// Plain file names: loadBridgeLibraries puts them through programPath and opens them in this
// order, and a name that fails does not stop the next.
const char* const kBridgeLibraries[] = {"libdebuglink.so", "libdesignlink.so"};

// Boxes on the way out after a signal to end, when nobody may be there to answer: each is written
// to standard error and answered as its close box answers (Cancel, else No, else OK).
class UnattendedBoxes : public platform::MessageBoxPresenter {
public:
    int show(platform::WindowRef, const std::string& text, const std::string& caption, int style) override
    {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        // The low four bits select the button set, so other bits in the style, such as an icon, do
        // not change the answer. A style of MB_YESNO with higher bits added still gives IDNO, and
        // a set not listed here falls to IDOK.
        switch (style & 0x0F) {
        case platform::MB_OKCANCEL:
        case platform::MB_YESNOCANCEL: return platform::IDCANCEL;
        case platform::MB_YESNO: return platform::IDNO;
        default: return platform::IDOK;
        }
    }
};

UnattendedBoxes& unattendedBoxes()
{
    // Built at the first call and kept until static destruction, so the scoped presenters made in
    // both ending paths can refer to one object that outlives the WorkbenchProgram method that
    // installs it.
    static UnattendedBoxes boxes;
    return boxes;
}

// The program whose main block runs; the end of the process reaches it from here.
WorkbenchProgram* runningProgram = nullptr;

void endRunningProgram()
{
    // The pointer is emptied before the call, so a second pass finds nothing to end. After an
    // ordinary run the guard in run() has already set it to null, and the exit handler does
    // nothing.
    if (WorkbenchProgram* program = std::exchange(runningProgram, nullptr))
        program->endFromInsideTheLoop();
}

} // namespace

// With null for commands, commands_ points at this object's own programCommands_; otherwise the
// caller's set is used and is not deleted here. Nothing is created yet: the lambdas below are
// stored and run later. They capture this, so the program object must stay at its address as long
// as the registry can call them.
WorkbenchProgram::WorkbenchProgram(std::string firstArgument, WorkbenchCommands* commands)
    : commands_(commands ? commands : &programCommands_), sequence_(*this, std::move(firstArgument))
{
    forms_.registerForm("TMainForm", [this] {
        // This maker is what sets mainForm_, and only once the constructor has returned. Several
        // makers below dereference mainForm_ without a check, so TMainForm has to be created
        // before them.
        mainForm_ = new TMainForm(*this);
        return static_cast<QWidget*>(mainForm_);
    });
    forms_.registerForm("TPreProcessor", [this] {
        auto* window = new build::PreProcessorWindow;
        programCommands_.Build().SetPreProcessorWindow(window);
        return window;
    });
    forms_.registerForm("TCompileroptions", [this] {
        auto* dialog = new build::TCompileroptions;
        programCommands_.Build().SetCompileroptions(dialog);
        return dialog;
    });
    forms_.registerForm("TCompileinfo", [this] {
        auto* window = new build::TCompileinfo;
        programCommands_.Build().SetCompileinfo(window);
        return window;
    });
    // The editor tools' windows, made hidden.
    const std::pair<const char*, QWidget* (EditorTools::*)(TMainForm&)> tools[] = {
        {"TZeichenTabelle", &EditorTools::CreateZeichenTabelle}, {"TFarben", &EditorTools::CreateFarben},
        {"TBookmark", &EditorTools::CreateBookmark},             {"TFindprocedure", &EditorTools::CreateFindprocedure},
        {"TGhostwriter", &EditorTools::CreateGhostwriter},
    };
    // The array is local to the constructor, so each lambda copies its member pointer and calls
    // through it later. For "TFarben" that makes the call Tools().CreateFarben(*mainForm_).
    for (const auto& [className, create] : tools)
        forms_.registerForm(className, [this, create] { return (programCommands_.Tools().*create)(*mainForm_); });
    // The forms of the options, palette and web links, made hidden.
    MainWindowConcerns& mainWindow = programCommands_.MainWindow();
    // The class name is captured by value because the loop's string may be gone when the maker
    // runs; mainWindow can be captured by reference since it is reached through a member of this
    // program.
    for (const std::string& className : MainWindowConcerns::FormNames())
        forms_.registerForm(className, [this, &mainWindow, className] { return mainWindow.CreateForm(className, *mainForm_); });
    mainWindow.SetUpdateLanguage([this] { updateLanguage(); });
    mainWindow.SetHelpOpener([this](const std::string& page) { openHelpPage(page); });
    mainWindow.SetStartProgram([this](const std::string& browser, const std::vector<std::string>& arguments) {
        browsers_.start(browser, arguments);
    });
    // The form controller is no window; the visual-form client's window stays hidden.
    forms_.registerForm("TVForms", [this] {
        // The controller is made for its effect on the designer alone. The null returned tells the
        // registry that this name has no window behind it.
        programCommands_.Designer().CreateFormController(mainForm_);
        return static_cast<QWidget*>(nullptr);
    });
    forms_.registerForm("TVisualForms", [this] { return static_cast<QWidget*>(programCommands_.Designer().CreateClient()); });
    // The inspector with its value editors and the applet wizard, made hidden.
    forms_.registerForm("TMenuEdit", [this] { return programCommands_.Designer().CreateMenuEdit(mainForm_); });
    forms_.registerForm("TItemEdit", [this] { return programCommands_.Designer().CreateItemEdit(mainForm_); });
    forms_.registerForm("TFontEdit", [this] { return programCommands_.Designer().CreateFontEdit(mainForm_); });
    forms_.registerForm("TInspector", [this] {
        return static_cast<QWidget*>(programCommands_.Designer().CreateInspector(mainForm_));
    });
    forms_.registerForm("TAppletwizard", [this] {
        return static_cast<QWidget*>(programCommands_.Designer().CreateAppletwizard(
            mainForm_,
            [this](const std::string& name) {
                // Files() is asked at the moment the wizard wants a page opened, not when the
                // wizard is made. If there is no file command object then, the wizard is told
                // false.
                FileCommands* files = programCommands_.Files();
                return files && files->OpenAsNewPage(name);
            },
            [this](const std::string& page) { openHelpPage(page); }));
    });
    // The editor pages window is visible from its creation on.
    forms_.registerForm("TTabform", [this] {
        // commands_ is handed on here, so the pages window works with the caller's commands where
        // the constructor was given some, although programCommands_ makes the window.
        QWidget* tabform = programCommands_.CreateTabform(*mainForm_, commands_);
        tabform->show();
        return tabform;
    });
    ProjectCommands& project = programCommands_.Project();
    forms_.registerForm("TNewProject", [&project] { return static_cast<QWidget*>(project.CreateNewProject()); });
    forms_.registerForm("TProjectOverview",
                        [this, &project] { return static_cast<QWidget*>(project.CreateProjectOverview(*mainForm_)); });
    forms_.registerForm("TNewProPath", [&project] { return static_cast<QWidget*>(project.CreateNewProPath()); });
    forms_.registerForm("TGetNewProFileName",
                        [&project] { return static_cast<QWidget*>(project.CreateGetNewProFileName()); });
    forms_.registerForm("TProjects",
                        [this] { return static_cast<QWidget*>(programCommands_.CreateProjects(*mainForm_)); });
    forms_.registerForm("TWatch", [this] { return programCommands_.CreateWatch(); });
    forms_.registerForm("TJavaClient", [this] { return programCommands_.CreateJavaClient(*mainForm_, commands_); });
}

WorkbenchProgram::~WorkbenchProgram()
{
    // Frees the forms while every member is still alive; left to member destruction, browsers_ and
    // the other members declared after forms_ would be gone first. It also covers a program whose
    // forms were created without run() reaching its own freeAll.
    forms_.freeAll();
}

int WorkbenchProgram::run()
{
    // A signal to end that the window thread does not act on in time ends the program from the
    // watchdog's thread; made first, so the handler stops telling it first.
    EndWatchdog watchdog(KeptPages::recoveryDirectory(), endTimes_);
    TerminationSignals termination;
    termination.alsoTell(watchdog.signalEnd());
    QObject::connect(&termination, &TerminationSignals::terminationRequested, [this] { endOnSignal(); });
    struct Watched {
        // Publishes the local watchdog to the two ending methods and withdraws it on every way out
        // of run(), exceptions included. Being declared after the watchdog, this guard goes first,
        // so watchdog_ never points at a destroyed object.
        Watched(EndWatchdog*& member, EndWatchdog& watchdog) : member_(member) { member_ = &watchdog; }
        ~Watched() { member_ = nullptr; }
        EndWatchdog*& member_;
    } watched(watchdog_, watchdog);
    // The texts the watchdog keeps should the window thread get stuck.
    PageSnapshots snapshots([this] { return static_cast<const TTabform*>(programCommands_.Tabform()); },
                            [&watchdog](std::vector<KeptPages::PageText> texts) { watchdog.setTexts(std::move(texts)); });
    // The static makes the registration happen once per process, however often run() is called.
    // The handler itself takes no argument and finds the current program through runningProgram.
    static const bool exitHandled = std::atexit(&endRunningProgram) == 0;
    (void)exitHandled;
    {
        struct Running {
            // Limits the exit handler's reach to the main block: before it and after it, also when
            // it throws, runningProgram is null and the end of the process leaves this object
            // alone.
            explicit Running(WorkbenchProgram* program) { runningProgram = program; }
            ~Running() { runningProgram = nullptr; }
        } running(this);
        sequence_.runProgram();
    }
    // The pages were saved, discarded or kept by now: nothing of them is kept any more.
    snapshots.stop();
    // The forms go in the reverse order of their creation, the main window last.
    forms_.freeAll();
    // The window was freed with the forms, and FormActivate and endFromInsideTheLoop test this
    // pointer before they use it.
    mainForm_ = nullptr;
    // Dropped only after the forms are freed, so a box raised while they close on a signal is
    // still answered without a user.
    unattended_.reset();
    return exitCode_;
}

void WorkbenchProgram::endOnSignal()
{
    // A second signal, or one arriving after the other ending path has begun, stops here, so the
    // pages are not kept twice.
    if (std::exchange(ending_, true))
        return;
    unattended_ = std::make_unique<platform::ScopedMessageBoxPresenter>(unattendedBoxes());
    // Said before the keep, however long it takes: one keeps, the watchdog or this thread.
    if (!watchdog_ || watchdog_->acting()) {
        // Runs when there is no watchdog or when acting() leaves the keep to this thread. A
        // failure is reported and the program still goes on to leave its loops.
        try {
            commands_->KeepUnsavedPages();
        } catch (const std::exception& failure) {
            // The unattended presenter is already in place, so this text goes to standard error
            // and returns at once instead of waiting for a click.
            platform::showMessageBox(mainForm_, failure.what(), "MERIDOLE", platform::MB_OK);
        }
    }
    // Every loop ends, also those of open dialogs and boxes, which answer as their close box.
    QCoreApplication::exit(0);
}

void WorkbenchProgram::endFromInsideTheLoop()
{
    // Installed even when a signal has already set ending_, since the remaining steps may still
    // raise boxes.
    unattended_ = std::make_unique<platform::ScopedMessageBoxPresenter>(unattendedBoxes());
    // As on a signal: one keeps, the watchdog or this thread, and a keep already done is not
    // done again.
    if (!std::exchange(ending_, true) && (!watchdog_ || watchdog_->acting())) {
        try {
            commands_->KeepUnsavedPages();
        } catch (const std::exception& failure) {
            // Caught here because an exception leaving a function that exit() calls would
            // terminate the process, and closeEndpoint below would then be skipped.
            std::fprintf(stderr, "MERIDOLE: %s\n", failure.what());
        }
    }
    // Null when the process ends before the main window was made; there is no endpoint of it to
    // close then.
    if (mainForm_)
        mainForm_->closeEndpoint();
}

// ---- main block

void WorkbenchProgram::initSharedUnits()
{
    InitGlobalScanner();
    InitGlobalToolPool();
    InitGlobalCallback();
    InitCompileLines();
}

void WorkbenchProgram::createSettingsObjects()
{
    // Single instances for the whole run; a second run in the same process starts afresh.
    delete Vars;
    // Only constructed here. The directories and the language are filled in later by readSettings.
    Vars = new TVars;
    delete JavaColors;
    JavaColors = new TJavaColorSet;
}

void WorkbenchProgram::loadBridgeLibraries()
{
    for (const char* name : kBridgeLibraries) {
        // RTLD_NOW resolves all symbols at loading, so a library with a missing one fails here and
        // not at some later call. A failure only beeps and the start goes on; just the handles
        // that are not null are stored, which lets releaseBridgeLibraries close them unchecked.
        void* handle = ::dlopen(platform::programPath(name).c_str(), RTLD_NOW);
        if (handle)
            bridgeLibraries_.push_back(handle);
        else
            platform::beep();
    }
}

void WorkbenchProgram::registerFonts()
{
    // For this process only, so nobody else needs to hear of the change.
    platform::registerDataFonts();
}

void WorkbenchProgram::createForm(const std::string& className)
{
    forms_.create(className);
}

void WorkbenchProgram::runMessageLoop()
{
    // Without a main window no loop is entered and exitCode_ keeps its initial 0.
    if (!mainForm_)
        return;
    mainForm_->show();
    // Blocks until the loop ends. The exit(0) in endOnSignal comes back through here, which is how
    // run() returns 0 after a signal.
    exitCode_ = QApplication::exec();
}

void WorkbenchProgram::releaseBridgeLibraries()
{
    for (void* handle : bridgeLibraries_)
        ::dlclose(handle);
    // Emptied so that a second release does not close the same handles again.
    bridgeLibraries_.clear();
}

// ---- first activation

bool WorkbenchProgram::openBusyAnimation()
{
    // mainForm_ is used unchecked here and in the steps below; FormActivate enters the activation
    // sequence only when it is set.
    return mainForm_->openAnimation(platform::programPath(BusyAnimation::kFileName));
}

void WorkbenchProgram::processPendingMessages()
{
    QCoreApplication::processEvents();
}

void WorkbenchProgram::playAnimation()
{
    // The main window may have no player, in which case playing and pausing are skipped and the
    // start continues.
    if (AnimationPlayer* player = mainForm_->animationPlayer())
        player->play();
}

void WorkbenchProgram::pauseAnimation()
{
    if (AnimationPlayer* player = mainForm_->animationPlayer())
        player->pause();
}

void WorkbenchProgram::initExtras()
{
    extras::initialize(mainForm_);
}

void WorkbenchProgram::initNotices()
{
    notices::initialize(mainForm_);
    notices::update();
}

void WorkbenchProgram::initPickers()
{
    pickers::initialize(mainForm_);
}

void WorkbenchProgram::initDesignlink()
{
    // Opens and resets this workbench's design block before the designer is started.
    VF_Initialize_DLL(commands_->VisualFormsWindow());
}

void WorkbenchProgram::reportRefusedFolders()
{
    ReportRefusedFolders(mainForm_);
}

void WorkbenchProgram::readSettings()
{
    const TDirectories dirs = Init::GetDirs();
    // The language is taken from notices at this moment. A later change reaches Vars through
    // updateLanguage.
    Vars->Initialize(dirs, notices::language());
}

void WorkbenchProgram::lowerAnimationPanel()
{
    mainForm_->aviPanel->lower();
}

void WorkbenchProgram::findKit()
{
    // The disk search is passed as a function, so it runs only if the detection calls for it. Vars
    // must exist by now, as its directory settings are handed over.
    SystemKitEnvironment environment(&WorkbenchProgram::searchDisks);
    KitDetection(environment, platform::programDirectory())
        .findKit(Vars->Dirs.JAVAC_PATH, SystemKitEnvironment::kitConfigured());
}

void WorkbenchProgram::findBrowser()
{
    SystemKitEnvironment environment(&WorkbenchProgram::searchDisks);
    KitDetection(environment, platform::programDirectory()).findBrowser(Vars->Dirs.NETSCAPE_PATH);
}

void WorkbenchProgram::findHelp()
{
    // Only the help search is given the second function, which looks in the documentation places
    // and restricts the owners of the files it accepts.
    SystemKitEnvironment environment(&WorkbenchProgram::searchDisks, &WorkbenchProgram::searchDocumentation);
    KitDetection(environment, platform::programDirectory()).findHelp(Vars->Dirs.ZANTRIVER_PATH);
}

std::string WorkbenchProgram::searchDisks(const std::string& fileName)
{
    return pickers::searchFile(fileName);
}

// The owner list holds the real user id of the process and 0 for root. For a user with id 1000 it
// is {1000, 0}, so a file owned by 1001 is passed over.
std::string WorkbenchProgram::searchDocumentation(const std::string& fileName)
{
    // Another user's file of that name could be anything: it is never taken.
    return pickers::searchFile(fileName, pickers::documentationSearchRoots(), {::getuid(), 0});
}

void WorkbenchProgram::updateColors() { commands_->UpdateColors(""); }
void WorkbenchProgram::buildKeywordTable()
{
    BuildKeywordTable([](const std::string& key, int32_t defaultValue) { return Init::GetColor(key, defaultValue); });
}
void WorkbenchProgram::startJavaClient() { commands_->JavaClientStart(); }
void WorkbenchProgram::startVisualForms() { commands_->VisualFormsStart(); }
void WorkbenchProgram::extrasServersStarted()
{
    extras::serversStarted();
}
void WorkbenchProgram::buildPalettes() { commands_->BuildPalettes(); }

bool WorkbenchProgram::dirsNotSet()
{
    return Init::DirsNotSet();
}

bool WorkbenchProgram::showDirectoriesDialog()
{
    return commands_->SetDirsStart();
}

void WorkbenchProgram::setDirsSet()
{
    Init::SetDirsSet();
}

void WorkbenchProgram::updateLanguage()
{
    const int language = notices::language();
    // Vars is set before any texts are renewed, so code that reads Vars->Language during the
    // updates below sees the new value. The main window's commands reach this method too, through
    // the hook set in the constructor.
    Vars->Language = language;
    notices::update();
    mainForm_->applyLanguageTexts(language);
    commands_->UpdateDialogLanguage(language);
}

void WorkbenchProgram::reportKeptPages()
{
    const std::vector<std::string> kept = KeptPages::takeUnreported();
    // With nothing kept no box appears. The text follows Vars->Language, so the settings have to
    // be read before this step.
    if (!kept.empty())
        platform::showMessageBox(mainForm_, KeptPages::reportText(kept, Vars->Language), "MERIDOLE", platform::MB_OK);
}

void WorkbenchProgram::chooseMenu() { commands_->ChooseMenu(); }
void WorkbenchProgram::openSourceFile(const std::string& name) { commands_->DateiOeffnen(name, true); }
void WorkbenchProgram::openProjectFile(const std::string& name) { commands_->OpenProjectFile(name); }
void WorkbenchProgram::executeWizard(const std::string& name) { commands_->AppletwizardExecute(name); }

bool WorkbenchProgram::showTutorial()
{
    return Init::ShowTutorial();
}

bool WorkbenchProgram::showTips()
{
    return extras::showTips(mainForm_);
}

void WorkbenchProgram::setShowTutorial(bool show)
{
    Init::SetShowTutorial(show);
}

// ---- what the main window reaches

TGeneralOption WorkbenchProgram::GetGeneralOptions()
{
    return Init::GetGeneralOptions();
}

int WorkbenchProgram::InterfaceLanguage()
{
    return notices::language();
}

void WorkbenchProgram::RegisterFileTypes(const TGeneralOption& options)
{
    filetypes::registerFileTypes({options.AssociateJAVA, options.AssociateQNP, options.AssociateCLASS},
                                 platform::programPath("meridole"));
}

void WorkbenchProgram::FormActivate()
{
    // Does nothing while TMainForm is still being constructed, because mainForm_ is assigned after
    // its constructor returns, and nothing again once run() has freed the forms.
    if (mainForm_)
        sequence_.formActivate(*mainForm_);
}

void WorkbenchProgram::openHelpPage(const std::string& path)
{
    // Checked first so that a missing page gives a message naming its path instead of starting a
    // browser on it.
    if (!platform::fileExists(path)) {
        platform::showMessageBox(mainForm_, "Cannot find the help file " + path + ".", "Help", platform::MB_OK);
        return;
    }
    // Before createSettingsObjects has run Vars can be null; an empty browser setting is passed
    // then.
    browsers_.startSetting(Vars ? Vars->Dirs.NETSCAPE_PATH : std::string(), {path});
}

bool WorkbenchProgram::postMessage(uint32_t endpoint, uint32_t message, uint32_t wParam, uint32_t lParam)
{
    return platform::postMessage(endpoint, message, wParam, lParam);
}

std::unique_ptr<AnimationPlayer> WorkbenchProgram::createAnimationPlayer(QWidget* panel)
{
    // Ownership goes to the caller with the returned pointer; the program keeps no reference to
    // the player and reaches it through mainForm_->animationPlayer().
    return std::make_unique<PanelAnimationPlayer>(panel);
}

} // namespace workbench
