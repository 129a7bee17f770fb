// The main window's two menu states on the real main window, offscreen: which menus, items and
// speed buttons each state offers and withholds, over the whole layout, and that every name the
// states change is a component of the main window.
#include "RecordingMainFormLinks.h"
#include "platform/testing/TestApplication.h"

#include "editor/settings/Init.h"
#include "platform/testing/ScratchDir.h"
#include "workbench/Core/MainMenuLayout.h"
#include "workbench/Core/MenuStates.h"
#include "workbench/Core/TMainForm.h"

#include <QAction>
#include <QToolButton>

#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace workbench;
using Names = std::set<std::string>;

namespace {

Names operator+(Names left, const Names& right)
{
    left.insert(right.begin(), right.end());
    return left;
}

// The main menu as the user knows it: each menu with its items, separators included.
struct Menu {
    const char* name;
    Names items;
};
const Menu kMainMenu[] = {
    {"FileMenu", {"FileNewItem", "FileOpenItem", "N1", "Speichern1", "SpeichernUnter1", "Schlieen1", "Allesschlieen1",
                  "N7", "Drucken1", "Druckereinrichtung1", "N4", "FileExitItem", "Histline", "History1", "History2",
                  "History3", "History4", "History5"}},
    {"Projekt1", {"New1", "Open1", "Hinzufgen1", "Filehinzufgen1", "Entfernen1", "Save1", "Speichernunter2", "Close1",
                  "N9", "Overview1"}},
    {"Bearbeiten1", {"Ausschneiden1", "Lschen1", "Kopieren1", "Einfgen1", "N6", "Sourcecodeformatieren1"}},
    {"Suchen1", {"Suchen2", "Weitersuchen1", "Ersetzen1", "N5", "Lesezeichensetzen1", "GehezuLesezeichen1"}},
    {"Applet1", {"Compilieren1", "Createhfile1", "Anzeigen1", "Start4", "N11", "Run2", "GesamteAnweisung2",
                 "EinzelneAnweisung1", "AnweisungberspringenF61", "GehezumCursor1", "Togglebreakpoint2",
                 "Clearbreakpoints1", "Zurcksetzen1"}},
    {"Standalone1", {"Compilieren4", "Createhfile2", "Start5", "N12", "Run1", "GesamteAnweisung1", "EinzelneAnweisung2",
                     "Anweisungberspringen1", "GehezumCursor2", "Togglebreakpoint1", "Clearbreakpoints2",
                     "Zurcksetzen2"}},
    {"Options1", {"Allgemeine1", "Compiler1", "Verzeichnisse1", "Farben1", "Sprache1", "Schriftart1", "Tabs1", "N13",
                  "Deletecomponent1", "N14", "ShowQNServerinterface1"}},
    {"Fenster1", {"JAVACOutput1", "Inspector1", "Watch1", "Preprocessoroutput1", "N8", "Symboleanordnen1", "N10",
                  "ASCIITable1", "Bookmarks1", "AEditors1", "Findprocedure1", "Ghostwriter2", "Inspector2", "Output1",
                  "Projectoverview1"}},
    {"Tools1", {"Netscape1", "ASCIITabelle1", "Lesezeichen1", "FindeProzedur1", "Ghostwriter1", "Appletwizard1"}},
    {"Addons1", {"Tovrine1"}},
    {"HelpMenu1", {"HelpContentsItem", "MERIDOLEHelp1", "Tipsandtricks1", "Whatsnew1", "N3", "WWW1", "N2",
                   "HelpAboutItem", "plomeEgg1"}},
};

// The speed buttons: SpeedButton1 to SpeedButton69, on the panel and the three palette pages.
Names allSpeedButtons()
{
    Names buttons;
    for (int n = 1; n <= 69; ++n)
        buttons.insert("SpeedButton" + std::to_string(n));
    return buttons;
}

// Items hidden by the window itself, whatever the state: the history (empty settings), the
// window menu's entries of the tool windows and the hidden item of the help menu.
const Names kHiddenInEveryState = {
    "Histline", "History1", "History2", "History3", "History4", "History5",
    "ASCIITable1", "Bookmarks1", "AEditors1", "Findprocedure1", "Ghostwriter2", "Inspector2", "Output1",
    "Projectoverview1", "plomeEgg1",
};

// Without files: the file items beyond new, open and exit, the menus of the open file, and the
// tools of the open file.
const Names kMenusWithoutFiles = {"Bearbeiten1", "Suchen1", "Applet1", "Standalone1", "Fenster1"};
const Names kItemsWithoutFiles = {
    "N4", "N7", "Speichern1", "SpeichernUnter1", "Schlieen1", "Allesschlieen1", "Drucken1",
    "Druckereinrichtung1", "Lesezeichen1", "FindeProzedur1",
};
const Names kButtonsWithoutFiles = {
    "SpeedButton2", "SpeedButton3", "SpeedButton5", "SpeedButton6", "SpeedButton7", "SpeedButton8",
    "SpeedButton9", "SpeedButton10", "SpeedButton11", "SpeedButton12", "SpeedButton13", "SpeedButton14",
    "SpeedButton15", "SpeedButton44", "SpeedButton45",
};

// The "Visuals" page: Label, Button, Checkbox, CheckboxGroup, TextField, TextArea, FileDialog,
// List, MessageFrame, MenuBar and FindDialog come with a project; Image, Popup Menu, Frame,
// Polygon, Rectangle, Scrollbar, Line and MediaTracker never; the two empty places stay as made.
const Names kProjectVisuals = {
    "SpeedButton4", "SpeedButton46", "SpeedButton58", "SpeedButton55", "SpeedButton54", "SpeedButton53",
    "SpeedButton47", "SpeedButton59", "SpeedButton57", "SpeedButton49", "SpeedButton63",
};
const Names kNeverVisuals = {
    "SpeedButton60", "SpeedButton56", "SpeedButton61", "SpeedButton48", "SpeedButton52",
    "SpeedButton62", "SpeedButton51", "SpeedButton64",
};
const Names kEmptyVisuals = {"SpeedButton50", "SpeedButton65"};

class MenuStatesTest : public ::testing::Test {
protected:
    // Items the user can reach (shown, in a shown menu) and those withheld, over the whole
    // main menu; a component the window lacks fails and counts as neither.
    void reachableItems(Names& offered, Names& withheld) const
    {
        for (const Menu& menu : kMainMenu) {
            const QAction* menuItem = mainForm.item(menu.name);
            ASSERT_NE(menuItem, nullptr) << menu.name;
            (menuItem->isVisible() ? offered : withheld).insert(menu.name);
            for (const std::string& name : menu.items) {
                const QAction* item = mainForm.item(name);
                ASSERT_NE(item, nullptr) << name;
                (item->isVisible() && menuItem->isVisible() ? offered : withheld).insert(name);
            }
        }
    }
    void enabledButtons(Names& enabled, Names& disabled) const
    {
        for (const std::string& name : allSpeedButtons()) {
            const QToolButton* button = mainForm.speedButton(name);
            ASSERT_NE(button, nullptr) << name;
            (button->isEnabled() ? enabled : disabled).insert(name);
        }
    }
    // withheld and disabled name the expected unreachable items and disabled buttons; every
    // other item and button must be offered.
    void expectState(const Names& withheld, const Names& disabled) const
    {
        Names offeredNow, withheldNow, enabledNow, disabledNow;
        reachableItems(offeredNow, withheldNow);
        enabledButtons(enabledNow, disabledNow);
        EXPECT_EQ(withheldNow, withheld);
        EXPECT_EQ(disabledNow, disabled);
    }
    // Items of the given menus, the menus included.
    static Names inMenus(const Names& menus)
    {
        Names items = menus;
        for (const Menu& menu : kMainMenu)
            if (menus.count(menu.name))
                items = items + menu.items;
        return items;
    }

