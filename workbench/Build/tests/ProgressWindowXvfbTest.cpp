// The compile-progress window on a display of its own without a window manager, so that the X
// server stacks the windows exactly as they ask: its five-second tick and the end of a run bring
// it above the workbench's windows, but never above a modal dialog (Options | Compiler), whose
// fields the user is typing in.
#include "java/appletviewer/testing/X11Windows.h"
#include "platform/testing/TestApplication.h"
#include "workbench/Build/TCompileinfo.h"
#include "workbench/Build/TCompileroptions.h"
#include "workbench/Core/tests/ProcessEventsUntil.h"

#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

using workbench::testing::processEventsUntil;

namespace {

const std::string kProgress = "Compiling in progress...";
const std::string kDialog = "Options | Compiler";

// True when both windows are shown and upper stands above lower.
bool above(const std::string& upper, const std::string& lower)
{
    const std::vector<std::string> stack = x11testing::stackedTitles();
    const auto upperAt = std::find(stack.begin(), stack.end(), upper);
    const auto lowerAt = std::find(stack.begin(), stack.end(), lower);
    return upperAt != stack.end() && lowerAt != stack.end() && upperAt > lowerAt;
}

// Waits until the display has carried out everything the program asked so far: the server takes
// one program's requests in order, so a title asked for last shows once those before it are done.
bool settled(QWidget& marker)
{
    static int round = 0;
    const std::string title = "marker " + std::to_string(++round);
    marker.setWindowTitle(QString::fromStdString(title));
    return processEventsUntil([&] {
        const std::vector<std::string> stack = x11testing::stackedTitles();
        return std::find(stack.begin(), stack.end(), title) != stack.end();
    });
}

} // namespace

TEST(ProgressWindowXvfb, ItNeverComesAboveAModalDialog)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    testing_support::application();
    QWidget mainWindow;
    mainWindow.resize(640, 480);
    mainWindow.show();
    ASSERT_TRUE(settled(mainWindow));
    const std::string mainTitle = mainWindow.windowTitle().toStdString();

    build::TCompileinfo progress(&mainWindow);
    progress.Timer1->stop(); // the test ticks it
    progress.Start();
    ASSERT_TRUE(processEventsUntil([&] { return above(kProgress, mainTitle); }));

    // After a compile with errors the user opens Options | Compiler.
    progress.SetErrors(3);
    progress.Finish();
    build::TCompileroptions dialog(&mainWindow);
    dialog.setModal(true);
    dialog.show();
    ASSERT_TRUE(processEventsUntil([&] { return above(kDialog, kProgress); }));

    for (int tick = 1; tick <= 3; ++tick) {
        SCOPED_TRACE("tick " + std::to_string(tick));
        progress.Timer1Timer();
        ASSERT_TRUE(settled(mainWindow));
        EXPECT_TRUE(above(kDialog, kProgress));
    }
    // The end of the next run, or a project command refused while it runs, likewise.
    progress.BringToFront();
    ASSERT_TRUE(settled(mainWindow));
    EXPECT_TRUE(above(kDialog, kProgress));
    EXPECT_TRUE(progress.isVisible());

    // Once the dialog has closed, the next tick brings the window to the front again.
    dialog.hide();
    mainWindow.raise();
    ASSERT_TRUE(settled(mainWindow));
    const std::string mainNow = mainWindow.windowTitle().toStdString();
    ASSERT_TRUE(above(mainNow, kProgress));
    progress.Timer1Timer();
    EXPECT_TRUE(processEventsUntil([&] { return above(kProgress, mainNow); }));
}
