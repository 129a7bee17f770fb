// The main window's parts that need no window: the busy animation timer, the add-on answer,
// the language texts and the help pages.
#include "workbench/Core/AddonResult.h"
#include "workbench/Core/BusyAnimation.h"
#include "workbench/Core/HelpPages.h"
#include "workbench/Core/MainMenuLayout.h"
#include "workbench/Core/MainWindowLanguage.h"
#include "platform/Paths.h"
#include "platform/ProgramDirs.h"

#include <gtest/gtest.h>
#include <set>

using namespace workbench;

namespace {

// Each call moves state at once, so mode() already reports the new mode if it is asked again
// within the same tick. The fake never enters Stopped or NotOpen by itself; a test sets these
// through state.
struct FakePlayer : AnimationPlayer {
    Mode state = Mode::Paused;
    std::vector<std::string> calls;
    bool open(const std::string&) override { return true; }
    Mode mode() const override { return state; }
    void play() override { calls.push_back("play"); state = Mode::Playing; }
    void pause() override { calls.push_back("pause"); state = Mode::Paused; }
};

} // namespace

TEST(BusyAnimation, TimerPlaysWhileBusyAndPausesOtherwise)
{
    using Mode = AnimationPlayer::Mode;
    struct Case {
        Mode before;
        bool busy;
        std::vector<std::string> calls;
        Mode after;
    };
    // Each row gives the mode before the tick, the busy flag, the exact calls in order and the
    // mode after. A stopped player that is not busy gets play and then pause, so it ends Paused
    // and not Stopped. A player that is not open gets no call even while busy.
    const Case cases[] = {
        {Mode::Paused, true, {"play"}, Mode::Playing},
        {Mode::Playing, true, {}, Mode::Playing},
        {Mode::Playing, false, {"pause"}, Mode::Paused},
        {Mode::Paused, false, {}, Mode::Paused},
        {Mode::Stopped, true, {"play"}, Mode::Playing},            // a finished clip starts again
        {Mode::Stopped, false, {"play", "pause"}, Mode::Paused},
        {Mode::NotOpen, true, {}, Mode::NotOpen},
    };
    for (const Case& c : cases) {
        // A new player for each row keeps calls from piling up across rows.
        FakePlayer player;
        player.state = c.before;
        BusyAnimation::tick(player, c.busy);
        // Comparing the whole list also catches a needless call, such as a second play on a player
        // that is already playing.
        EXPECT_EQ(player.calls, c.calls);
        EXPECT_EQ(player.state, c.after);
    }
}

TEST(AddonResult, OnlyAnAbsolutePathNamesThePage)
{
    // In both accepted answers the path is the last line, whether source text comes before it or
    // it stands alone.
    EXPECT_EQ(AddonResult::pageName({"class Ticker {}", "/home/ann/Ticker.java"}), "/home/ann/Ticker.java");
    EXPECT_EQ(AddonResult::pageName({"/just/a/name.java"}), "/just/a/name.java");
    EXPECT_FALSE(AddonResult::pageName({}));
    EXPECT_FALSE(AddonResult::pageName({"class Ticker {}", "Ticker.java"}));
    EXPECT_FALSE(AddonResult::pageName({"class Ticker {}", "../../etc/passwd"}));
    // A drive letter does not make a path absolute here; like the two relative names above, it
    // gives no page name.
    EXPECT_FALSE(AddonResult::pageName({"class Ticker {}", "C:\\Work\\Ticker.java"}));
    EXPECT_FALSE(AddonResult::pageName({"class Ticker {}", ""}));
    // A leading slash is not enough: this path holds an escape character and is refused.
    EXPECT_FALSE(AddonResult::pageName({"x", std::string("/tmp/a\x1b[2J.java")}));
}

