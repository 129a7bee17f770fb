// The workbench program as a whole, offscreen, with scratch configuration, program tree and
// temporary directories: start-up and close, the kit fall-back, the disk search, file types.
#include "RecordingMainFormLinks.h"
#include "platform/testing/TestApplication.h"
#include "editor/filetypes/FileTypeRegistry.h"
#include "editor/pages/TEditor.h"
#include "editor/pages/TTabform.h"
#include "editor/filetypes/RecordingFileTypes.h"
#include "editor/keywords/TKeywordTable.h"
#include "editor/settings/Init.h"
#include "editor/settings/KitLocator.h"
#include "platform/FileIO.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/ProgramDirs.h"
#include "platform/TextCodec.h"
#include "platform/testing/ScratchDir.h"
#include "support/pickers/FileSearch.h"
#include "workbench/Main/MainWindowConcerns.h"
#include "workbench/Main/StartupSequence.h"
#include "workbench/Main/SystemKitEnvironment.h"
#include "workbench/Main/TMainForm.h"
#include "workbench/Main/WorkbenchProgram.h"

#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

using namespace workbench;
using workbench::testing::RecordingCommands;
namespace fs = std::filesystem;

namespace {

class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = std::getenv(name)) {
            had_ = true;
            old_ = old;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable()
    {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

void writeExecutable(const testing_support::ScratchDir& dir, const std::string& name)
{
    const std::string path = dir.write(name, "#!/bin/sh\nexit 0\n");
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace);
}

std::vector<std::string> keysOf(const std::string& section)
{
    return platform::IniFile(Init::SettingsFileName()).readSection(section);
}

std::string dirsValue(const char* key)
{
    return platform::IniFile(Init::SettingsFileName()).readString("DIRS", key, "");
}

// A program tree of its own for the test: the animation of the real tree, search roots that
// hold nothing, and everything the run writes kept in scratch directories.
class WorkbenchProgramTest : public ::testing::Test {
protected:
    WorkbenchProgramTest()
        : realProgramDir(platform::programDirectory()),
          programDirVariable("MERIDOLE_PROGRAM_DIR", program.path()),
          searchRootsVariable("MERIDOLE_SEARCH_ROOTS", roots.path()),
          registryScope(registry)
    {
        testing_support::application();
        fs::create_directories(program.file("DATA"));
        for (const char* file : {"wheelanim.avi", "Gr1.kwd", "Gr2.kwd", "Gr3.kwd", "Gr4.kwd"})
            fs::copy_file(realProgramDir + "DATA/" + file, program.file(std::string("DATA/") + file));
    }

    testing_support::ScratchEnvironment environment;
    testing_support::ScratchDir program;
    testing_support::ScratchDir roots;
    std::string realProgramDir;
    ScopedVariable programDirVariable;
    ScopedVariable searchRootsVariable;
    filetypes::RecordingFileTypes registry;
    filetypes::ScopedFileTypeRegistry registryScope;
};

struct RunResult {
    int exitCode = -1;
    bool animationOpen = false;
    bool busyWhenClosed = true;
    int height = 0;
    std::vector<std::string> notBuilt;
};

// Runs the main block; closes the main window with its close box once start-up is over.
RunResult runAndClose(RecordingCommands& commands, const std::string& argument = "")
{
    RunResult result;
    WorkbenchProgram program(argument, &commands);
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        TMainForm* form = program.mainForm();
        if (!form || !form->StartupDone || form->Busy)
            return;
        closer.stop();
        result.animationOpen = form->AnimationOpen;
        result.busyWhenClosed = form->Busy;
        result.height = form->height();
        result.notBuilt = program.forms().notBuilt();
        form->close();
    });
    closer.start();
    result.exitCode = program.run();
    return result;
}

} // namespace

