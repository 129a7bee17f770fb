#include "workbench/Main/StartupSequence.h"

#include "workbench/Main/CommandLineArgument.h"

namespace workbench {

StartupSequence::StartupSequence(StartupSteps& steps, std::string firstArgument)
    : steps_(steps), firstArgument_(std::move(firstArgument))
{
}

const std::vector<std::string>& StartupSequence::formCreationOrder()
{
    // The main window first, so its creation runs before any other form exists; the form
    // controller comes between the palette dialog and the directories dialog.
    static const std::vector<std::string> order = {
        "TMainForm", "TPreProcessor", "TMenuEdit", "TItemEdit", "TFontEdit", "TcustomizeTabs",
        "TVForms", "TSetDirs", "TZeichenTabelle", "TFarben", "TBookmark", "TSetLanguage",
        "TFindprocedure", "TGhostwriter", "TCompileroptions", "TNewProject", "TProjectOverview",
        "TCompileinfo", "TNewProPath", "TGetNewProFileName", "TGeneralOptionsDialog", "TInspector",
        "TTabform", "TProjects", "TAppletwizard", "TWatch", "TJavaClient", "TWWWConnect",
        "TVisualForms",
    };
    return order;
}

void StartupSequence::runProgram()
{
    steps_.initSharedUnits();
    steps_.createSettingsObjects();
    steps_.loadBridgeLibraries();
    steps_.registerFonts();
    for (const std::string& form : formCreationOrder())
        steps_.createForm(form);
    steps_.runMessageLoop();
    steps_.releaseBridgeLibraries();
}

void StartupSequence::formActivate(MainWindowState& state)
{
    state.WasActivated = true;
    if (!state.StartupDone)
        startupBody(state);
    // Every activation redraws the current animation frame; the animation timer takes over.
    if (state.AnimationOpen) {
        steps_.playAnimation();
        steps_.pauseAnimation();
    }
}

void StartupSequence::startupBody(MainWindowState& state)
{
    // Marked before anything below can pump messages: an activation from inside the body (a
    // dialog closing, a search window) must not start the body again.
    state.StartupDone = true;
    state.Busy = true;
    // A step that fails ends the body; the busy animation must not go on for ever after it.
    struct BusyGuard {
        bool& busy;
        ~BusyGuard() { busy = false; }
    } busyGuard{state.Busy};

    const bool opened = steps_.openBusyAnimation();
    steps_.processPendingMessages();
    if (opened) {
        steps_.playAnimation();
        steps_.pauseAnimation();
    }
    // A missing or unplayable animation leaves the panel empty; start-up goes on.
    state.AnimationOpen = opened;

    steps_.initExtras();
    steps_.initNotices();
    steps_.initPickers();
    steps_.initDesignlink();

    // Before anything asks about settings (the first start's directories dialog, say), the user
    // learns that this run's settings are not the ones kept.
    steps_.reportRefusedFolders();
    steps_.readSettings();
    steps_.lowerAnimationPanel();
    steps_.findKit();
    steps_.findBrowser();
    steps_.findHelp();
    steps_.updateColors();
    steps_.buildKeywordTable();

    steps_.startJavaClient();
    steps_.startVisualForms();
    steps_.extrasServersStarted();
    steps_.buildPalettes();

    if (steps_.dirsNotSet()) {
        if (steps_.showDirectoriesDialog())
            steps_.setDirsSet();
    }
    steps_.updateLanguage();
    steps_.reportKeptPages();
    steps_.chooseMenu();
    openCommandLineFile();

    if (steps_.showTutorial() && !steps_.showTips())
        steps_.setShowTutorial(false);
    state.Busy = false;
}

void StartupSequence::openCommandLineFile()
{
    const std::string& argument = firstArgument_;
    if (argument.empty())
        return;
    // Three independent tests, as each extension can only match one of them.
    if (CommandLineArgument::isJavaSource(argument))
        steps_.openSourceFile(CommandLineArgument::sourceFileName(argument));
    if (CommandLineArgument::isProject(argument))
        steps_.openProjectFile(argument);
    if (CommandLineArgument::isWizard(argument))
        steps_.executeWizard(argument);
}

} // namespace workbench
