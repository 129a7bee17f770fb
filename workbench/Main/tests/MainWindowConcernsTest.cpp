// Every name the options, palette, help, browser, add-on, window and example concerns answer is
// a menu item or speed button of the main window, and no other concern answers it.
#include "ProgramFixture.h"

#include "workbench/Addons/AddonCommands.h"
#include "workbench/Browser/BrowserCommands.h"
#include "workbench/Design/DesignerConcern.h"
#include "workbench/Examples/ExampleCommands.h"
#include "workbench/Files/FileCommands.h"
#include "workbench/Help/HelpCommands.h"
#include "workbench/Main/MainWindowConcerns.h"
#include "workbench/Options/OptionsCommands.h"
#include "workbench/Palette/PaletteCommands.h"
#include "workbench/Window/WindowCommands.h"

#include <map>

using namespace workbench;
using namespace workbench::testing;

using MainWindowConcernsTest = ProgramFixture;

// Walks the seven command tables under test name by name, recording each name's first owner to
// catch clashes among them, and asks the other four tables about the same name. The checks are
// EXPECTs, so one run reports every offending name.
TEST_F(MainWindowConcernsTest, NamesAreComponentsAnsweredOnce)
{
    ProgramCommands& commands = program->programCommands();
    const std::map<std::string, const CommandTable*> mine = {
        {"options", &concerns().Options().Commands()}, {"palette", &concerns().Palette().Commands()},
        {"help", &concerns().Help().Commands()},       {"browser", &concerns().Browser().Commands()},
        {"addons", &concerns().Addons().Commands()},   {"window", &concerns().Window().Commands()},
        {"examples", &concerns().Examples().Commands()},
    };
    // These tables are only queried with has(), so a name shared by two of them, say files and
    // build, goes unnoticed here.
    const std::map<std::string, const CommandTable*> others = {
        {"files", &commands.Files()->Commands()}, {"build", &commands.Build().Commands()},
        {"tools", &commands.Tools().Commands()},  {"designer", &commands.Designer().Commands()},
    };
    std::map<std::string, std::string> owner;
    for (const auto& [concern, table] : mine) {
        for (const std::string& name : table->names()) {
            EXPECT_TRUE(form().item(name) || form().speedButton(name)) << concern << ": " << name;
            // emplace keeps the first entry and returns false for a repeat, so owner[name] still
            // gives the earlier concern. The map iterates by key: a name in both help and options
            // is recorded for help and fails at options.
            EXPECT_TRUE(owner.emplace(name, concern).second) << name << " in " << concern << " and " << owner[name];
            for (const auto& [other, otherTable] : others)
                EXPECT_FALSE(otherTable->has(name)) << name << " in " << concern << " and " << other;
        }
    }
}