TEST_F(WorkbenchProgramTest, StartsFindsTheKitAndClosesFromItsCloseBox)
{
    Init::SetShowTutorial(false);   // the tips window is modal
    unsetenv("MERIDOLE_DESIGNLINK_BLOCK");
    RecordingCommands commands;

    const RunResult first = runAndClose(commands, "file://" + program.file("Ticker.java"));
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_TRUE(first.animationOpen);
    EXPECT_EQ(first.height, TMainForm::heightFor(true, true));
    std::vector<std::string> notBuilt(StartupSequence::formCreationOrder().begin() + 1,
                                      StartupSequence::formCreationOrder().end());
    std::erase(notBuilt, "TTabform");
    for (const std::string& built : MainWindowConcerns::FormNames())
        std::erase(notBuilt, built);
    EXPECT_EQ(first.notBuilt, notBuilt);
    // The installed kit is found and written with the whole directory record.
    EXPECT_EQ(dirsValue("JAVAC_PATH"), findJavaKit());
    EXPECT_EQ(keysOf("DIRS").size(), 5u);
    // The keyword colour table was built from the group files.
    EXPECT_TRUE(fs::exists(program.file("DATA/Jav.key")));
    EXPECT_GT(KeywordTable().Count, 0);
    // The later steps went to the other windows' commands, the command line file last.
    const std::vector<std::string> expected = {
        "VisualFormsWindow", "UpdateColors:", "JavaClientStart", "VisualFormsStart", "BuildPalettes",
        "SetDirsStart", "UpdateDialogLanguage:2", "ChooseMenu", "DateiOeffnen:" + program.file("Ticker.java") + ":1",
        "CloseAllFiles"};
    EXPECT_EQ(commands.calls, expected);
    // The design link's block was opened in this workbench's temporary directory at start-up.
    const char* designBlock = std::getenv("MERIDOLE_DESIGNLINK_BLOCK");
    ASSERT_NE(designBlock, nullptr);
    EXPECT_EQ(platform::parentDirectory(designBlock), environment.tempDir());
    EXPECT_TRUE(platform::fileExists(designBlock));
    // The file types were registered with the options as applied (all on by default).
    ASSERT_EQ(registry.registered().size(), 4u);
    EXPECT_EQ(registry.registered()[0].program, program.file("meridole"));

    // At the next start the directories dialog does not come again.
    commands.calls.clear();
    const RunResult second = runAndClose(commands);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(std::count(commands.calls.begin(), commands.calls.end(), "SetDirsStart"), 0);
}

TEST_F(WorkbenchProgramTest, MissingAnimationLeavesThePanelEmpty)
{
    fs::remove(program.file("DATA/wheelanim.avi"));
    Init::SetShowTutorial(false);
    RecordingCommands commands;
    const RunResult result = runAndClose(commands);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_FALSE(result.animationOpen);
    EXPECT_NE(std::find(commands.calls.begin(), commands.calls.end(), "ChooseMenu"), commands.calls.end());
}

// A wrong kit path with the fall-back kit beside the program: the fall-back is taken and all
// five directory keys are written, without a search (the search roots hold another kit).
TEST_F(WorkbenchProgramTest, FallbackKitBesideTheProgramIsWrittenWithoutASearch)
{
    writeExecutable(program, "JDK111/bin/javac");
    writeExecutable(roots, "other/bin/javac");
    platform::IniFile(Init::SettingsFileName()).writeString("DIRS", "JAVAC_PATH", "/no/such/kit");

    WorkbenchProgram workbench("");
    workbench.createSettingsObjects();
    workbench.readSettings();
    workbench.findKit();

    EXPECT_EQ(dirsValue("JAVAC_PATH"), program.file("JDK111"));
    EXPECT_EQ(keysOf("DIRS"),
              (std::vector<std::string>{"JAVAC_PATH", "NETSCAPE_PATH", "OUT_PATH", "ZANTRIVER_PATH", "TEMP_PATH"}));
    EXPECT_EQ(dirsValue("TEMP_PATH"), environment.tempDir());
}

namespace {

// The system without kit places: only the disk search of a fixture tree can find a kit.
class FixtureKitEnvironment : public SystemKitEnvironment {
public:
    using SystemKitEnvironment::SystemKitEnvironment;
    std::vector<std::string> kitPlaces() override { return {}; }
};

} // namespace

