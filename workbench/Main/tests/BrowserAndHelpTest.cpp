// The Help, Tools, Vesks and Window commands on the real main window, offscreen: the web links
// and the browser with a recording script as the browser (also missing), WM_USER+11 from a
// second process, the help windows and the hidden item's key, the reference help, the add-on
// started with the endpoint id, and the editor pages window brought back.
#include "ProgramFixture.h"

#include "platform/Process.h"
#include "platform/ProgramDirs.h"
#include "workbench/Browser/BrowserCommands.h"
#include "workbench/Browser/TWWWConnect.h"
#include "workbench/Main/MainWindowConcerns.h"

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <functional>


using namespace workbench;
using namespace workbench::testing;
namespace fs = std::filesystem;

namespace {

class BrowserAndHelpTest : public ProgramFixture {
protected:
    // Shows the web links from the menu and presses one of the dialog's buttons.
    int pressInWebLinks(const char* button)
    {
        int result = -1;
        ModalScript script([&](QWidget* modal) {
            auto* dialog = as<TWWWConnect>(modal);
            ASSERT_NE(dialog, nullptr);
            QObject::connect(dialog, &QDialog::finished, dialog, [&](int code) { result = code; },
                             Qt::SingleShotConnection);
            dialog->findChild<QPushButton*>(button)->click();
        });
        run("WWW1");
        EXPECT_TRUE(script.ran());
        return result;
    }

    std::string about = platform::programPath("HELP/about.html");
};

} // namespace

// Each link's button starts the browser of the settings with the link and closes the dialog;
// "Close" starts nothing. With no browser each button says so and still closes the dialog.
TEST_F(BrowserAndHelpTest, WebLinksStartTheBrowserWithTheirAddress)
{
    // Each start is awaited before the next, so the lines come in the order of the presses.
    EXPECT_EQ(pressInWebLinks("Button1"), TWWWConnect::kLinkResult);
    browser.lines(1);
    EXPECT_EQ(pressInWebLinks("Button3"), TWWWConnect::kLinkResult);
    browser.lines(2);
    EXPECT_EQ(pressInWebLinks("Button4"), TWWWConnect::kCloseResult);
    EXPECT_EQ(pressInWebLinks("Button2"), TWWWConnect::kLinkResult);
    EXPECT_EQ(browser.lines(3), (std::vector<std::string>{"[" + about + "]", "[https://openjdk.org/]", "[" + about + "]"}));
    EXPECT_TRUE(platform::fileExists(about));
    EXPECT_TRUE(boxes.shown().empty());

    Vars->Dirs.NETSCAPE_PATH = files.file("gone/browser");
    for (const char* button : {"Button1", "Button2", "Button3"}) {
        boxes.clear();
        EXPECT_EQ(pressInWebLinks(button), TWWWConnect::kLinkResult) << button;
        ASSERT_EQ(boxes.shown().size(), 1u) << button;
        EXPECT_EQ(boxes.shown()[0].text, notices::messageText(notices::ER_M_BROWSERNOTFOUND));
        EXPECT_EQ(boxes.shown()[0].caption, notices::titleText(notices::ER_T_ERROR));
    }
}

// WM_USER+11 from another process opens the second link without the dialog.
TEST_F(BrowserAndHelpTest, SecondLinkFromAnotherProcess)
{
    ASSERT_NE(form().endpointId(), 0u);
    platform::ProcessStart post;
    post.program = platform::programPath("tests/workbench_post_message");
    post.arguments = {std::to_string(form().endpointId()), std::to_string(1024 + 11)};
    EXPECT_EQ(platform::Process::start(post).wait(), 0);
    EXPECT_EQ(browser.lines(1), std::vector<std::string>{"[" + about + "]"});
}

// Tools | Browser starts the browser alone; xdg-open, which needs an address, gets the
// contents page of the help; a missing browser is reported.
TEST_F(BrowserAndHelpTest, BrowserAlone)
{
    run("Netscape1");
    EXPECT_EQ(browser.lines(1), std::vector<std::string>{"[]"});

    testing_support::ScratchDir bin;
    RecordingProgram xdgOpen(bin, "xdg-open");
    Vars->Dirs.NETSCAPE_PATH = xdgOpen.path();
    run("Netscape1");
    EXPECT_EQ(xdgOpen.lines(1), std::vector<std::string>{"[" + platform::programPath("HELP/MERIDOLE.html") + "]"});

    Vars->Dirs.NETSCAPE_PATH = "";
    run("Netscape1");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, notices::messageText(notices::ER_M_BROWSERNOTFOUND));
}

