// Browsers started by the help and browser commands: a browser that cannot start shows the
// browser-not-found box, one that fails at once the box that no program could show the page;
// every browser is reaped when it ends.
#include "platform/testing/TestApplication.h"
#include "workbench/Core/tests/ProcessEventsUntil.h"

#include "editor/settings/TVars.h"
#include "notices/Notices.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/testing/ScratchDir.h"
#include "workbench/Core/BrowserRuns.h"
#include "workbench/Main/WorkbenchProgram.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>

using namespace workbench;
using workbench::testing::processEventsUntil;
namespace fs = std::filesystem;

namespace {

std::string script(const testing_support::ScratchDir& dir, const std::string& name, const std::string& body,
                   fs::perms permissions = fs::perms::owner_all)
{
    const std::string path = dir.write(name, "#!/bin/sh\n" + body + "\n");
    fs::permissions(path, permissions, fs::perm_options::replace);
    return path;
}

// A process id that names no process, not even a zombie: the child was reaped.
bool reaped(pid_t pid)
{
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

} // namespace

TEST(BrowserRuns, FailingBrowsersShowTheBoxAndEveryOneIsReaped)
{
    testing_support::application();
    notices::update();
    testing_support::ScratchDir dir;
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedMessageBoxPresenter presenter(boxes);
    const std::string notFound = notices::messageText(notices::ER_M_BROWSERNOTFOUND);
    // A browser that started and failed at once: no program could show the page, under its path.
    const auto notShown = [](const std::string& program) {
        return program + "\n" + notices::messageText(notices::ER_M_PAGENOTSHOWN);
    };

    struct Case {
        const char* what;
        std::string program;
        std::string box; // empty: no box
    };
    const std::string xdgOpen = script(dir, "xdg-open", "echo 'no method available' >&2; exit 3");
    const std::string noHandler = script(dir, "no-handler", "exit 4");
    const std::string crashing = script(dir, "crashing", "kill -9 $$");
    const Case cases[] = {
        {"no browser behind it", xdgOpen, notShown(xdgOpen)},
        {"no handler for the page", noHandler, notShown(noHandler)},
        {"killed at once", crashing, notShown(crashing)},
        {"opened the page", script(dir, "browser", "exit 0"), ""},
        {"not executable", script(dir, "plain", "exit 0", fs::perms::owner_read), notFound},
        {"missing", dir.file("missing"), notFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        BrowserRuns runs;
        const pid_t pid = runs.start(c.program, {"/tmp/page.html"});
        ASSERT_TRUE(processEventsUntil([&] { return runs.running() == 0; }));
        if (pid > 0) {
            EXPECT_TRUE(reaped(pid));
        }
        if (!c.box.empty()) {
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].text, c.box);
            EXPECT_EQ(boxes.shown()[0].caption, notices::titleText(notices::ER_T_ERROR));
            EXPECT_EQ(boxes.shown()[0].style, platform::MB_OK);
        } else {
            EXPECT_TRUE(boxes.shown().empty());
        }
    }

    // A browser that ends with a failure after its first seconds has worked: it is only reaped.
    boxes.clear();
    BrowserRuns runs(std::chrono::milliseconds(0));
    const pid_t pid = runs.start(script(dir, "late", "exit 1"), {});
    ASSERT_TRUE(processEventsUntil([&] { return runs.running() == 0; }));
    EXPECT_TRUE(reaped(pid));
    EXPECT_TRUE(boxes.shown().empty());
}

// The help command hands the page to the browser of the settings and watches it.
TEST(BrowserRuns, HelpPagesGoToTheWatchedBrowser)
{
    testing_support::application();
    testing_support::ScratchEnvironment environment;
    testing_support::ScratchDir dir;
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedMessageBoxPresenter presenter(boxes);
    WorkbenchProgram program("");
    program.createSettingsObjects();
    notices::update();
    const std::string page = dir.write("page.html", "<p>help</p>");

    Vars->Dirs.NETSCAPE_PATH = script(dir, "browser", "echo \"$1\" > \"$0.page\"; exit 4");
    program.openHelpPage(page);
    ASSERT_TRUE(processEventsUntil([&] { return program.browsers().running() == 0; }));
    EXPECT_EQ(dir.read("browser.page"), page + "\n");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, Vars->Dirs.NETSCAPE_PATH + "\n" + notices::messageText(notices::ER_M_PAGENOTSHOWN));
}
