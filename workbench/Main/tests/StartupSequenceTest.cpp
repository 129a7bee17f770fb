/*
 * Checks the order of the workbench's start with recorded steps in place of real ones.
 * StartupSequence calls the steps object, which appends each call's name to a list and gives the
 * answers a test has set beforehand; the tests then compare the list or a stretch of it.
 * MainWindowState carries the flags from one activation to the next, so tests of repeated
 * activation pass the same state again. Where a test also hands that state to the recorder, the
 * busy flag is noted at each call. The last test looks at the nesting of busy holds alone.
 */
#include "RecordingStartupSteps.h"
#include "workbench/Main/StartupSequence.h"

#include <algorithm>
#include <gtest/gtest.h>

using workbench::MainWindowState;
using workbench::StartupSequence;
using workbench::testing::RecordingStartupSteps;
using Calls = std::vector<std::string>;

namespace {

// The recorder's default answers give this list: the animation opens, the directories are already
// set, and the tips are shown and stay on. Without an argument nothing is opened between
// chooseMenu and showTutorial.
const Calls kBodyWithoutArgument = {
    "openBusyAnimation", "processPendingMessages", "playAnimation", "pauseAnimation",
    "initExtras", "initNotices", "initPickers", "initDesignlink", "reportRefusedFolders",
    "readSettings", "lowerAnimationPanel", "findKit", "findBrowser", "findHelp",
    "updateColors", "buildKeywordTable",
    "startJavaClient", "startVisualForms", "extrasServersStarted", "buildPalettes",
    "dirsNotSet", "updateLanguage", "reportKeptPages", "chooseMenu",
    "showTutorial", "showTips",
    // every activation ends by redrawing the animation frame
    "playAnimation", "pauseAnimation",
};

// Returns the calls strictly between the first occurrence of first and the next last after it; in
// the list above, dirsNotSet to reportKeptPages gives just updateLanguage. The result is empty
// when nothing lies between them, but also when either name is missing.
Calls callsBetween(const Calls& calls, const std::string& first, const std::string& last)
{
    const auto from = std::find(calls.begin(), calls.end(), first);
    const auto to = std::find(from, calls.end(), last);
    return to == calls.end() ? Calls{} : Calls(from + 1, to);
}

} // namespace

TEST(StartupSequence, MainBlockCreatesTheFormsInOrderAroundTheMessageLoop)
{
    RecordingStartupSteps steps;
    // The recorded message loop returns at once, and no form is activated, so no step of the
    // activation body appears in the list.
    StartupSequence(steps, "").runProgram();

    Calls expected = {"initSharedUnits", "createSettingsObjects", "loadBridgeLibraries", "registerFonts"};
    for (const std::string& form : StartupSequence::formCreationOrder())
        expected.push_back("createForm:" + form);
    expected.push_back("runMessageLoop");
    expected.push_back("releaseBridgeLibraries");
    EXPECT_EQ(steps.calls, expected);
    // The expected calls above are built from formCreationOrder itself and would follow any change
    // to it. These checks fix its two ends and its length independently.
    EXPECT_EQ(StartupSequence::formCreationOrder().front(), "TMainForm");
    EXPECT_EQ(StartupSequence::formCreationOrder().back(), "TVisualForms");
    EXPECT_EQ(StartupSequence::formCreationOrder().size(), 29u);
}

TEST(StartupSequence, FirstActivationRunsTheBodyOnceWithBusySetThroughout)
{
    RecordingStartupSteps steps;
    MainWindowState state;
    // The recorder needs the state to note Busy at each call in busyDuring.
    steps.state = &state;
    StartupSequence sequence(steps, "");

    sequence.formActivate(state);

    EXPECT_EQ(steps.calls, kBodyWithoutArgument);
    EXPECT_TRUE(state.WasActivated);
    EXPECT_TRUE(state.StartupDone);
    EXPECT_TRUE(state.AnimationOpen);
    EXPECT_FALSE(state.Busy);
    // Busy from the first step of the body to the tips, clear for the final frame redraw.
    ASSERT_EQ(steps.busyDuring.size(), steps.calls.size());
    // The last two entries are the closing playAnimation and pauseAnimation, so of the 28 calls
    // the indices 0 to 25 are checked, up to showTips. Adding 2 to i avoids the wrap that
    // subtracting from a small unsigned size would give.
    for (size_t i = 0; i + 2 < steps.busyDuring.size(); ++i)
        EXPECT_TRUE(steps.busyDuring[i]) << steps.calls[i];
    EXPECT_FALSE(steps.busyDuring.back());
}