TEST(MainWindowLanguage, TextsOfBothLanguages)
{
    const auto german = MainWindowLanguage::textsFor(MainWindowLanguage::German);
    const auto english = MainWindowLanguage::textsFor(MainWindowLanguage::English);
    EXPECT_EQ(german.at("FileMenu").caption, "&Datei");
    EXPECT_EQ(english.at("FileMenu").caption, "&File");
    // Captions and hints are optional values held under the component's name; at() throws on a
    // missing name, which fails the test.
    EXPECT_EQ(english.at("FileExitItem").hint, "Exit MERIDOLE!");
    // A menu item takes its speed button's hint of the same language ...
    EXPECT_EQ(german.at("Ausschneiden1").hint, "Markierten Text Ausschneiden und in die Zwischenablage kopieren.");
    EXPECT_EQ(english.at("Ausschneiden1").hint, "Edit : cut");
    // ... and a speed button its menu item's new hint.
    EXPECT_EQ(english.at("SpeedButton22").hint, "Exit MERIDOLE!");
    EXPECT_EQ(german.at("SpeedButton42").hint, "Neue JAVA-Quelldatei erzeugen.");
    // Captions the language keeps.
    EXPECT_FALSE(english.at("Netscape1").caption);
    // Tabs1 has no English entry at all, unlike Netscape1, whose entry exists without a caption.
    // Hence count() here, as at() would throw.
    EXPECT_EQ(english.count("Tabs1"), 0u);
    // 3 is neither language and gives an empty map, not a fallback to one of them.
    EXPECT_TRUE(MainWindowLanguage::textsFor(3).empty());
    for (const auto* texts : {&german, &english}) {
        for (const auto& [name, component] : *texts) {
            // The hint is tested for presence first, since a component may come without one and an
            // empty optional must not be dereferenced.
            EXPECT_FALSE(component.hint && component.hint->starts_with('@')) << name;
        }
    }
}

TEST(MainMenuLayout, ComponentsAreNamedOnceAndLanguageTextsNameThem)
{
    // Menu items and speed buttons share this one set, so a button named like a menu item fails
    // just as two equal buttons do. The later loops look names up in it and must run after both
    // have filled it.
    std::set<std::string> names;
    for (const auto& item : MainMenuLayout::menuItems())
        EXPECT_TRUE(names.insert(item.name).second) << item.name;
    for (const auto& button : MainMenuLayout::speedButtons())
        EXPECT_TRUE(names.insert(button.name).second) << button.name;
    for (const auto& texts : MainMenuLayout::languageTexts())
        EXPECT_TRUE(names.count(texts.name)) << texts.name;
    for (const auto& button : MainMenuLayout::speedButtons()) {
        // The null test comes first because a std::string cannot be built from a null pointer. A
        // command equal to the button's own name needs no lookup; any other must name a menu item
        // or a button.
        if (button.command && std::string(button.command) != button.name) {
            EXPECT_TRUE(names.count(button.command)) << button.command;
        }
    }
}

TEST(HelpPages, PagesOfTheProgramTree)
{
    EXPECT_EQ(HelpPages::contentsPage("/prog/"), "/prog/HELP/MERIDOLE.html");
    EXPECT_EQ(HelpPages::contextPage("/prog/", 1), "/prog/HELP/getting-started.html");
    EXPECT_EQ(HelpPages::contextPage("/prog/", 2), "/prog/HELP/main-window.html");
    EXPECT_EQ(HelpPages::contextPage("/prog/", 3), "/prog/HELP/applet-wizard.html");
    // 9 has no page of its own and leads to the contents page.
    EXPECT_EQ(HelpPages::contextPage("/prog/", 9), "/prog/HELP/MERIDOLE.html");
    // This folder comes without a closing slash, and the result still has exactly one separator.
    EXPECT_EQ(HelpPages::referenceHelp("/ref"), "/ref/Wayfinder.hlp");
    // The program tree ships every page a help request can open.
    const std::string tree = platform::programDirectory();
    // Unlike the string checks above, this reads the disk, so the test needs a real program tree.
    for (int context : {0, 1, 2, 3})
        EXPECT_TRUE(platform::fileExists(HelpPages::contextPage(tree, context))) << context;
}
