/*
 * Stands in for the program's start-up steps in a test: nothing real is started, and each step
 * only leaves its name in a shared list. Every override goes through one private recorder, which
 * may throw instead of recording. Steps that return a value then hand back a field the test can
 * set beforehand, and two of them run a test's callback in between. A test sets the fields, runs
 * the code that drives the steps, and compares the list with the order it expects.
 */
#pragma once
// Start-up steps that record each call, with answers a test can set.
#include "workbench/Core/MainWindowState.h"
#include "workbench/Main/StartupSteps.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace workbench::testing {

class RecordingStartupSteps : public StartupSteps {
public:
    std::vector<std::string> calls;
    // Filled only while state is set. It lines up index by index with calls only if state was set
    // before the first step; set after three steps, busyDuring[0] belongs to calls[3].
    std::vector<bool> busyDuring;   // the busy flag seen by each call of the first-activation body
    const MainWindowState* state = nullptr;

    bool animationOpens = true;
    bool dirsNotSetAnswer = false;
    bool directoriesDialogAvailable = true;
    bool showTutorialAnswer = true;
    bool tipsAgainAnswer = true;
    // Run inside a step, to act as a message that arrives there (a re-activation, say).
    std::function<void()> duringPendingMessages;
    std::function<void()> duringDirectoriesDialog;
    // Compared with the whole recorded text, argument included: "createForm" matches nothing,
    // "createForm:TMainForm" matches that one form.
    std::string failAt;   // a step that throws

    void initSharedUnits() override { record("initSharedUnits"); }
    void createSettingsObjects() override { record("createSettingsObjects"); }
    void loadBridgeLibraries() override { record("loadBridgeLibraries"); }
    void registerFonts() override { record("registerFonts"); }
    void createForm(const std::string& className) override { record("createForm:" + className); }
    void runMessageLoop() override { record("runMessageLoop"); }
    void releaseBridgeLibraries() override { record("releaseBridgeLibraries"); }

    bool openBusyAnimation() override { record("openBusyAnimation"); return animationOpens; }
    void processPendingMessages() override
    {
        // Recorded before the callback runs, so steps the callback causes come after this one in
        // calls. The callback stays set and runs again at each call, so one that leads back here
        // must guard against endless recursion.
        record("processPendingMessages");
        if (duringPendingMessages)
            duringPendingMessages();
    }
    void playAnimation() override { record("playAnimation"); }
    void pauseAnimation() override { record("pauseAnimation"); }
    void initExtras() override { record("initExtras"); }
    void initNotices() override { record("initNotices"); }
    void initPickers() override { record("initPickers"); }
    void initDesignlink() override { record("initDesignlink"); }
    void reportRefusedFolders() override { record("reportRefusedFolders"); }
    void readSettings() override { record("readSettings"); }
    void lowerAnimationPanel() override { record("lowerAnimationPanel"); }
    void findKit() override { record("findKit"); }
    void findBrowser() override { record("findBrowser"); }
    void findHelp() override { record("findHelp"); }
    void updateColors() override { record("updateColors"); }
    void buildKeywordTable() override { record("buildKeywordTable"); }
    void startJavaClient() override { record("startJavaClient"); }
    void startVisualForms() override { record("startVisualForms"); }
    void extrasServersStarted() override { record("extrasServersStarted"); }
    void buildPalettes() override { record("buildPalettes"); }
    bool dirsNotSet() override { record("dirsNotSet"); return dirsNotSetAnswer; }
    bool showDirectoriesDialog() override
    {
        record("showDirectoriesDialog");
        if (duringDirectoriesDialog)
            duringDirectoriesDialog();
        // Read after the callback, which can therefore still change the answer.
        return directoriesDialogAvailable;
    }
    void setDirsSet() override { record("setDirsSet"); }
    void updateLanguage() override { record("updateLanguage"); }
    void reportKeptPages() override { record("reportKeptPages"); }
    void chooseMenu() override { record("chooseMenu"); }
    void openSourceFile(const std::string& name) override { record("openSourceFile:" + name); }
    void openProjectFile(const std::string& name) override { record("openProjectFile:" + name); }
    void executeWizard(const std::string& name) override { record("executeWizard:" + name); }
    bool showTutorial() override { record("showTutorial"); return showTutorialAnswer; }
    bool showTips() override { record("showTips"); return tipsAgainAnswer; }
    void setShowTutorial(bool show) override { record(show ? "setShowTutorial:1" : "setShowTutorial:0"); }

private:
    void record(std::string call)
    {
        // Checked before anything is stored, so a step that throws appears in neither list, and
        // its callback and answer are skipped.
        if (call == failAt)
            throw std::runtime_error("step failed: " + call);
        if (state)
            busyDuring.push_back(state->Busy);
        // Moved from last, because the comparison and the exception text above still need the
        // string.
        calls.push_back(std::move(call));
    }
};

} // namespace workbench::testing
