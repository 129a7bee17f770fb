/*
 * Runs the Init functions against a scratch configuration and checks both what they return and the
 * text they leave in the settings file. Each test creates its ScratchEnvironment before it calls
 * Init, then fills the file through the setters or as raw text with writeSettings. Results are
 * read back through the getters, or with settingsText where spelling, order or bytes matter. The
 * calls of a test build on each other through that file, so their order is part of what is tested.
 */
#include "editor/settings/Init.h"
#include "editor/settings/KitLocator.h"
#include "editor/settings/TxInifile.h"

#include "platform/Paths.h"
#include "platform/ProgramDirs.h"
#include "platform/testing/ScopedVariables.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using testing_support::ScratchEnvironment;
using Names = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

std::string settingsText(const ScratchEnvironment& env)
{
    return env.root().read("config/TELMAROX.INI");
}

// Puts the text in place directly, not through TxInifile, so a test can start from contents that
// the setters would not produce, such as hex numbers, junk values or mixed encodings.
void writeSettings(const ScratchEnvironment& env, std::string_view text)
{
    env.root().write("config/TELMAROX.INI", text);
}

// Passes false because GetHistory with true moves the entry it returns to the front, which would
// change the list while it is being read. Slots are numbered from 1, and an unused one reads as an
// empty string, so the result has HistoryCount entries even on an empty file.
Names history()
{
    Names entries;
    for (int n = 1; n <= Init::HistoryCount; ++n)
        entries.push_back(Init::GetHistory(n, false));
    return entries;
}

} // namespace

TEST(Init, DefaultsOnAnEmptyConfiguration)
{
    ScratchEnvironment env;
    const std::string programDir = platform::programDirectory();
    // The expected paths are built by appending a bare name to programDir, so they are right only
    // if it ends in a slash.
    ASSERT_EQ(programDir.back(), '/');

    const TDirectories dirs = Init::GetDirs();
    EXPECT_EQ(dirs.NETSCAPE_PATH, "xdg-open");
    EXPECT_EQ(dirs.JAVAC_PATH, findJavaKit());
    EXPECT_EQ(dirs.OUT_PATH, env.root().file("xdg-data/meridole/OUTPUT")); // the user's, not the tree's
    EXPECT_TRUE(platform::directoryExists(dirs.OUT_PATH)); // as the tree's was: nothing to ask
    EXPECT_EQ(dirs.ZANTRIVER_PATH, programDir + "WAYFINDER");
    EXPECT_EQ(dirs.TEMP_PATH, env.tempDir());

    EXPECT_EQ(Init::GetGeneralOptions(), TGeneralOption{});
    EXPECT_EQ(Init::GetCompilerOptions(), TCompilerOptionsRec{});
    // Comparing with a default-constructed record passes whatever its defaults are; this line and
    // the font name below pin two of the values themselves.
    EXPECT_TRUE(Init::GetCompilerOptions().Debuginfo);
    EXPECT_EQ(Init::GetFont(), TEditorFont{});
    EXPECT_EQ(Init::GetFont().Name, "Courier New");
    EXPECT_EQ(Init::GetLanguage(), 2);
    // Names(5) is five empty strings, not an empty list.
    EXPECT_EQ(history(), Names(5));
    EXPECT_TRUE(Init::DirsNotSet());
    EXPECT_TRUE(Init::ShowTutorial());
    EXPECT_EQ(Init::GetLastProjectDir(), "");
    EXPECT_TRUE(Init::GetColorNames().empty());
    // Empty because GetPages has not been called: that call creates the default page, and it would
    // also break the check below that no file exists.
    EXPECT_TRUE(Init::GetPageItems("Beans(1)").empty());

    // Reading never writes.
    EXPECT_FALSE(platform::fileExists(Init::SettingsFileName()));
    EXPECT_EQ(Init::SettingsFileName(), env.configDir() + "/TELMAROX.INI");
}