// A browser named by a command on PATH is found by every command that starts the browser: the
// web links, Tools | Browser and the help; a relative path names no browser anywhere.
TEST_F(BrowserAndHelpTest, BrowserNamedByACommandOnPath)
{
    testing_support::ScratchDir bin;
    RecordingProgram onPath(bin, "mybrowser");
    testing_support::ScopedVariables path("PATH", bin.path() + ":" + std::getenv("PATH"));
    const std::string contents = platform::programPath("HELP/MERIDOLE.html");
    struct Case {
        const char* what;
        std::function<void()> command;
        std::string line;
    };
    const Case cases[] = {
        {"web link", [&] { pressInWebLinks("Button3"); }, "[https://openjdk.org/]"},
        {"Tools | Browser", [&] { run("Netscape1"); }, "[]"},
        {"help", [&] { run("MERIDOLEHelp1"); }, "[" + contents + "]"},
    };
    size_t starts = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vars->Dirs.NETSCAPE_PATH = "mybrowser";
        boxes.clear();
        c.command();
        const std::vector<std::string> lines = onPath.lines(++starts);
        ASSERT_EQ(lines.size(), starts);
        EXPECT_EQ(lines.back(), c.line);
        EXPECT_TRUE(boxes.shown().empty());

        // Even where it leads to the program from the working directory of the moment.
        Vars->Dirs.NETSCAPE_PATH = "./mybrowser";
        const fs::path before = fs::current_path();
        fs::current_path(bin.path());
        c.command();
        fs::current_path(before);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, notices::messageText(notices::ER_M_BROWSERNOTFOUND));
    }
}

// Help Topics and its speed button open the reference help's start page in the program tree.
TEST_F(BrowserAndHelpTest, ReferenceHelpOpensItsStartPage)
{
    ASSERT_EQ(Vars->Dirs.ZANTRIVER_PATH, platform::programPath("WAYFINDER"));
    EXPECT_TRUE(platform::fileExists(platform::programPath("WAYFINDER/Wayfinder.hlp")));
    run("HelpContentsItem");
    click("SpeedButton21");
    const std::string start = platform::programPath("WAYFINDER/index.html");
    EXPECT_EQ(browser.lines(2), (std::vector<std::string>{"[" + start + "]", "[" + start + "]"}));
}

// Tips and tricks writes whether the tips come again; what's new and about show their windows;
// the hidden item answers to its key.
TEST_F(BrowserAndHelpTest, HelpWindows)
{
    for (bool again : {false, true}) {
        ModalScript tips([&](QWidget* modal) {
            modal->findChild<QCheckBox*>("ShowAgain")->setChecked(again);
            static_cast<QDialog*>(modal)->accept();
        });
        run("Tipsandtricks1");
        EXPECT_TRUE(tips.ran());
        EXPECT_EQ(Init::ShowTutorial(), again);
    }
    for (const char* item : {"Whatsnew1", "HelpAboutItem"}) {
        ModalScript window([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
        run(item);
        EXPECT_TRUE(window.ran()) << item;
    }

    EXPECT_FALSE(form().item("plomeEgg1")->isVisible());
    form().show();
    QApplication::setActiveWindow(&form());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    QTest::keyClick(&form(), Qt::Key_Backspace, Qt::ShiftModifier | Qt::AltModifier);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, "plomeEgg");
}

// Tovrine starts the add-on with the main window's endpoint id; an add-on that cannot be
// started is reported.
TEST_F(BrowserAndHelpTest, AddonGetsTheEndpointId)
{
    testing_support::ScratchDir tree;
    RecordingProgram addon(tree, "ADDON/TOVRINE/scroller");
    testing_support::ScopedVariables programDir("MERIDOLE_PROGRAM_DIR", tree.path());
    run("Tovrine1");
    EXPECT_EQ(addon.lines(1), std::vector<std::string>{"[" + std::to_string(form().endpointId()) + "]"});

    std::filesystem::remove(addon.path());
    run("Tovrine1");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find(tree.file("ADDON/TOVRINE/scroller")), std::string::npos);
}

// "C - Editors" shows the editor pages window again; "Arrange icons" changes nothing.
TEST_F(BrowserAndHelpTest, EditorsWindowComesBack)
{
    pages().hide();
    run("Symboleanordnen1");
    EXPECT_FALSE(pages().isVisible());
    run("AEditors1");
    EXPECT_TRUE(pages().isVisible());
}
