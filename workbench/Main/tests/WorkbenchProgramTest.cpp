// The workbench program as a whole, offscreen, with scratch configuration, program tree and
// temporary directories: start-up and close, the kit fall-back, the disk search, file types.
#include "platform/testing/ScopedVariables.h"
#include "ModalScript.h"
#include "workbench/Core/tests/RecordingMainFormLinks.h"
#include "platform/testing/TestApplication.h"
#include "editor/filetypes/FileTypeRegistry.h"
#include "editor/pages/TEditor.h"
#include "editor/pages/TTabform.h"
#include "editor/filetypes/RecordingFileTypes.h"
#include "editor/keywords/TKeywordTable.h"
#include "editor/settings/Init.h"
#include "editor/settings/KitLocator.h"
#include "editor/settings/TVars.h"
#include "platform/Endpoint.h"
#include "platform/FileIO.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "platform/ProgramDirs.h"
#include "platform/RoadSeam.h"
#include "platform/qt/QtMessageBoxes.h"
#include "platform/TextCodec.h"
#include "platform/testing/ScratchDir.h"
#include "support/pickers/FileSearch.h"
#include "workbench/Main/MainWindowConcerns.h"
#include "workbench/Options/TSetDirs.h"
#include "notices/Notices.h"
#include "workbench/Files/KeptPages.h"
#include "workbench/Main/StartupSequence.h"
#include "workbench/Main/SystemKitEnvironment.h"
#include "workbench/Core/TMainForm.h"
#include "workbench/Core/WindowMessages.h"
#include "workbench/Main/WorkbenchProgram.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

using namespace workbench;
using workbench::testing::RecordingCommands;
namespace fs = std::filesystem;

namespace {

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
    testing_support::ScopedVariables programDirVariable;
    testing_support::ScopedVariables searchRootsVariable;
    filetypes::RecordingFileTypes registry;
    filetypes::ScopedFileTypeRegistry registryScope;
};

// A program a test starts: its output goes to files (nothing it starts holds the test's own
// output open), and it is ended on every way out of the test, a failed assertion included.
class StartedProgram {
public:
    StartedProgram(platform::ProcessStart how, const std::string& outputs)
        : errors_(outputs + "-errors.txt")
    {
        how.standardOutput = outputs + ".txt";
        how.standardError = errors_;
        process = platform::Process::start(how);
    }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;
    ~StartedProgram() { process.terminate(); }

    // What it wrote to its standard error so far, for a failure's message.
    std::string errors() const { return platform::readFileBytes(errors_).value_or(""); }

    platform::Process process;

private:
    std::string errors_;
};

struct RunResult {
    int exitCode = -1;
    bool animationOpen = false;
    bool busyWhenClosed = true;
    int height = 0;
    std::vector<std::string> notBuilt;
};

// Runs the main block and calls started once start-up is over; started ends the run (closes the
// main window, say). The run's exit code.
int runAfterStartup(WorkbenchProgram& program, const std::function<void(TMainForm&)>& started)
{
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        TMainForm* form = program.mainForm();
        if (!form || !form->StartupDone || form->Busy)
            return;
        closer.stop();
        started(*form);
    });
    closer.start();
    return program.run();
}