// Earlier versions put the output into the program tree's OUTPUT: a setting that names it is
// kept while the user may write there and nobody else may; otherwise the user's own OUTPUT takes
// its place. Any other setting stays as it is.
TEST(Init, TheProgramTreesOutputIsKeptOnlyWhileTheUserMayWriteIt)
{
    ScratchEnvironment env;
    testing_support::ScratchDir tree;
    // Makes the scratch tree count as the program directory, so its permissions can be changed
    // without touching the real one.
    testing_support::ScopedVariables programDir("MERIDOLE_PROGRAM_DIR", tree.path());
    writeSettings(env, "[DIRS]\nOUT_PATH=" + tree.file("OUTPUT") + "/\n");
    EXPECT_EQ(Init::GetDirs().OUT_PATH, tree.file("OUTPUT") + "/"); // missing, but the tree takes it
    fs::create_directory(tree.file("OUTPUT"));
    EXPECT_EQ(Init::GetDirs().OUT_PATH, tree.file("OUTPUT") + "/");
    // One that every user may write is no one's own: compiles would be refused there.
    fs::permissions(tree.file("OUTPUT"), fs::perms::all);
    EXPECT_EQ(Init::GetDirs().OUT_PATH, env.root().file("xdg-data/meridole/OUTPUT"));
    // Mode 0555 takes the write permission from everybody. It matters for the last check of the
    // test; the setting checked next lies outside the tree and is returned as written, although
    // that directory does not exist.
    fs::permissions(tree.file("OUTPUT"), fs::perms(0555));
    writeSettings(env, "[DIRS]\nOUT_PATH=/nowhere/out\n");
    EXPECT_EQ(Init::GetDirs().OUT_PATH, "/nowhere/out");

    // Root passes the permission check in spite of mode 0555, so the directory would still count
    // as writable and the last expectation could not hold.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write anywhere; the start as another user shows the move";
    // Written without the trailing slash this time: the tree's OUTPUT must be recognised in either
    // spelling.
    writeSettings(env, "[DIRS]\nOUT_PATH=" + tree.file("OUTPUT") + "\n");
    EXPECT_EQ(Init::GetDirs().OUT_PATH, env.root().file("xdg-data/meridole/OUTPUT"));
}

// An output directory in a data folder that this run does not use (others may change it; an
// earlier start wrote its default there) gives way to this run's own OUTPUT.
TEST(Init, AnOutputInARefusedDataFolderIsNotUsed)
{
    ScratchEnvironment env;
    const std::string open = env.root().file("open");
    fs::create_directories(open + "/data");
    // Only the parent is opened to everybody, not the data folder itself. That is enough for the
    // folder to be refused, since whoever may write the parent can rename or replace what is in
    // it.
    fs::permissions(open, fs::perms::all);
    testing_support::ScopedVariables data{{"XDG_DATA_HOME", open + "/data"}, {"MERIDOLE_DATA_DIR", std::nullopt}};
    writeSettings(env, "[DIRS]\nOUT_PATH=" + open + "/data/meridole/OUTPUT\n");
    const std::string used = Init::GetDirs().OUT_PATH;
    EXPECT_EQ(used, platform::dataPath("OUTPUT"));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The rest of the directory name after "data." is not fixed and is left open.
    EXPECT_EQ(used.rfind(env.tempDir() + "/data.", 0), 0u) << used;
    // The refused folder must not even be created on the way to the replacement.
    EXPECT_FALSE(fs::exists(open + "/data/meridole"));

    writeSettings(env, "[DIRS]\nOUT_PATH=" + open + "/elsewhere\n");
    EXPECT_EQ(Init::GetDirs().OUT_PATH, open + "/elsewhere"); // the user's choice stays
}