    QApplication& application = testing_support::application();
    testing_support::ScratchEnvironment environment;
    workbench::testing::RecordingMainFormLinks links;
    TMainForm mainForm{links};
    int pages = 0;
    bool projectOpen = false;
    MenuStates states{mainForm, [this] { return pages; }, [this] { return projectOpen; }};
};

} // namespace

TEST_F(MenuStatesTest, EachStateOffersAndWithholdsExactlyItsComponents)
{
    const Names withoutFiles = kHiddenInEveryState + inMenus(kMenusWithoutFiles) + kItemsWithoutFiles;
    const Names allVisuals = kProjectVisuals + kNeverVisuals + kEmptyVisuals;

    states.ChooseMenu();
    EXPECT_EQ(mainForm.UIState, 0);
    expectState(withoutFiles, kButtonsWithoutFiles + allVisuals);

    pages = 1;
    states.ChooseMenu();
    EXPECT_EQ(mainForm.UIState, 1);
    expectState(kHiddenInEveryState + Names{"Inspector1"}, allVisuals);

    // With a project open the next switch offers the inspector and the project's visual
    // components.
    pages = 0;
    projectOpen = true;
    states.ChooseMenu();
    expectState(withoutFiles, kButtonsWithoutFiles + allVisuals);
    pages = 2;
    states.ChooseMenu();
    expectState(kHiddenInEveryState, kNeverVisuals + kEmptyVisuals);

    // Back without files, everything of the open file is withheld again.
    pages = 0;
    states.ChooseMenu();
    expectState(withoutFiles, kButtonsWithoutFiles + allVisuals);
}

TEST_F(MenuStatesTest, EveryNameTheStatesChangeIsAComponentOfTheMainWindow)
{
    const MenuStates::Components& components = MenuStates::components();
    for (const char* name : components.fileItems)
        EXPECT_NE(mainForm.item(name), nullptr) << name;
    EXPECT_NE(mainForm.item(components.inspectorItem), nullptr) << components.inspectorItem;
    EXPECT_NE(mainForm.item("Histline"), nullptr);
    for (int n = 1; n <= Init::HistoryCount; ++n)
        EXPECT_NE(mainForm.item("History" + std::to_string(n)), nullptr) << n;
    for (const auto& table : {components.fileButtons, components.offeredVisuals, components.withheldVisuals})
        for (const char* name : table)
            EXPECT_NE(mainForm.speedButton(name), nullptr) << name;

    // The two visual tables hold each component button of the "Visuals" page once; only the
    // empty places are left out.
    Names visuals;
    for (const auto& table : {components.offeredVisuals, components.withheldVisuals})
        for (const char* name : table)
            EXPECT_TRUE(visuals.insert(name).second) << name;
    Names onThePage;
    for (const SpeedButtonEntry& entry : MainMenuLayout::speedButtons())
        if (std::string_view(entry.page) == "Visuals" && entry.glyph)
            onThePage.insert(entry.name);
    EXPECT_EQ(visuals, onThePage);
}