// Runs the main block; closes the main window with its close box once start-up is over.
RunResult runAndClose(RecordingCommands& commands, const std::string& argument = "")
{
    RunResult result;
    WorkbenchProgram program(argument, &commands);
    result.exitCode = runAfterStartup(program, [&](TMainForm& form) {
        result.animationOpen = form.AnimationOpen;
        result.busyWhenClosed = form.Busy;
        result.height = form.height();
        result.notBuilt = program.forms().notBuilt();
        form.close();
    });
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
    // Every form of the creation order is made.
    EXPECT_EQ(first.notBuilt, std::vector<std::string>{});
    // The installed kit is found and written with the whole directory record.
    EXPECT_EQ(dirsValue("JAVAC_PATH"), findJavaKit());
    EXPECT_EQ(keysOf("DIRS").size(), 5u);
    // The keyword colour table was built from the group files, merged in the user's data
    // directory.
    EXPECT_TRUE(fs::exists(platform::dataPath("DATA/Jav.key")));
    EXPECT_FALSE(fs::exists(program.file("DATA/Jav.key")));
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

// At the very first start the directories dialog comes up once, whichever button closes it, and
// the settings remember it; the next start shows no dialog.
TEST_F(WorkbenchProgramTest, FirstStartShowsTheDirectoriesDialogOnce)
{
    Init::SetShowTutorial(false);
    ASSERT_TRUE(Init::DirsNotSet());
    std::vector<std::string> dialogs;
    for (int start = 0; start < 2; ++start) {
        WorkbenchProgram workbench("");
        workbench::testing::ModalScript script([&](QWidget* modal) {
            dialogs.push_back(modal->objectName().toStdString() + ": " + modal->windowTitle().toStdString());
            if (auto* setDirs = workbench::testing::as<TSetDirs>(modal))
                setDirs->Button1->click();
        });
        EXPECT_EQ(runAfterStartup(workbench, [](TMainForm& form) { form.close(); }), 0);
        EXPECT_FALSE(Init::DirsNotSet()) << start;
    }
    // In the interface language already, although the language is put on everything later.
    EXPECT_EQ(dialogs, std::vector<std::string>{"SetDirs: Options | Directories"});
    EXPECT_EQ(platform::IniFile(Init::SettingsFileName()).readInteger("VERSION", "Dirsset", 0), 610);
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

// A program tree of root that another user may only read (an installed tree): the start shows
// no box, colours keywords from the tree's lists, and writes only in the user's own data
// directory; an output directory of earlier versions in the tree gives way to the user's own.
// The start runs in this program again, as user 65534 with a home of its own.
constexpr const char* TreeReaderMark = "MERIDOLE_TEST_TREE_READER";

TEST(ProgramTreeOfRoot, AnotherUserStartsWithoutABoxAndWithKeywords)
{
    if (::geteuid() != 0 || !fs::exists("/usr/bin/setpriv"))
        GTEST_SKIP() << "acting as another user needs root and setpriv";
    constexpr uid_t Nobody = 65534;
    testing_support::ScratchDir scratch;
    fs::permissions(scratch.path(), fs::perms(0755));
    const std::string tree = scratch.file("tree");
    const std::string home = scratch.file("home");
    fs::create_directories(tree + "/DATA");
    fs::create_directories(tree + "/OUTPUT");
    for (const char* file : {"wheelanim.avi", "Gr1.kwd", "Gr2.kwd", "Gr3.kwd", "Gr4.kwd"})
        fs::copy_file(platform::programPath(std::string("DATA/") + file), tree + "/DATA/" + file);
    for (const auto& entry : fs::recursive_directory_iterator(tree))
        fs::permissions(entry.path(), fs::perms(entry.is_directory() ? 0755 : 0644));
    fs::permissions(tree, fs::perms(0755));
    fs::create_directory(home);
    fs::permissions(home, fs::perms(0700));
    ASSERT_EQ(::chown(home.c_str(), Nobody, Nobody), 0);

    std::error_code error;
    platform::ProcessStart how;
    how.program = "/usr/bin/setpriv";
    how.arguments = {"--reuid=" + std::to_string(Nobody), "--regid=" + std::to_string(Nobody), "--clear-groups",
                     "/usr/bin/env", "-i", "HOME=" + home, "PATH=/usr/bin:/bin", "QT_QPA_PLATFORM=offscreen",
                     "XDG_RUNTIME_DIR=" + home, "MERIDOLE_SEARCH_ROOTS=" + home, "MERIDOLE_PROGRAM_DIR=" + tree,
                     std::string(TreeReaderMark) + "=1", fs::read_symlink("/proc/self/exe", error).string(),
                     "--gtest_filter=ProgramTreeOfRoot.StartOfTheReader"};
    how.workingDirectory = home;
    how.standardOutput = scratch.file("reader.txt");
    how.standardError = scratch.file("reader-errors.txt");
    platform::Process reader = platform::Process::start(how);
    const auto status = reader.waitFor(std::chrono::seconds(120));
    const std::string printed = scratch.read("reader.txt") + scratch.read("reader-errors.txt");
    ASSERT_TRUE(status.has_value()) << printed;
    EXPECT_EQ(*status, 0) << printed;
    EXPECT_NE(printed.find("[  PASSED  ] 1 test."), std::string::npos) << printed;

    // Nothing was written into the tree; the merged keywords are the user's.
    EXPECT_FALSE(fs::exists(tree + "/DATA/Jav.key"));
    EXPECT_TRUE(fs::is_empty(tree + "/OUTPUT"));
    EXPECT_TRUE(fs::exists(home + "/.local/share/meridole/DATA/Jav.key"));
    EXPECT_EQ(fs::status(home + "/.local/share/meridole").permissions(), fs::perms(0700));
}

TEST(ProgramTreeOfRoot, StartOfTheReader)
{
    if (!std::getenv(TreeReaderMark))
        GTEST_SKIP() << "run as another user by AnotherUserStartsWithoutABoxAndWithKeywords";
    ASSERT_NE(::access(platform::programPath("DATA").c_str(), W_OK), 0) << "the tree must be read-only here";
    testing_support::application();
    filetypes::RecordingFileTypes registry;
    filetypes::ScopedFileTypeRegistry registryScope(registry);
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedMessageBoxPresenter scripted(boxes);
    Init::SetShowTutorial(false);
    RecordingCommands commands;

    EXPECT_EQ(runAndClose(commands).exitCode, 0);
    for (const auto& box : boxes.shown())
        ADD_FAILURE() << "box: " << box.text;
    EXPECT_GT(KeywordTable().Count, 0);
    EXPECT_EQ(Vars->Dirs.OUT_PATH, platform::dataPath("OUTPUT"));

    TDirectories earlier = Init::GetDirs();
    earlier.OUT_PATH = platform::programPath("OUTPUT");
    Init::SetDirs(earlier);
    EXPECT_EQ(Init::GetDirs().OUT_PATH, platform::dataPath("OUTPUT"));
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

// The start-up's browser check keeps a setting that names a browser by the one rule (an
// absolute path to a program, or a command on PATH) and replaces any other by xdg-open.
TEST_F(WorkbenchProgramTest, BrowserCheckKeepsAProgramOnPath)
{
    testing_support::ScratchDir bin;
    writeExecutable(bin, "mybrowser");
    writeExecutable(bin, "xdg-open");
    testing_support::ScopedVariables path("PATH", bin.path() + ":/usr/bin:/bin");
    struct Case {
        std::string setting;
        std::string checked;
    };
    const Case cases[] = {
        {"mybrowser", "mybrowser"},
        {bin.file("mybrowser"), bin.file("mybrowser")},
        {"mybrowser/", bin.file("xdg-open")},
        {bin.file("missing"), bin.file("xdg-open")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        platform::IniFile(Init::SettingsFileName()).writeString("DIRS", "NETSCAPE_PATH", c.setting);
        WorkbenchProgram workbench("");
        workbench.createSettingsObjects();
        workbench.readSettings();
        workbench.findBrowser();
        EXPECT_EQ(Vars->Dirs.NETSCAPE_PATH, c.checked);
        EXPECT_EQ(dirsValue("NETSCAPE_PATH"), c.checked);
    }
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
        std::vector<std::string> withdrawn;
        for (const auto& row : rows.withdrawn())
            withdrawn.push_back(row.extension);
        std::vector<std::string> expected;
        std::vector<std::string> switchedOff;
        (options.AssociateJAVA ? expected : switchedOff).push_back(".java");
        (options.AssociateQNP ? expected : switchedOff).push_back(".qnp");
        (options.AssociateCLASS ? expected : switchedOff).push_back(".class");
        expected.push_back(".wiz");
        EXPECT_EQ(extensions, expected) << combination;
        EXPECT_EQ(withdrawn, switchedOff) << combination;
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
    EXPECT_EQ(runAfterStartup(workbench, [&](TMainForm& form) {
                  TTabform* tabform = workbench.programCommands().Tabform();
                  if (tabform && tabform->ActiveEditor) {
                      opened = tabform->ActiveEditor->Filename;
                      shownText = platform::toUtf8(tabform->ActiveEditor->xEditor->Lines.at(0));
                  }
                  uiState = form.UIState;
                  form.close();
              }),
              0);
    EXPECT_EQ(opened, source);
    EXPECT_EQ(shownText, "class Ticker {}");
    EXPECT_EQ(uiState, 1);
    EXPECT_EQ(Init::GetHistory(1, false), "");
}

// Closing the main window ends the program whatever other windows are open: the pages window,
// which only hides when it is closed, the compiler output, the preprocessor output and the tool
// windows, in whatever order the windows are asked.
TEST_F(WorkbenchProgramTest, ClosingTheMainWindowEndsTheProgramWithOtherWindowsOpen)
{
    Init::SetShowTutorial(false);
    Init::SetDirsSet();
    WorkbenchProgram workbench("");
    std::vector<std::string> shown;
    bool stillRunning = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        stillRunning = true;
        QCoreApplication::exit(1);
    });
    const int exitCode = runAfterStartup(workbench, [&](TMainForm& form) {
        for (const char* item : {"Output1", "Preprocessoroutput1", "ASCIITabelle1", "Ghostwriter1"})
            form.item(item)->trigger();
        QCoreApplication::processEvents();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                shown.push_back(window->objectName().toStdString());
        watchdog.start(10000);
        form.close();
    });
    EXPECT_FALSE(stillRunning);
    EXPECT_EQ(exitCode, 0);
    std::sort(shown.begin(), shown.end());
    for (const char* window : {"MainForm", "Tabform", "Projects", "PreProcessor"})
        EXPECT_TRUE(std::binary_search(shown.begin(), shown.end(), window)) << window;
    EXPECT_GE(shown.size(), 6u);
}

// The program's main window is created with the texts of the language in the settings.
TEST_F(WorkbenchProgramTest, MainWindowIsCreatedInTheChosenLanguage)
{
    for (const auto& [language, fileMenu] : {std::pair{2, "&File"}, std::pair{1, "&Datei"}}) {
        Init::SetLanguage(language);
        WorkbenchProgram workbench("");
        workbench.createSettingsObjects();
        workbench.createForm("TMainForm");
        EXPECT_FALSE(workbench.mainForm()->StartupDone);
        EXPECT_EQ(workbench.mainForm()->menu("FileMenu")->title().toStdString(), fileMenu) << language;
    }
}

namespace {

std::vector<std::string> keptDirectories()
{
    std::vector<std::string> directories;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(KeptPages::recoveryDirectory(), error))
        directories.push_back(entry.path().string());
    std::sort(directories.begin(), directories.end());
    return directories;
}

} // namespace

// A signal to end arrives while the closing question is open: the box goes as if closed, the
// program ends the normal way with exit code 0, and the unsaved texts are kept apart from the
// user's files. The next start reports where they are, once.
TEST_F(WorkbenchProgramTest, SignalToEndKeepsUnsavedTextsAndAsksNothing)
{
    Init::SetShowTutorial(false);
    Init::SetDirsSet();
    const std::string source = program.write("Ticker.java", "class Ticker {}\n");
    platform::QtMessageBoxes realBoxes;
    platform::ScopedMessageBoxPresenter presenter(realBoxes);
    {
        WorkbenchProgram workbench("file://" + source);
        bool questionOpen = false;
        EXPECT_EQ(runAfterStartup(workbench, [&](TMainForm& form) {
                      TTabform* tabform = workbench.programCommands().Tabform();
                      tabform->ActiveEditor->xEditor->Lines = {U"class Ticker { int edited; }"};
                      tabform->ActiveEditor->xEditor->Modified = true;
                      workbench.programCommands().FileNew();
                      tabform->ActiveEditor->xEditor->Lines = {U"class Draft {}"};
                      tabform->ActiveEditor->xEditor->Modified = true;
                      // The signal comes once the closing question is up.
                      QTimer::singleShot(200, [&] {
                          questionOpen = QApplication::activeModalWidget() != nullptr;
                          ::raise(SIGTERM);
                      });
                      form.close();
                  }),
                  0);
        EXPECT_TRUE(questionOpen);
        // The end's last deadline outlives the run, for the process's way out; this process goes on.
        ::alarm(0);
    }
    EXPECT_EQ(program.read("Ticker.java"), "class Ticker {}\n");
    const std::vector<std::string> kept = keptDirectories();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(platform::readFileBytes(kept[0] + "/1-Ticker.java"), std::optional<std::string>("class Ticker { int edited; }\n"));
    EXPECT_EQ(platform::readFileBytes(kept[0] + "/2-Noname.java"), std::optional<std::string>("class Draft {}\n"));
    const std::string index = platform::readFileBytes(kept[0] + "/ORIGINALS.txt").value_or("");
    EXPECT_NE(index.find("1-Ticker.java\t" + source + "\n"), std::string::npos) << index;
    EXPECT_NE(index.find("2-Noname.java\t"), std::string::npos) << index;
    EXPECT_EQ(fs::status(kept[0]).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);

    // The next start tells where the texts are; the one after says nothing more.
    for (const int boxesExpected : {1, 0}) {
        platform::ScriptedMessageBoxes boxes;
        platform::ScopedMessageBoxPresenter scripted(boxes);
        RecordingCommands commands;
        EXPECT_EQ(runAndClose(commands).exitCode, 0);
        ASSERT_EQ(boxes.shown().size(), static_cast<size_t>(boxesExpected));
        if (boxesExpected) {
            EXPECT_EQ(boxes.shown()[0].text, KeptPages::reportText(kept, 2));
            EXPECT_NE(boxes.shown()[0].text.find(kept[0]), std::string::npos);
        }
    }
}

// Logout with the real pages: the closing question of Exit; cancelled, the page and the session
// stay; without questions allowed, the texts are kept and nothing is closed.
TEST_F(WorkbenchProgramTest, LogoutAsksAsExitDoes)
{
    Init::SetShowTutorial(false);
    Init::SetDirsSet();
    const std::string source = program.write("Ticker.java", "class Ticker {}\n");
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedMessageBoxPresenter scripted(boxes);
    WorkbenchProgram workbench("file://" + source);
    const int exitCode = runAfterStartup(workbench, [&](TMainForm& form) {
        TTabform* tabform = workbench.programCommands().Tabform();
        tabform->ActiveEditor->xEditor->Lines = {U"class Ticker { int edited; }"};
        tabform->ActiveEditor->xEditor->Modified = true;

        EXPECT_TRUE(form.SessionEndQuery(false));
        EXPECT_TRUE(boxes.shown().empty());
        EXPECT_EQ(tabform->EditorCount(), 1);
        EXPECT_EQ(keptDirectories().size(), 1u);

        boxes.script({platform::IDCANCEL});
        EXPECT_FALSE(form.SessionEndQuery(true));
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, source + ": " + notices::messageText(notices::ER_M_SAVEFILECHANGES));
        EXPECT_EQ(tabform->EditorCount(), 1);

        boxes.script({platform::IDYES});
        EXPECT_TRUE(form.SessionEndQuery(true));
        EXPECT_EQ(tabform->EditorCount(), 0);
        form.close();
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(program.read("Ticker.java"), "class Ticker { int edited; }\n");
}

namespace {

bool waitFor(const std::function<bool()>& condition)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace

// The temporary directory a second workbench made for itself beside the first one's; empty
// while there is none.
std::string ownDirectoryBeside(const std::string& temp)
{
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(platform::parentDirectory(temp), error))
        if (entry.is_directory() && entry.path().filename().string().starts_with(platform::fileNameOf(temp) + "."))
            return entry.path().string();
    return {};
}

// The program itself, twice: SIGTERM ends each cleanly (exit code 0) while its tips window is up,
// and its endpoint socket and its own design block go with it; the other workbench's stay. The
// second works in a temporary directory of its own, which goes with it.
TEST_F(WorkbenchProgramTest, SigtermEndsTheProgramCleanly)
{
    const std::string temp = environment.tempDir();
    platform::ProcessStart how;
    how.program = realProgramDir + "meridole";
    how.environment = {{"QT_QPA_PLATFORM", "offscreen"}};
    StartedProgram firstProgram(how, program.file("first"));
    platform::Process& first = firstProgram.process;
    const std::string firstEndpoint = platform::joinPath(temp, "endpoint-" + std::to_string(first.id()));
    ASSERT_TRUE(waitFor([&] { return fs::exists(firstEndpoint) && fs::exists(platform::joinPath(temp, "Visual.qx")); }))
        << firstProgram.errors();

    StartedProgram secondProgram(how, program.file("second"));
    platform::Process& second = secondProgram.process;
    std::string secondTemp;
    ASSERT_TRUE(waitFor([&] {
        secondTemp = ownDirectoryBeside(temp);
        return !secondTemp.empty()
            && fs::exists(platform::joinPath(secondTemp, "endpoint-" + std::to_string(second.id())))
            && fs::exists(platform::joinPath(secondTemp, "Visual.qx"));
    }));

    ::kill(second.id(), SIGTERM);
    EXPECT_EQ(second.waitFor(std::chrono::seconds(30)), std::optional<int>(0));
    EXPECT_FALSE(fs::exists(secondTemp));
    EXPECT_TRUE(fs::exists(firstEndpoint));
    EXPECT_TRUE(fs::exists(platform::joinPath(temp, "Visual.qx")));

    ::kill(first.id(), SIGTERM);
    EXPECT_EQ(first.waitFor(std::chrono::seconds(30)), std::optional<int>(0));
    EXPECT_FALSE(fs::exists(firstEndpoint));
}

// The display goes away under the running program (a logout without a session manager): Qt
// ends the process from inside its loop, and the unsaved texts are kept all the same; the
// endpoint's socket goes with the process.
TEST_F(WorkbenchProgramTest, DisplayGoneKeepsUnsavedTextsAndRemovesTheEndpoint)
{
    const std::string xvfb = platform::findOnPath("Xvfb");
    if (xvfb.empty())
        GTEST_SKIP() << "no Xvfb";
    int displayPipe[2];
    ASSERT_EQ(::pipe(displayPipe), 0);
    platform::ProcessStart server;
    server.program = xvfb;
    server.arguments = {"-displayfd", std::to_string(displayPipe[1]), "-nolisten", "tcp", "-screen", "0", "1024x768x24"};
    StartedProgram displayServer(server, program.file("xvfb"));
    platform::Process& display = displayServer.process;
    ::close(displayPipe[1]);
    std::string number;
    char c = 0;
    while (::read(displayPipe[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(displayPipe[0]);
    ASSERT_FALSE(number.empty());

    // The add-on's answer in the user's data directory opens a page whose text counts as changed.
    const std::string source = program.file("Ticker.java");
    fs::create_directories(platform::dataPath("ADDON"));
    platform::writeFileAtomically(platform::dataPath("ADDON/Addon.tmp"), "class Ticker {}\n" + source);
    platform::ProcessStart how;
    how.program = realProgramDir + "meridole";
    how.environment = {{"DISPLAY", ":" + number}, {"QT_QPA_PLATFORM", "xcb"}};
    StartedProgram workbenchProgram(how, program.file("workbench"));
    platform::Process& workbench = workbenchProgram.process;
    const std::string endpoint = platform::endpointPath(static_cast<platform::EndpointId>(workbench.id()));
    ASSERT_TRUE(waitFor([&] { return fs::exists(endpoint); })) << workbenchProgram.errors();
    platform::EndpointReceiver replies;
    const auto target = static_cast<platform::EndpointId>(workbench.id());
    ASSERT_TRUE(platform::postMessage(target, WMU_ADDONRESULT));
    ASSERT_TRUE(platform::postMessage(target, WMU_REPLY, replies.id()));
    ASSERT_TRUE(replies.waitFor(std::chrono::seconds(30)).has_value()) << workbenchProgram.errors();

    display.terminate();
    EXPECT_TRUE(workbench.waitFor(std::chrono::seconds(30)).has_value());
    EXPECT_FALSE(fs::exists(endpoint));
    const std::vector<std::string> kept = keptDirectories();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(platform::readFileBytes(kept[0] + "/1-Ticker.java"), std::optional<std::string>("class Ticker {}\n"));
    EXPECT_FALSE(fs::exists(source));
}

namespace {

// Whether the process ignores the signal, by the SigIgn mask /proc shows for it.
std::optional<bool> ignores(pid_t process, int signal)
{
    const std::string status = platform::readFileBytes("/proc/" + std::to_string(process) + "/status").value_or("");
    const size_t at = status.find("\nSigIgn:");
    if (at == std::string::npos)
        return std::nullopt;
    const unsigned long long mask = std::stoull(status.substr(at + 8), nullptr, 16);
    return (mask >> (signal - 1) & 1) != 0;
}

} // namespace

namespace {

// What holds up the end of a workbench that gets a signal to end, in a child run of this program.
enum class Holdup {
    WindowThread,        // stuck in a system call that never returns before the signal
    WindowThreadAndKeep, // likewise, and the watchdog's keep hangs in the recovered folder
    SlowKeep,            // the window thread's keep takes longer than the watchdog's patience
    WayOut,              // the window thread acted, and then the way out hangs
    AfterTheRun,         // the run is over, the watchdog gone, and the process's way out hangs
    DisplayGone,         // the process ends from inside the loop, and its keep takes longer than
                         // the watchdog's patience, with the signal coming during it
};

constexpr const char* HoldupMark = "MERIDOLE_TEST_HOLDUP";
constexpr EndTimes ChildEndTimes{std::chrono::seconds(1), std::chrono::seconds(2), std::chrono::seconds(4)};

// Hangs, as in a file system that never answers.
[[noreturn]] void hangForEver()
{
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}

} // namespace

// A signal to end always ends the program, within its deadline, whatever holds it up: the window
// thread stuck in a system call that never returns (here an open of a FIFO nobody writes, which
// the handler's restart resumes), the watchdog's keep hung as well, a way out that hangs after
// the window thread acted, during the run or after it. The unsaved texts are kept once, by one
// keeper: that of the snapshot the timer took while the window thread was stuck, that of the
// window thread however long its keep takes, also where the process ends from inside the loop (the
// display gone) and the signal comes during that keep. A keep that hangs still leaves a directory
// the next start reports. The workbench runs in a copy of this test program.
TEST_F(WorkbenchProgramTest, SignalToEndAlwaysEndsTheProgramAndOneKeepsTheTexts)
{
    const int killed = 128 + SIGTERM;
    const struct Case {
        Holdup holdup;
        const char* name;
        int status;
        bool tickerKept; // false: its keep hangs, and the index and the mark stand alone
    } cases[] = {
        {Holdup::WindowThread, "window thread stuck", killed, true},
        {Holdup::WindowThreadAndKeep, "window thread and keep stuck", killed, false},
        {Holdup::SlowKeep, "slow keep on the window thread", 0, true},
        {Holdup::WayOut, "way out stuck", killed, true},
        {Holdup::AfterTheRun, "way out stuck after the run", 128 + SIGALRM, true},
        {Holdup::DisplayGone, "signal during the keep of a display gone", 1, true},
    };
    const std::string source = program.write("Ticker.java", "class Ticker {}\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code error;
        fs::remove_all(KeptPages::recoveryDirectory(), error);
        const std::string fifo = program.file("stuck.fifo");
        fs::remove(fifo, error);
        fs::remove(fifo + ".blocking", error);
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        platform::ProcessStart how;
        how.program = fs::read_symlink("/proc/self/exe", error).string();
        how.arguments = {"--gtest_filter=EndHeldUp.Child"};
        how.environment = {{HoldupMark, std::to_string(static_cast<int>(c.holdup)) + fifo}, {"QT_QPA_PLATFORM", "offscreen"}};
        how.standardOutput = program.file("child.txt");
        how.standardError = program.file("child-errors.txt");
        platform::Process child = platform::Process::start(how);
        // The child says when it is ready for the signal.
        const bool ready = waitFor([&] { return fs::exists(fifo + ".blocking") || child.peekExitCode().has_value(); });
        if (!ready || child.peekExitCode()) {
            child.terminate();
            ADD_FAILURE() << "the child never got ready\n" << program.read("child.txt") << program.read("child-errors.txt");
            continue;
        }

        const auto signalled = std::chrono::steady_clock::now();
        ::kill(child.id(), SIGTERM);
        const std::optional<int> status = child.waitFor(std::chrono::seconds(30));
        const auto took = std::chrono::steady_clock::now() - signalled;
        if (!status) {
            child.terminate();
            ADD_FAILURE() << "the workbench did not end\n" << program.read("child-errors.txt");
            continue;
        }
        EXPECT_EQ(*status, c.status) << program.read("child-errors.txt");
        // The deadline and its last resort, with room for a loaded machine.
        EXPECT_LT(took, ChildEndTimes.wayOut + std::chrono::seconds(6));
        EXPECT_EQ(program.read("Ticker.java"), "class Ticker {}\n");
        const std::vector<std::string> kept = keptDirectories();
        if (kept.size() != 1) {
            ADD_FAILURE() << kept.size() << " directories kept\n" << program.read("child-errors.txt");
            continue;
        }
        EXPECT_EQ(platform::readFileBytes(kept[0] + "/1-Ticker.java"),
                  c.tickerKept ? std::optional<std::string>("class Ticker { int edited; }\n") : std::nullopt);
        if (c.tickerKept)
            EXPECT_EQ(platform::readFileBytes(kept[0] + "/2-Noname.java"), std::optional<std::string>("class Draft {}\n"));
        const std::string index = platform::readFileBytes(kept[0] + "/ORIGINALS.txt").value_or("");
        EXPECT_NE(index.find("1-Ticker.java\t" + source + "\n"), std::string::npos) << index;
        EXPECT_NE(index.find("2-Noname.java\t"), std::string::npos) << index;
        EXPECT_EQ(KeptPages::takeUnreported(), kept);
    }
}

TEST(EndHeldUp, Child)
{
    const char* mark = std::getenv(HoldupMark);
    if (!mark)
        GTEST_SKIP() << "run by SignalToEndAlwaysEndsTheProgramAndOneKeepsTheTexts";
    const auto holdup = static_cast<Holdup>(mark[0] - '0');
    const std::string fifo = mark + 1;
    testing_support::application();
    Init::SetShowTutorial(false);
    Init::SetDirsSet();
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedMessageBoxPresenter scripted(boxes);
    // The keep of the first page in the recovered folder hangs, or is slow once.
    std::atomic<bool> slowed = false;
    platform::roadseam::setHook([&](platform::roadseam::Step step, const std::string& path) {
        if (step != platform::roadseam::Step::Rename || path.find("/recovered/") == std::string::npos ||
            !path.ends_with("-Ticker.java"))
            return;
        if (holdup == Holdup::WindowThreadAndKeep)
            hangForEver();
        if (holdup == Holdup::SlowKeep && !slowed.exchange(true))
            std::this_thread::sleep_for(ChildEndTimes.patience + std::chrono::milliseconds(1500));
        if (holdup == Holdup::DisplayGone && !slowed.exchange(true)) {
            // The signal comes now.
            platform::writeFileAtomically(fifo + ".blocking", "");
            std::this_thread::sleep_for(ChildEndTimes.patience + std::chrono::milliseconds(1500));
        }
    });
    const auto stuck = [&] {
        platform::writeFileAtomically(fifo + ".blocking", "");
        // Nobody ever writes: the thread stays here.
        const int fd = ::open(fifo.c_str(), O_RDONLY);
        ADD_FAILURE() << "the FIFO was opened: " << fd;
    };
    WorkbenchProgram workbench("file://" + platform::parentDirectory(fifo) + "/Ticker.java");
    workbench.setEndTimes(ChildEndTimes);
    if (holdup == Holdup::WayOut)
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, stuck);
    runAfterStartup(workbench, [&](TMainForm&) {
        TTabform* tabform = workbench.programCommands().Tabform();
        tabform->ActiveEditor->xEditor->Lines = {U"class Ticker { int edited; }"};
        tabform->ActiveEditor->xEditor->Modified = true;
        workbench.programCommands().FileNew();
        tabform->ActiveEditor->xEditor->Lines = {U"class Draft {}"};
        tabform->ActiveEditor->xEditor->Modified = true;
        const auto takeSnapshot = [] {
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
            while (std::chrono::steady_clock::now() < until)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        };
        if (holdup == Holdup::DisplayGone) {
            // With a snapshot the watchdog could keep, the process ends as Qt ends it when the
            // display goes.
            takeSnapshot();
            std::exit(1);
        }
        if (holdup != Holdup::WindowThread && holdup != Holdup::WindowThreadAndKeep) {
            platform::writeFileAtomically(fifo + ".blocking", "");
            return; // the signal ends the loop
        }
        // The snapshot timer takes the texts meanwhile.
        takeSnapshot();
        stuck();
    });
    if (holdup == Holdup::AfterTheRun)
        stuck();
    if (holdup != Holdup::SlowKeep)
        ADD_FAILURE() << "the program ended the normal way";
}

// The program itself ignores SIGXFSZ, so a write past the file size limit fails and is reported
// instead of ending the program with the page unsaved.
TEST_F(WorkbenchProgramTest, TheProgramIgnoresTheFileSizeLimitSignal)
{
    platform::ProcessStart how;
    how.program = realProgramDir + "meridole";
    how.environment = {{"QT_QPA_PLATFORM", "offscreen"}};
    // Its output goes to files, so nothing it starts holds the test's own output open.
    how.standardOutput = program.file("workbench.txt");
    how.standardError = program.file("workbench-errors.txt");
    platform::Process workbench = platform::Process::start(how);
    const std::string endpoint = platform::endpointPath(static_cast<platform::EndpointId>(workbench.id()));
    const bool started = waitFor([&] { return fs::exists(endpoint) || workbench.peekExitCode().has_value(); }) &&
                         !workbench.peekExitCode();
    const std::optional<bool> ignored = started ? ignores(workbench.id(), SIGXFSZ) : std::nullopt;
    workbench.terminate();
    ASSERT_TRUE(started) << program.read("workbench-errors.txt");
    EXPECT_EQ(ignored, std::optional<bool>(true));
}