// A hand-written relative output directory names one folder wherever the workbench was started:
// the one below the home directory, which is checked and compiled into alike.
TEST(Init, ARelativeOutputDirectoryIsTakenFromTheHomeDirectory)
{
    ScratchEnvironment env;
    testing_support::ScratchDir home;
    testing_support::ScopedVariables homeVariable("HOME", home.path());
    // The second case shows that the path is tidied as well: "./out/../classes/" loses its dots
    // and its final slash and becomes "classes" below the home directory, although no "out" exists
    // there.
    const struct {
        const char* written;
        std::string used;
    } cases[] = {
        {"classes", home.file("classes")},
        {"./out/../classes/", home.file("classes")},
        {"~/classes", home.file("classes")},
        {"~", home.path()},
    };
    for (const auto& c : cases) {
        writeSettings(env, std::string("[DIRS]\nOUT_PATH=") + c.written + "\n");
        EXPECT_EQ(Init::GetDirs().OUT_PATH, c.used) << c.written;
    }
}

TEST(Init, TempPathAlwaysFromTheSystem)
{
    ScratchEnvironment env;
    writeSettings(env, "[DIRS]\nJAVAC_PATH=/opt/kit\nTEMP_PATH=/somewhere/else\n");
    const TDirectories dirs = Init::GetDirs();
    EXPECT_EQ(dirs.JAVAC_PATH, "/opt/kit");
    EXPECT_EQ(dirs.TEMP_PATH, env.tempDir());
}

TEST(Init, EveryRecordRoundTrips)
{
    ScratchEnvironment env;
    // The fields are given by position, so this list has to follow the order in which TDirectories
    // declares them.
    const TDirectories dirs{"/usr/bin/firefox", "/opt/jdk", "/home/u/out dir", "/usr/share/help", "/tmp/x"};
    Init::SetDirs(dirs);
    TDirectories expectedDirs = dirs;
    expectedDirs.TEMP_PATH = env.tempDir();
    EXPECT_EQ(Init::GetDirs(), expectedDirs);
    // The setter does store TEMP_PATH; it is GetDirs that passes over the stored value and gives
    // the system's directory. Reading the key directly shows the difference.
    EXPECT_EQ(TxInifile(Init::SettingsFileName()).readString("DIRS", "TEMP_PATH", ""), "/tmp/x");

    // A field that is not written, or not read back, returns as its default, so the comparison
    // notices the loss only where the value set here is a different one. A field added to the
    // record needs such a value here too.
    TGeneralOption general;
    general.Shrinkvisual = false;
    general.Shrinkinspector = false;
    general.Shrinkbookmark = false;
    general.Shrinkghostwriter = false;
    general.Shrinkfindprocedure = false;
    general.Showtaskswitch = false;
    general.Showlinenumbers = false;
    general.Createbakfiles = false;
    general.Showstatusline = false;
    general.AssociateCLASS = false;
    general.AssociateJAVA = false;
    general.AssociateQNP = false;
    general.AutoSaveProject = true;
    general.AutoSaveNonProject = true;
    general.AutoSaveInterval = 240;
    general.designGridEnabled = false;
    general.designGridX = "12";
    general.designGridY = "4";
    general.supplementBrackets = false;
    Init::SetGeneralOptions(general);
    EXPECT_EQ(Init::GetGeneralOptions(), general);

    const TCompilerOptionsRec compiler{true, false, true, true, true, true, true, "/lib/a.jar:/lib/b", true};
    Init::SetCompilerOptions(compiler);
    EXPECT_EQ(Init::GetCompilerOptions(), compiler);

    const TEditorFont font{0x0000FF, -13, "DejaVu Sans Mono", TFontPitch::fpFixed, 12, true, true, true, true};
    Init::SetFont(font);
    EXPECT_EQ(Init::GetFont(), font);

    Init::SetLanguage(1);
    EXPECT_EQ(Init::GetLanguage(), 1);

    Init::SetDirsSet();
    EXPECT_FALSE(Init::DirsNotSet());
    Init::SetShowTutorial(false);
    EXPECT_FALSE(Init::ShowTutorial());
    Init::SetShowTutorial(true);
    EXPECT_TRUE(Init::ShowTutorial());
    Init::SetLastProjectDir("/home/u/projects");
    EXPECT_EQ(Init::GetLastProjectDir(), "/home/u/projects");

    const std::string text = settingsText(env);
    // The line break in the searched text ends the value, so 610 cannot match the beginning of a
    // longer number.
    EXPECT_NE(text.find("Dirsset=610\n"), std::string::npos);
    // The key holds the reverse of the argument: the last call was SetShowTutorial(true), and it
    // leaves Tutorial=0.
    EXPECT_NE(text.find("Tutorial=0\n"), std::string::npos);
    EXPECT_NE(text.find("Pitch=Fixed\n"), std::string::npos);
    EXPECT_NE(text.find("SupplementBrackets=0\n"), std::string::npos);
}

