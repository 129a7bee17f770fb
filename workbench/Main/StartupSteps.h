#pragma once
// The steps the workbench takes while it comes up, one call each. StartupSequence calls them in
// their fixed order; the program wires them to the libraries and tests record them.
#include <string>

namespace workbench {

class StartupSteps {
public:
    virtual ~StartupSteps() = default;

    // Program main block.
    virtual void initSharedUnits() = 0;         // scanner, string helpers, mark receiver
    virtual void createSettingsObjects() = 0;   // Vars, JavaColors
    virtual void loadBridgeLibraries() = 0;     // a load that fails only beeps
    virtual void registerFonts() = 0;           // the data directory's fonts; a failure only beeps
    virtual void createForm(const std::string& className) = 0;
    virtual void runMessageLoop() = 0;
    virtual void releaseBridgeLibraries() = 0;

    // First activation of the main window.
    virtual bool openBusyAnimation() = 0;       // false: missing or unplayable file
    virtual void processPendingMessages() = 0;
    virtual void playAnimation() = 0;
    virtual void pauseAnimation() = 0;
    virtual void initExtras() = 0;
    virtual void initNotices() = 0;
    virtual void initPickers() = 0;
    virtual void initDesignlink() = 0;
    virtual void reportRefusedFolders() = 0;    // settings or data folders others may change
    virtual void readSettings() = 0;            // directories and language into Vars
    virtual void lowerAnimationPanel() = 0;
    virtual void findKit() = 0;
    virtual void findBrowser() = 0;
    virtual void findHelp() = 0;
    virtual void updateColors() = 0;
    virtual void buildKeywordTable() = 0;
    virtual void startJavaClient() = 0;
    virtual void startVisualForms() = 0;
    virtual void extrasServersStarted() = 0;
    virtual void buildPalettes() = 0;
    virtual bool dirsNotSet() = 0;
    virtual bool showDirectoriesDialog() = 0; // false when no dialog could be shown
    virtual void setDirsSet() = 0;
    virtual void updateLanguage() = 0;
    virtual void reportKeptPages() = 0;         // texts kept when an earlier run ended unasked
    virtual void chooseMenu() = 0;
    virtual void openSourceFile(const std::string& name) = 0;
    virtual void openProjectFile(const std::string& name) = 0;
    virtual void executeWizard(const std::string& name) = 0;
    virtual bool showTutorial() = 0;
    virtual bool showTips() = 0;                // true: show the tips again at the next start
    virtual void setShowTutorial(bool show) = 0;
};

} // namespace workbench