TEST(StartupSequence, ReactivationAfterStartupOnlyRedrawsTheAnimation)
{
    RecordingStartupSteps steps;
    MainWindowState state;
    // The argument names a source file, so a body that ran twice would also open it twice.
    StartupSequence sequence(steps, "/src/A.java");
    sequence.formActivate(state);
    steps.calls.clear();
    // Clearing this flag shows that it is not what keeps the body from running again; the second
    // activation merely sets it anew.
    state.WasActivated = false;

    sequence.formActivate(state);

    EXPECT_EQ(steps.calls, (Calls{"playAnimation", "pauseAnimation"}));
    EXPECT_TRUE(state.WasActivated);
    EXPECT_FALSE(state.Busy);
}

// Activations that arrive while the body runs (a pumped message, a dialog closing) run none of
// the body's steps and leave the busy flag set until the body ends.
TEST(StartupSequence, ReactivationDuringTheBodyRunsNothingAgain)
{
    RecordingStartupSteps steps;
    MainWindowState state;
    steps.state = &state;
    // Without this answer the directories dialog is never shown, and its callback below would not
    // run.
    steps.dirsNotSetAnswer = true;
    StartupSequence sequence(steps, "");
    // Both callbacks enter formActivate again with the same state while the outer call is still
    // inside its body.
    steps.duringPendingMessages = [&] { sequence.formActivate(state); };
    steps.duringDirectoriesDialog = [&] { sequence.formActivate(state); };

    sequence.formActivate(state);

    EXPECT_EQ(std::count(steps.calls.begin(), steps.calls.end(), "openBusyAnimation"), 1);
    EXPECT_EQ(std::count(steps.calls.begin(), steps.calls.end(), "findKit"), 1);
    EXPECT_EQ(std::count(steps.calls.begin(), steps.calls.end(), "showTips"), 1);
    // Inside the dialog the animation is open by then, so that activation redraws its frame.
    EXPECT_EQ(callsBetween(steps.calls, "showDirectoriesDialog", "setDirsSet"),
              (Calls{"playAnimation", "pauseAnimation"}));
    // Inside the first pump the animation is not open yet, so that activation adds nothing:
    // only the body's own play and pause follow the pump.
    EXPECT_EQ(callsBetween(steps.calls, "processPendingMessages", "initExtras"),
              (Calls{"playAnimation", "pauseAnimation"}));
    // An inner activation that cleared Busy on its way out would show up as false in a later
    // entry. The last two entries belong to the outer call's final redraw and are left out.
    EXPECT_TRUE(std::all_of(steps.busyDuring.begin(), steps.busyDuring.end() - 2, [](bool b) { return b; }));
    EXPECT_FALSE(state.Busy);
}

// The panel stays empty for later activations too: the second one adds no call, which is why
// showTips is still the last.
TEST(StartupSequence, MissingAnimationLeavesThePanelEmptyAndStartupGoesOn)
{
    RecordingStartupSteps steps;
    MainWindowState state;
    steps.animationOpens = false;
    StartupSequence sequence(steps, "");

    sequence.formActivate(state);
    sequence.formActivate(state);

    EXPECT_FALSE(state.AnimationOpen);
    EXPECT_EQ(std::count(steps.calls.begin(), steps.calls.end(), "playAnimation"), 0);
    EXPECT_EQ(std::count(steps.calls.begin(), steps.calls.end(), "chooseMenu"), 1);
    EXPECT_EQ(steps.calls.back(), "showTips");
    EXPECT_FALSE(state.Busy);
}

TEST(StartupSequence, FirstStartShowsTheDirectoriesDialogThenMarksIt)
{
    RecordingStartupSteps steps;
    MainWindowState state;
    steps.dirsNotSetAnswer = true;
    StartupSequence(steps, "").formActivate(state);
    // The marker comes after the dialog, so a start that never gets to show it leaves the
    // directories unmarked.
    EXPECT_EQ(callsBetween(steps.calls, "buildPalettes", "updateLanguage"),
              (Calls{"dirsNotSet", "showDirectoriesDialog", "setDirsSet"}));

    // Without a dialog to show, the marker waits for a start that can show it.
    RecordingStartupSteps withoutDialog;
    withoutDialog.dirsNotSetAnswer = true;
    withoutDialog.directoriesDialogAvailable = false;
    MainWindowState freshState;
    StartupSequence(withoutDialog, "").formActivate(freshState);
    EXPECT_EQ(callsBetween(withoutDialog.calls, "buildPalettes", "updateLanguage"),
              (Calls{"dirsNotSet", "showDirectoriesDialog"}));
}