TEST(Init, FileValuesAsReadersTakeThem)
{
    ScratchEnvironment env;
    // Written by hand: the lower-case spelling of the reader, hex and junk integers, an unknown pitch.
    writeSettings(env, "[general]\nsupplementBrackets=0\nAutoSaveInterval=0x1E\nShowlinenumbers=junk\n"
                       "[FONT]\nPitch=fixed\nName=" + std::string(300, 'N') + "\n");
    // The hex text 0x1E reads as 30, and "junk" falls back to the default, true. Key and section
    // names match in any case, but the pitch value does not: "fixed" is not "Fixed" and gives
    // fpDefault. The font name is cut from 300 to 255 characters.
    const TGeneralOption general = Init::GetGeneralOptions();
    EXPECT_FALSE(general.supplementBrackets);
    EXPECT_EQ(general.AutoSaveInterval, 30);
    EXPECT_TRUE(general.Showlinenumbers);
    EXPECT_EQ(Init::GetFont().Pitch, TFontPitch::fpDefault);
    EXPECT_EQ(Init::GetFont().Name, std::string(255, 'N'));

    // Both spellings name one key: the writer updates it in place.
    Init::SetGeneralOptions(general);
    const std::string text = settingsText(env);
    EXPECT_NE(text.find("supplementBrackets=0"), std::string::npos);
    EXPECT_EQ(text.find("SupplementBrackets"), std::string::npos);
}

TEST(Init, HistoryRules)
{
    ScratchEnvironment env;
    // New entries go to the front, so adding E first and A last gives the order A to E.
    for (const char* name : {"E", "D", "C", "B", "A"})
        Init::AddHistory(name);
    EXPECT_EQ(history(), (Names{"A", "B", "C", "D", "E"}));

    Init::AddHistory("C");           // already there: keeps its place
    Init::AddHistory("");            // nothing to record
    Init::AddHistory("two\nlines");  // would break the file
    EXPECT_EQ(history(), (Names{"A", "B", "C", "D", "E"}));

    // Asking for entry 3 with true returns C and moves it to the front; A and B each slide down
    // one place, while D and E stay. Entry 1 is already in front, and 6 lies past the end, so
    // those two calls leave the list alone.
    EXPECT_EQ(Init::GetHistory(3, true), "C");
    EXPECT_EQ(history(), (Names{"C", "A", "B", "D", "E"}));
    EXPECT_EQ(Init::GetHistory(1, true), "C");
    EXPECT_EQ(Init::GetHistory(6, true), "");
    EXPECT_EQ(history(), (Names{"C", "A", "B", "D", "E"}));

    Init::AddHistory("c");           // case matters
    // The new "c" takes slot 1 and pushes E out of the fifth; "F" then pushes out D in the same
    // way.
    EXPECT_EQ(history(), (Names{"c", "C", "A", "B", "D"}));
    Init::AddHistory("F");
    EXPECT_EQ(history(), (Names{"F", "c", "C", "A", "B"}));
}