TEST_F(WorkbenchProgramTest, DiskSearchOnAFixtureTree)
{
    writeExecutable(roots, "a/b/kit/bin/javac");
    platform::IniFile(Init::SettingsFileName()).writeString("DIRS", "JAVAC_PATH", "/no/such/kit");
    WorkbenchProgram workbench("");
    workbench.createSettingsObjects();
    workbench.readSettings();

    struct Case {
        const char* what;
        std::string stopAt;          // the search is cancelled when it reaches this directory
        std::string expectedKit;
    };
    const Case cases[] = {
        {"cancelled at the root", roots.path(), "/no/such/kit"},
        {"cancelled below", roots.file("a/b"), "/no/such/kit"},
        {"found", "", roots.file("a/b/kit")},
    };
    for (const Case& c : cases) {
        std::vector<std::string> visited;
        FixtureKitEnvironment machine([&](const std::string& fileName) {
            return pickers::FileSearch({roots.path()}).find(fileName, [&](const std::string& directory) {
                visited.push_back(directory);
                return directory != c.stopAt;
            });
        });
        Vars->Dirs.JAVAC_PATH = "/no/such/kit";
        KitDetection(machine, platform::programDirectory()).findKit(Vars->Dirs.JAVAC_PATH);
        EXPECT_EQ(Vars->Dirs.JAVAC_PATH, c.expectedKit) << c.what;
        EXPECT_EQ(dirsValue("JAVAC_PATH"), c.expectedKit) << c.what;
        EXPECT_FALSE(visited.empty()) << c.what;
    }

    // A javac that the search meets first outside a kit's bin is not taken.
    writeExecutable(roots, "0tools/javac");
    Vars->Dirs.JAVAC_PATH = "/no/such/kit";
    platform::IniFile(Init::SettingsFileName()).writeString("DIRS", "JAVAC_PATH", "/no/such/kit");
    FixtureKitEnvironment machine([&](const std::string& fileName) {
        return pickers::FileSearch({roots.path()}).find(fileName);
    });
    KitDetection(machine, platform::programDirectory()).findKit(Vars->Dirs.JAVAC_PATH);
    EXPECT_EQ(dirsValue("JAVAC_PATH"), "/no/such/kit");
}

// Every combination of the three association options: the rows the main window's creation
// registers, and the win.ini keys written in every case.
TEST_F(WorkbenchProgramTest, FileTypeRowsFollowTheOptions)
{
    for (int combination = 0; combination < 8; ++combination) {
        TGeneralOption options;
        options.AssociateJAVA = combination & 1;
        options.AssociateQNP = combination & 2;
        options.AssociateCLASS = combination & 4;
        Init::SetGeneralOptions(options);
        filetypes::RecordingFileTypes rows;
        filetypes::ScopedFileTypeRegistry scope(rows);
        {
            WorkbenchProgram workbench("");
            workbench.createSettingsObjects();
            workbench.createForm("TMainForm");
        }
        std::vector<std::string> extensions;
        for (const auto& row : rows.registered())
            extensions.push_back(row.extension);
        std::vector<std::string> expected;
        if (options.AssociateJAVA)
            expected.push_back(".java");
        if (options.AssociateQNP)
            expected.push_back(".qnp");
        if (options.AssociateCLASS)
            expected.push_back(".class");
        expected.push_back(".wiz");
        EXPECT_EQ(extensions, expected) << combination;
        const platform::IniFile winIni(platform::configFile("win.ini"));
        EXPECT_EQ(winIni.readString("Extensions", "JAVA", ""), program.file("meridole") + " ^.JAVA");
        EXPECT_EQ(winIni.readString("Extensions", "QNP", ""), program.file("meridole") + " ^.QNP");
    }
}

// With the program's own commands, a source named on the command line opens in a page of the
// editor pages window, and the menus show the state with files open.
TEST_F(WorkbenchProgramTest, CommandLineSourceOpensInAPage)
{
    Init::SetShowTutorial(false);
    Init::SetDirsSet();
    const std::string source = program.write("Ticker.java", "class Ticker {}\n");
    WorkbenchProgram workbench("file://" + source);
    std::string opened;
    std::string shownText;
    int uiState = -1;
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        TMainForm* form = workbench.mainForm();
        if (!form || !form->StartupDone || form->Busy)
            return;
        closer.stop();
        TTabform* tabform = workbench.programCommands().Tabform();
        if (tabform && tabform->ActiveEditor) {
            opened = tabform->ActiveEditor->Filename;
            shownText = platform::toUtf8(tabform->ActiveEditor->xEditor->Lines.at(0));
        }
        uiState = form->UIState;
        form->close();
    });
    closer.start();
    EXPECT_EQ(workbench.run(), 0);
    EXPECT_EQ(opened, source);
    EXPECT_EQ(shownText, "class Ticker {}");
    EXPECT_EQ(uiState, 1);
    EXPECT_EQ(Init::GetHistory(1, false), "");
}
