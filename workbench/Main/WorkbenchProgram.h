#pragma once
// The workbench program: its main block, the start-up steps wired to the libraries, and what
// the main window reaches outside itself. The other windows' operations go to WorkbenchCommands
// (the program's ProgramCommands).
#include "workbench/Core/BrowserRuns.h"
#include "workbench/Main/FormRegistry.h"
#include "workbench/Core/MainFormLinks.h"
#include "workbench/Main/EndWatchdog.h"
#include "workbench/Main/ProgramCommands.h"
#include "workbench/Main/StartupSequence.h"
#include "workbench/Main/StartupSteps.h"
#include "platform/MessageBox.h"

#include <memory>
#include <string>
#include <vector>

namespace workbench {

class TMainForm;

class WorkbenchProgram : public StartupSteps, public MainFormLinks {
public:
    // commands: the other windows' operations; null for the program's own (ProgramCommands).
    explicit WorkbenchProgram(std::string firstArgument, WorkbenchCommands* commands = nullptr);
    ~WorkbenchProgram() override;

    // The main block; returns the message loop's exit code once the main window has closed, or
    // 0 once a signal to end (SIGTERM, SIGHUP, SIGINT) has ended it.
    int run();

    // A signal to end: the texts of unsaved pages are kept for recovery, nothing is asked or
    // written over the user's files, and the program ends the normal way (windows freed, its
    // endpoint, blocks and children gone). Boxes on the way out are not shown but written to
    // standard error and answered as their close box answers.
    void endOnSignal();
    // The process ends from inside the message loop (Qt ends it when the display goes away, as
    // at a logout without a session manager): the unsaved texts are kept as on a signal and the
    // endpoint's socket is removed; nothing else can run any more.
    void endFromInsideTheLoop();
    // The times a signal to end gives the program (tests shorten them); before run().
    void setEndTimes(const EndTimes& times) { endTimes_ = times; }

    TMainForm* mainForm() const { return mainForm_; }
    FormRegistry& forms() { return forms_; }
    ProgramCommands& programCommands() { return programCommands_; }
    BrowserRuns& browsers() { return browsers_; }

    // StartupSteps
    void initSharedUnits() override;
    void createSettingsObjects() override;
    void loadBridgeLibraries() override;
    void registerFonts() override;
    void createForm(const std::string& className) override;
    void runMessageLoop() override;
    void releaseBridgeLibraries() override;
    bool openBusyAnimation() override;
    void processPendingMessages() override;
    void playAnimation() override;
    void pauseAnimation() override;
    void initExtras() override;
    void initNotices() override;
    void initPickers() override;
    void initDesignlink() override;
    void reportRefusedFolders() override;
    void readSettings() override;
    void lowerAnimationPanel() override;
    void findKit() override;
    void findBrowser() override;
    void findHelp() override;
    void updateColors() override;
    void buildKeywordTable() override;
    void startJavaClient() override;
    void startVisualForms() override;
    void extrasServersStarted() override;
    void buildPalettes() override;
    bool dirsNotSet() override;
    bool showDirectoriesDialog() override;
    void setDirsSet() override;
    void updateLanguage() override;
    void reportKeptPages() override;
    void chooseMenu() override;
    void openSourceFile(const std::string& name) override;
    void openProjectFile(const std::string& name) override;
    void executeWizard(const std::string& name) override;
    bool showTutorial() override;
    bool showTips() override;
    void setShowTutorial(bool show) override;

    // MainFormLinks
    WorkbenchCommands& commands() override { return *commands_; }
    TGeneralOption GetGeneralOptions() override;
    int InterfaceLanguage() override;
    void RegisterFileTypes(const TGeneralOption& options) override;
    void FormActivate() override;
    void openHelpPage(const std::string& path) override;
    bool postMessage(uint32_t endpoint, uint32_t message, uint32_t wParam, uint32_t lParam) override;
    std::unique_ptr<AnimationPlayer> createAnimationPlayer(QWidget* panel) override;

    // The disk search used when a path is found nowhere else.
    static std::string searchDisks(const std::string& fileName);
    // The search of the places documentation is kept, for files of the user or of root.
    static std::string searchDocumentation(const std::string& fileName);

private:
    ProgramCommands programCommands_;
    WorkbenchCommands* commands_;
    StartupSequence sequence_;
    FormRegistry forms_;
    TMainForm* mainForm_ = nullptr;
    std::vector<void*> bridgeLibraries_;
    BrowserRuns browsers_;
    bool ending_ = false;
    EndTimes endTimes_;
    EndWatchdog* watchdog_ = nullptr; // while run() runs
    std::unique_ptr<platform::ScopedMessageBoxPresenter> unattended_;
    int exitCode_ = 0;
};

} // namespace workbench