TEST(Init, DefaultPalettePageCreatedOnce)
{
    ScratchEnvironment env;
    // This read also writes: with no page in the file, GetPages stores the default page and its
    // items. The order matters, because GetPageItems alone would find nothing.
    EXPECT_EQ(Init::GetPages(), (Names{"Beans(1)"}));
    const Names demo{"sun.demo.buttons.ExplicitButton", "sun.demo.jelly.JellyBean", "sun.demo.select.Select",
                     "sun.demo.test.BridgeTester", "sun.demo.transitional.TransitionalBean"};
    EXPECT_EQ(Init::GetPageItems("Beans(1)"), demo);
    EXPECT_EQ(Init::GetPageItem("Beans(1)", "sun.demo.jelly.JellyBean"), platform::programDirectory() + "userlib");

    const std::string afterFirst = settingsText(env);
    EXPECT_NE(afterFirst.find("[Pages]\nBeans(1)=\n"), std::string::npos);
    EXPECT_EQ(Init::GetPages(), (Names{"Beans(1)"}));
    // The second GetPages finds the page and must not write again, so the text stays the same to
    // the byte.
    EXPECT_EQ(settingsText(env), afterFirst);

    // A user's own pages are never joined by the default one.
    ScratchEnvironment other;
    // AddPage has to come before the first GetPages here, or the default page would already be in
    // the file.
    ASSERT_TRUE(Init::AddPage("Mine"));
    EXPECT_EQ(Init::GetPages(), (Names{"Mine"}));
    EXPECT_TRUE(Init::GetPageItems("Beans(1)").empty());
}

TEST(Init, OrderPagesAndPageItems)
{
    ScratchEnvironment env;
    writeSettings(env, "[Pages]\nA=\nB=\nC=\n[Pages.A]\nx.One=/d1\nx.Two=/d2\nx.Three=/d3\n[COLORS]\nG1Color=1\n");

    // The list given is the complete new order: B is missing from it and is dropped, New is not in
    // the file yet and is created.
    ASSERT_TRUE(Init::OrderPages({"C", "New", "A"}));
    EXPECT_EQ(Init::GetPages(), (Names{"C", "New", "A"}));

    // Works like OrderPages, but the items that stay keep their directories. x.Added starts with
    // an empty one and x.Two is removed, so GetPageItem returns an empty string for both; only
    // GetPageItems tells them apart.
    ASSERT_TRUE(Init::OrderPageItems("A", {"x.Three", "x.Added", "x.One"}));
    EXPECT_EQ(Init::GetPageItems("A"), (Names{"x.Three", "x.Added", "x.One"}));
    EXPECT_EQ(Init::GetPageItem("A", "x.Three"), "/d3");
    EXPECT_EQ(Init::GetPageItem("A", "x.One"), "/d1");
    EXPECT_EQ(Init::GetPageItem("A", "x.Added"), "");
    EXPECT_EQ(Init::GetPageItem("A", "x.Two"), "");

    // The arguments are page, directory, class. The unknown x.Four goes to the end, while x.One
    // keeps its place and only its directory changes.
    ASSERT_TRUE(Init::SetPageItem("A", "/d4", "x.Four"));
    ASSERT_TRUE(Init::SetPageItem("A", "/d5", "x.One"));
    EXPECT_EQ(Init::GetPageItems("A"), (Names{"x.Three", "x.Added", "x.One", "x.Four"}));
    EXPECT_EQ(Init::GetPageItem("A", "x.One"), "/d5");

    // Other sections are untouched.
    EXPECT_EQ(Init::GetColor("G1Color", -1), 1);
}

TEST(Init, ColorsDefaultsNamesAndReset)
{
    ScratchEnvironment env;
    // For a missing key the default -1 comes back as 0, while 0xFF0000 comes back as given.
    EXPECT_EQ(Init::GetColor("G1Color", -1), 0);
    EXPECT_EQ(Init::GetColor("G1Color", 0xFF0000), 0xFF0000);

    Init::SetColor("Editor Background", 0xFFFFFF);
    Init::SetColor("G2Color", 0x8000);
    // Setting a colour again replaces its value in place, so two names are listed after three
    // calls.
    Init::SetColor("Editor Background", 0xC0C0C0);
    EXPECT_EQ(Init::GetColorNames(), (Names{"Editor Background", "G2Color"}));
    EXPECT_EQ(Init::GetColor("editor background", -1), 0xC0C0C0);
    EXPECT_EQ(Init::GetColor("G2Color", -1), 0x8000);

    // Stored in another section, so that the last line can show that ResetColors removes the
    // colours only.
    Init::SetLanguage(1);
    Init::ResetColors();
    EXPECT_TRUE(Init::GetColorNames().empty());
    EXPECT_EQ(Init::GetColor("G2Color", 7), 7);
    EXPECT_EQ(Init::GetLanguage(), 1);
}