// showTutorial is asked on each start, and its answer decides whether the tips window comes. Only
// when that window is shown does its own answer count: a no is stored as setShowTutorial:0. In the
// third case the tips are not shown, so nothing is stored.
TEST(StartupSequence, TipsWindowComesWhenAskedForAndCanBeTurnedOff)
{
    struct Case {
        bool tutorial;
        bool tipsAgain;
        Calls tail;
    };
    const Case cases[] = {
        {true, true, {"showTutorial", "showTips"}},
        {true, false, {"showTutorial", "showTips", "setShowTutorial:0"}},
        {false, true, {"showTutorial"}},
    };
    for (const Case& c : cases) {
        RecordingStartupSteps steps;
        MainWindowState state;
        // With no animation there is no closing redraw, and the recorded calls end with the tips
        // steps.
        steps.animationOpens = false;
        steps.showTutorialAnswer = c.tutorial;
        steps.tipsAgainAnswer = c.tipsAgain;
        StartupSequence(steps, "").formActivate(state);
        const Calls tail(std::find(steps.calls.begin(), steps.calls.end(), "showTutorial"), steps.calls.end());
        EXPECT_EQ(tail, c.tail) << c.tutorial << c.tipsAgain;
    }
}

TEST(StartupSequence, CommandLineArgumentOpensBySuffix)
{
    struct Case {
        std::string argument;
        Calls opened;
    };
    const Case cases[] = {
        {"", {}},
        {"file:///home/ann/Ticker.java", {"openSourceFile:/home/ann/Ticker.java"}},
        {"FILE:///home/ann/Ticker.java", {"openSourceFile:/home/ann/Ticker.java"}},
        {"/home/ann/APPLET.JAVA", {"openSourceFile:/home/ann/APPLET.JAVA"}},
        {"/home/ann/readme.txt", {}},
        {"/home/ann/Game.qnp", {"openProjectFile:/home/ann/Game.qnp"}},
        {"/home/ann/Game.QNP", {"openProjectFile:/home/ann/Game.QNP"}},
        {"/home/ann/Ticker.wiz", {"executeWizard:/home/ann/Ticker.wiz"}},
        {"/home/ann/dir.java/notes", {}},
    };
    for (const Case& c : cases) {
        RecordingStartupSteps steps;
        MainWindowState state;
        StartupSequence(steps, c.argument).formActivate(state);
        // The file is opened after the menu is chosen and before the tutorial question, so an
        // empty stretch means that nothing was opened.
        EXPECT_EQ(callsBetween(steps.calls, "chooseMenu", "showTutorial"), c.opened) << c.argument;
    }
}

// The exception reaches the caller, and the busy hold is released on the way out. StartupDone is
// set all the same, although the steps after findKit, such as buildPalettes, were not reached.
TEST(StartupSequence, FailingStepEndsTheBodyButNotTheBusyFlag)
{
    RecordingStartupSteps steps;
    MainWindowState state;
    steps.failAt = "findKit";
    StartupSequence sequence(steps, "");

    EXPECT_THROW(sequence.formActivate(state), std::runtime_error);
    EXPECT_FALSE(state.Busy);
    EXPECT_TRUE(state.StartupDone);
    EXPECT_EQ(std::count(steps.calls.begin(), steps.calls.end(), "buildPalettes"), 0);
}

// A run compiles first: the compile's hold ending leaves the run's; an extra release does not
// cancel a later hold.
TEST(MainWindowState, BusyHoldsNest)
{
    // The holds count 1, 2, 1 and Busy stays set; the second release brings them to 0 and clears
    // it. The extra release must leave the count at 0: at -1 the next hold would only reach 0, and
    // Busy would stay clear during it.
    MainWindowState state;
    state.HoldBusy(true);
    state.HoldBusy(true);
    state.HoldBusy(false);
    EXPECT_TRUE(state.Busy);
    state.HoldBusy(false);
    EXPECT_FALSE(state.Busy);
    state.HoldBusy(false);
    state.HoldBusy(true);
    EXPECT_TRUE(state.Busy);
}