// Keeping the colours leaves the file as reading and writing back each of them would: values as
// they stand, defaults for missing keys and for text that is no number, numbers as decimals.
TEST(Init, KeepColorsWritesBackWhatEachReadGives)
{
    ScratchEnvironment env;
    const std::string before = "[COLORS]\nG2Color=junk\nEditor Background=0xC0C0C0\nG1Color=1\nOther=5\n";
    writeSettings(env, before);
    std::array<int32_t, Init::DefaultColors.size()> oneByOne{};
    // Builds the reference result by reading and writing back one colour at a time. KeepColors
    // must return the same values and leave the same text.
    for (size_t i = 0; i < Init::DefaultColors.size(); ++i) {
        oneByOne[i] = Init::GetColor(Init::DefaultColors[i].Key, Init::DefaultColors[i].Value);
        Init::SetColor(Init::DefaultColors[i].Key, oneByOne[i]);
    }
    const std::string expected = settingsText(env);

    // The loop above has changed the file, so KeepColors needs the starting text again for a fair
    // comparison.
    writeSettings(env, before);
    EXPECT_EQ(Init::KeepColors(), oneByOne);
    EXPECT_EQ(settingsText(env), expected);
    // Fixed values guard against both ways going wrong alike. 0x8000 does not stand in the file,
    // so entry 5 shows a default being used.
    EXPECT_EQ(oneByOne[3], 0xC0C0C0);
    EXPECT_EQ(oneByOne[5], 0x8000);
}

TEST(Init, FailedWriteRaisesAndChangesNothing)
{
    ScratchEnvironment env;
    // Two entries are needed, since GetHistory(2, true) below must have something to move.
    // GetPages then creates the Beans(1) page that the page writers work on.
    Init::AddHistory("/a.java");
    Init::AddHistory("/b.java");
    Init::GetPages();
    Init::SetColor("G1Color", 5); // so that erasing the colours is a change
    const std::string path = Init::SettingsFileName();
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const std::string before = settingsText(env);

    // Each call has to be a real change to the prepared file, because one that leaves everything
    // as it is might have nothing to write and so nothing to report. A new function that writes
    // settings belongs in this list.
    const std::vector<std::pair<const char*, std::function<void()>>> writers = {
        {"SetDirs", [] { Init::SetDirs(TDirectories{"a", "b", "c", "d", "e"}); }},
        {"SetGeneralOptions", [] { Init::SetGeneralOptions(TGeneralOption{}); }},
        {"SetCompilerOptions", [] { Init::SetCompilerOptions(TCompilerOptionsRec{}); }},
        {"SetFont", [] { Init::SetFont(TEditorFont{}); }},
        {"SetColor", [] { Init::SetColor("G1Color", 1); }},
        {"ResetColors", [] { Init::ResetColors(); }},
        {"SetLanguage", [] { Init::SetLanguage(1); }},
        {"AddHistory", [] { Init::AddHistory("/c.java"); }},
        {"GetHistory", [] { Init::GetHistory(2, true); }},
        {"SetDirsSet", [] { Init::SetDirsSet(); }},
        {"SetShowTutorial", [] { Init::SetShowTutorial(false); }},
        {"SetLastProjectDir", [] { Init::SetLastProjectDir("/p"); }},
        {"AddPage", [] { Init::AddPage("Other"); }},
        {"OrderPages", [] { Init::OrderPages({"Other"}); }},
        {"SetPageItem", [] { Init::SetPageItem("Beans(1)", "/d", "a.B"); }},
        {"OrderPageItems", [] { Init::OrderPageItems("Beans(1)", {}); }},
    };
    for (const auto& [name, write] : writers) {
        try {
            write();
            // Reached only when the call returned normally. It records the failure without
            // throwing, so the remaining writers are still tried.
            ADD_FAILURE() << name << " reported no failure";
        } catch (const platform::IniWriteError& error) {
            EXPECT_EQ(std::string(error.what()), "Unable to write to " + path) << name;
        }
        EXPECT_EQ(settingsText(env), before) << name;
    }
}

TEST(Init, PageNamesThatWouldBreakTheFileAreRefused)
{
    ScratchEnvironment env;
    // Creates the default page first, which makes "Beans(1)" a duplicate in the list below.
    ASSERT_EQ(Init::GetPages(), (Names{"Beans(1)"}));
    const std::string before = settingsText(env);

    // Page names are held to more than IsStorableKey asks: blanks at either end and brackets
    // anywhere are refused too, and so is a name that exists already, in any case.
    const char* refused[] = {"a=b", "[x", "x]", "a[b", ";x", "a\nb", "a\rb", "", " x", "x ", "beans(1)", "Beans(1)"};
    for (const char* page : refused) {
        EXPECT_FALSE(Init::AddPage(page)) << page;
        EXPECT_FALSE(Init::OrderPages({"Beans(1)", page})) << page;
        // The last two names are refused above only as duplicates. For the item functions they
        // name an existing page, so a refusal cannot be expected.
        if (std::string_view(page) != "beans(1)" && std::string_view(page) != "Beans(1)") {
            EXPECT_FALSE(Init::SetPageItem(page, "/d", "a.B")) << page;
            EXPECT_FALSE(Init::OrderPageItems(page, {"a.B"})) << page;
        }
        EXPECT_EQ(settingsText(env), before) << page;
    }
    // Neither name exists yet; they clash with each other because case does not count.
    EXPECT_FALSE(Init::OrderPages({"New", "NEW"}));

    // Bean classes and directories are checked the same way.
    EXPECT_FALSE(Init::SetPageItem("Beans(1)", "/d", "a=B"));
    // Stored as it is, the text after the line break would be read as the start of a new section.
    EXPECT_FALSE(Init::SetPageItem("Beans(1)", "/d\n[DIRS]", "a.B"));
    EXPECT_FALSE(Init::OrderPageItems("Beans(1)", {"a.B", ";c"}));
    EXPECT_FALSE(Init::OrderPageItems("Beans(1)", {"a.B", "A.b"}));
    EXPECT_EQ(settingsText(env), before);

    // Names that are fine as they are.
    EXPECT_TRUE(Init::AddPage("My beans (2)"));
    // A semicolon is refused only at the start of a name, where it would make the line a comment,
    // so "a.b;c" passes.
    EXPECT_TRUE(Init::OrderPages({"My beans (2)", "Beans(1)", "a.b;c"}));
    EXPECT_EQ(Init::GetPages(), (Names{"My beans (2)", "Beans(1)", "a.b;c"}));
}

TEST(Init, LineBreaksNeverReachTheFile)
{
    ScratchEnvironment env;
    // Language 2 is stored first so that the text smuggled into the next call, which would set it
    // to 1, could be noticed.
    Init::SetLanguage(2);
    const std::string before = settingsText(env);
    // These setters raise on text that cannot be stored, unlike the page functions, which return
    // false.
    EXPECT_THROW(Init::SetDirs(TDirectories{"xdg-open", "/kit\n[LANGUAGE]\nLanguage=1", "/o", "/h", "/t"}),
                 platform::IniWriteError);
    EXPECT_THROW(Init::SetLastProjectDir("/p\r\nDirsset=610"), platform::IniWriteError);
    EXPECT_THROW(Init::SetColor("G1\nColor", 1), platform::IniWriteError);
    EXPECT_THROW(Init::SetColor("Language=1", 1), platform::IniWriteError);
    TCompilerOptionsRec compiler;
    compiler.Classpath = "/a\n/b";
    EXPECT_THROW(Init::SetCompilerOptions(compiler), platform::IniWriteError);
    EXPECT_EQ(settingsText(env), before);
}

TEST(Init, IsDirectory)
{
    ScratchEnvironment env;
    EXPECT_TRUE(Init::IsDirectory(env.configDir()));
    EXPECT_FALSE(Init::IsDirectory(env.root().write("file", "x")));
    EXPECT_FALSE(Init::IsDirectory(env.root().file("missing")));
}

// Two programs writing settings at the same time (two workbenches, the launcher) lose none of
// each other's keys.
TEST(Init, TwoProcessesWritingAtOnceLoseNothing)
{
    ScratchEnvironment env;
    auto writeColors = [](const std::string& prefix) {
        // Each SetColor is a read, change and write of the whole file. If the two processes could
        // overlap in it, the later write would drop the key the other had just added.
        for (int i = 0; i < 200; ++i)
            Init::SetColor(prefix + std::to_string(i), i);
    };
    const pid_t child = ::fork();
    // The child has to leave through _exit. Returning would run the rest of the test a second time
    // and the destructor of env, while the parent is still using the scratch directory. An
    // exception becomes exit code 1 for the same reason.
    if (child == 0) {
        try {
            writeColors("Child");
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    writeColors("Parent");
    // Starts at -1 so that a failed waitpid, which leaves it unset, does not look like success.
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(status, 0);
    const Names names = Init::GetColorNames();
    EXPECT_EQ(names.size(), 400u);
    for (const char* prefix : {"Child", "Parent"})
        for (int i = 0; i < 200; ++i)
            EXPECT_EQ(Init::GetColor(prefix + std::to_string(i), -5), i) << prefix << i;
}

// A line in Windows-1252 among UTF-8 lines reads right, and a change elsewhere leaves every
// other line byte for byte; a file name that is not UTF-8 stays out of the history.
TEST(Init, EveryLineKeepsItsOwnEncoding)
{
    ScratchEnvironment env;
    // The bytes C3 B6 are one letter in UTF-8. The single byte FC is not valid UTF-8 and is read
    // as Windows-1252, so GetDirs returns it as C3 BC.
    const std::string lines[] = {
        "[DIRS]",
        "OUT_PATH=/home/j\xC3\xB6rg/out",
        "ZANTRIVER_PATH=C:\\Programme\\Hilfe f\xFCr Java",
        "[HISTORY]",
        "History1=/home/j\xC3\xB6rg/A.java",
    };
    std::string original;
    for (const std::string& line : lines)
        original += line + "\r\n";
    writeSettings(env, original);

    EXPECT_EQ(Init::GetDirs().OUT_PATH, "/home/j\xC3\xB6rg/out");
    EXPECT_EQ(Init::GetDirs().ZANTRIVER_PATH, "C:\\Programme\\Hilfe f\xC3\xBCr Java");

    // The byte E9 followed by a dot is not valid UTF-8, so the name is passed over without an
    // exception and the file stays as it was.
    Init::AddHistory("/home/caf\xE9.java");
    EXPECT_EQ(settingsText(env), original);
    EXPECT_EQ(history(), (Names{"/home/j\xC3\xB6rg/A.java", "", "", "", ""}));

    Init::SetLanguage(1);
    Init::AddHistory("/home/j\xC3\xB6rg/B.java");
    // The third line still has its single byte FC, although its value was read as UTF-8. Added
    // lines take over the CRLF endings. AddHistory writes all five slots, the empty ones too, and
    // puts them into [HISTORY], ahead of the [LANGUAGE] section that was added before them.
    EXPECT_EQ(settingsText(env), "[DIRS]\r\n" + lines[1] + "\r\n" + lines[2] + "\r\n[HISTORY]\r\n"
                                     "History1=/home/j\xC3\xB6rg/B.java\r\nHistory2=" + "/home/j\xC3\xB6rg/A.java\r\n"
                                     "History3=\r\nHistory4=\r\nHistory5=\r\n\r\n[LANGUAGE]\r\nLanguage=1\r\n");
    EXPECT_EQ(Init::GetDirs().OUT_PATH, "/home/j\xC3\xB6rg/out");
}
