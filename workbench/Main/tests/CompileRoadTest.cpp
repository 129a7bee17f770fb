// Compiling single pages (no project) through the real redirector and javac 17, driven by the
// menu items, Ctrl+F9 and the speed button: clean compiles and what counts as compiled, errors
// with warnings, the page's encoding, file names with blanks and umlauts, class-path options
// the shell must not read, Cancel, headers, and the checks before anything runs (also of the
// class path's folders that other users can write).
#include "CompileFixture.h"

#include "platform/Process.h"
#include "platform/testing/ScopedVariables.h"

#include <QTest>

#include <sys/stat.h>

using namespace compile_testing;

namespace fs = std::filesystem;

class CompileRoadTest : public CompileFixture {};

TEST_F(CompileRoadTest, CleanFileCompilesOnceForItsText)
{
    TEditor* page = open(files.write("Clean.java", "public class Clean {\n    int x = 1;\n}\n"));
    ASSERT_NE(page, nullptr);
    progress().SetProject("Form1"); // a project compiled and closed before

    // Ctrl+F9, from the pages window (the key works while the main window's menus are shown).
    mainForm->show();
    tabform->show();
    tabform->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tabform));
    QTest::keyClick(page->EditorView, Qt::Key_F9, Qt::ControlModifier);
    EXPECT_TRUE(fs::exists(output("Clean.class")));
    EXPECT_EQ(runs().size(), 1u);
    EXPECT_TRUE(page->xEditor->Compiled);
    EXPECT_FALSE(outputShown());
    EXPECT_EQ(paneLines(), std::vector<std::string>{""}); // the redirector's empty line
    EXPECT_TRUE(progress().isVisible());
    EXPECT_EQ(progress().Button1->text(), "OK");
    EXPECT_EQ(progress().Panel4->text(), "  Errors: 0");
    EXPECT_EQ(progress().Panel5->text(), "  Size: 3 lines.");
    EXPECT_EQ(progress().Panel2->text(), "  Project: Clean.java");
    EXPECT_TRUE(boxes.shown().empty());
    // The copy the compiler read: the preprocessed text, UTF-8 with LF.
    EXPECT_EQ(platform::readFileBytes(temp("Clean.java")), "public class Clean {\n    int x = 1;\n}\n");
    EXPECT_FALSE(mainForm->Busy);

    // The speed button on an unchanged page: preprocessed again, but no javac.
    click("SpeedButton44");
    EXPECT_EQ(runs().size(), 1u);
    EXPECT_TRUE(page->xEditor->Compiled);

    // Changed compiler options compile it again; so does a changed text.
    TCompilerOptionsRec options = Init::GetCompilerOptions();
    options.Deprecated = true;
    Init::SetCompilerOptions(options);
    run("Compilieren4");
    ASSERT_EQ(runs().size(), 2u);
    EXPECT_NE(runs()[1].find(" -deprecation "), std::string::npos);
    QTest::keyClicks(page->EditorView, " ");
    EXPECT_FALSE(page->xEditor->Compiled);
    run("Compilieren1");
    EXPECT_EQ(runs().size(), 3u);

    // OK closes the progress window.
    progress().Button1->click();
    EXPECT_FALSE(progress().isVisible());
}

// An applet draws javac 17's [removal] warning: one error is one error. The output window
// shows the messages, the page gets its mark and a click on the error line shows it.
TEST_F(CompileRoadTest, AppletWithOneErrorAndTheRemovalWarning)
{
    TEditor* page = open(files.write("Show.java",
                                     "import java.applet.Applet;\n"
                                     "public class Show extends Applet {\n"
                                     "    public void init() {\n"
                                     "        int x = \"text\";\n"
                                     "    }\n"
                                     "}\n"));
    run("Compilieren4");
    EXPECT_EQ(progress().Errors, 1);
    EXPECT_EQ(progress().Panel4->text(), "  Errors: 1");
    EXPECT_FALSE(page->xEditor->Compiled);
    EXPECT_TRUE(outputShown());
    EXPECT_TRUE(mainForm->item("Output1")->isVisible());
    EXPECT_EQ(errorMarks(*page), std::vector<int32_t>{3});
    const std::vector<std::string> lines = paneLines();
    const auto error = std::find_if(lines.begin(), lines.end(),
                                    [&](const std::string& line) { return line.starts_with(temp("Show.java") + ":4: error:"); });
    ASSERT_NE(error, lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "1 warning"), lines.end());
    EXPECT_FALSE(fs::exists(output("Show.class")));

    // A click on the error line marks it and puts the page's caret on line 4; a click on the
    // warning only clears the highlight.
    page->xEditor->GotoLine(0);
    const int32_t errorLine = static_cast<int32_t>(error - lines.begin());
    build().Road().OutputMouseUp(errorLine);
    EXPECT_EQ(page->xEditor->CursorYPos(), 3);
    TxEditor& pane = build().Road().Controller().Output().Pane();
    EXPECT_TRUE(pane.HasMark(TxEditor::ErrorMark, errorLine));
    const auto warning = std::find_if(lines.begin(), lines.end(),
                                      [](const std::string& line) { return line.find("warning: [removal]") != std::string::npos; });
    ASSERT_NE(warning, lines.end());
    build().Road().OutputMouseUp(static_cast<int32_t>(warning - lines.begin()));
    EXPECT_EQ(pane.MarkCount(TxEditor::ErrorMark), 0);

    // The window menu's items toggle and raise the output window.
    run("JAVACOutput1");
    EXPECT_FALSE(outputShown());
    EXPECT_FALSE(mainForm->item("Output1")->isVisible());
    click("SpeedButton5");
    EXPECT_TRUE(outputShown());
}

// The page keeps its Windows-1252 file; the compiler reads the UTF-8 copy.
TEST_F(CompileRoadTest, Windows1252Source)
{
    const std::string bytes = "public class Latin {\n    // Gr\xFC\xDF" "e\n    String s = \"\xE4\xF6\xFC\";\n}\n";
    TEditor* page = open(files.write("Latin.java", bytes));
    run("Compilieren4");
    EXPECT_EQ(progress().Errors, 0);
    EXPECT_TRUE(fs::exists(output("Latin.class")));
    EXPECT_EQ(files.read("Latin.java"), bytes);
    EXPECT_EQ(platform::readFileBytes(temp("Latin.java")),
              "public class Latin {\n    \n    String s = \"\xC3\xA4\xC3\xB6\xC3\xBC\";\n}\n");
    EXPECT_TRUE(page->xEditor->Compiled);
}

// Blanks and umlauts in the source's directory, its name, the temporary and the output
// directory.
TEST_F(CompileRoadTest, BlanksAndUmlautsInEveryPath)
{
    Vars->Dirs.TEMP_PATH = files.file("Temp Verzeichnis äö");
    Vars->Dirs.OUT_PATH = files.file("Ausgabe ü ß");
    fs::create_directories(Vars->Dirs.TEMP_PATH);
    fs::permissions(Vars->Dirs.TEMP_PATH, fs::perms::owner_all, fs::perm_options::replace); // private, as the workbench's
    TEditor* page = open(files.write("Mein Projekt ä/Größe.java", "public class Größe {\n    int ö = 1;\n}\n"));
    run("Compilieren4");
    EXPECT_EQ(progress().Errors, 0) << (paneLines().size() > 1 ? paneLines()[1] : "");
    EXPECT_TRUE(fs::exists(output("Größe.class")));
    EXPECT_TRUE(page->xEditor->Compiled);
}

// The class-path option's entries reach javac as they stand: a class found there compiles the
// page, and nothing of the entry is run by the shell.
TEST_F(CompileRoadTest, ClassPathOptionReachesJavacAsEntries)
{
    const std::string library = files.file("lib it's $(touch x) `touch y` dir");
    fs::create_directories(library);
    const std::string helper = files.write("helper/Helper.java", "public class Helper { public static int two() { return 2; } }\n");
    platform::ProcessStart javac;
    javac.program = platform::joinPath(Vars->Dirs.JAVAC_PATH, "bin", "javac");
    javac.arguments = {"-d", library, helper};
    ASSERT_EQ(platform::Process::start(javac).wait(), 0);

    TCompilerOptionsRec options = Init::GetCompilerOptions();
    options.Classpath = files.file("nothing") + ";" + library;
    Init::SetCompilerOptions(options);
    TEditor* page = open(files.write("User.java", "public class User { int two = Helper.two(); }\n"));
    run("Compilieren4");
    EXPECT_EQ(progress().Errors, 0) << (paneLines().size() > 1 ? paneLines()[1] : "");
    EXPECT_TRUE(fs::exists(output("User.class")));
    EXPECT_TRUE(page->xEditor->Compiled);
    for (const std::string& directory : {Vars->Dirs.TEMP_PATH, files.path(), fs::current_path().string()})
        for (const char* name : {"x", "y"})
            EXPECT_FALSE(fs::exists(platform::joinPath(directory, name))) << directory << "/" << name;

    // A file name with a line break never reaches the batch: the file error, and nothing runs.
    open(files.write("Odd\nName.java", "public class Odd {}\n"));
    run("Compilieren4");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find("line break"), std::string::npos);
    EXPECT_EQ(runs().size(), 1u);
    EXPECT_FALSE(build().Road().Compiling());
    EXPECT_FALSE(mainForm->Busy);
}

// Cancel while javac runs: USER BREAK, nothing of the compile's process group is left, and
// commands that came meanwhile were refused. The next compile runs clean.
TEST_F(CompileRoadTest, CancelWhileJavacRuns)
{
    TEditor* page = open(files.write("Slow.java", "public class Slow {}\n"));
    bool refusedClose = false;
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (!javacRuns(temp("Slow.java")))
            return;
        watcher.stop();
        run("Compilieren1"); // refused: the progress window comes to the front
        refusedClose = !commands.CloseAllFiles();
        progress().Button1->click();
    });
    watcher.start();
    run("Compilieren4");
    EXPECT_FALSE(watcher.isActive());
    EXPECT_TRUE(refusedClose);
    EXPECT_TRUE(progress().UserBreak);
    EXPECT_EQ(progress().Panel4->text(), "Error: USER BREAK");
    EXPECT_EQ(progress().Button1->text(), "OK");
    EXPECT_FALSE(page->xEditor->Compiled);
    ASSERT_EQ(runs().size(), 1u);
    ASSERT_EQ(groups().size(), 1u);
    EXPECT_FALSE(platform::processGroupRuns(groups()[0]));
    EXPECT_FALSE(javacRuns(temp("Slow.java")));
    EXPECT_FALSE(mainForm->Busy);
    EXPECT_EQ(tabform->EditorCount(), 1);

    run("Compilieren4");
    EXPECT_EQ(runs().size(), 2u);
    EXPECT_FALSE(progress().UserBreak);
    EXPECT_EQ(progress().Errors, 0);
    EXPECT_TRUE(page->xEditor->Compiled);
    EXPECT_TRUE(fs::exists(output("Slow.class")));
}

// Closing the page being compiled ends the compile as a break; the page is not touched again.
TEST_F(CompileRoadTest, PageClosedWhileItCompiles)
{
    open(files.write("Gone.java", "public class Gone {}\n"));
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (!javacRuns(temp("Gone.java")))
            return;
        closer.stop();
        run("Schlieen1");
    });
    closer.start();
    run("Compilieren4");
    EXPECT_EQ(tabform->EditorCount(), 0);
    EXPECT_TRUE(progress().UserBreak);
    EXPECT_EQ(progress().Panel4->text(), "Error: USER BREAK");
    EXPECT_FALSE(platform::processGroupRuns(groups().at(0)));
}

TEST_F(CompileRoadTest, HeadersWithAndWithoutANativeMethod)
{
    TEditor* page = open(files.write("src/Native.java", "public class Native {\n    public native int add(int a, int b);\n}\n"));
    run("Createhfile2");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, notices::messageText(notices::ER_M_NOTCOMPILED));
    EXPECT_TRUE(runs().empty());

    run("Compilieren4");
    boxes.clear();
    progress().SetProject("Form1");
    run("Createhfile1");
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(progress().Panel2->text(), "  Project: Native.java");
    EXPECT_EQ(runs().size(), 2u);
    // javac writes into a folder of the workbench's own; the header then goes to the source.
    EXPECT_NE(runs()[1].find("-h '" + Vars->Dirs.TEMP_PATH + "/header."), std::string::npos);
    const std::string header = files.read("src/Native.h");
    EXPECT_NE(header.find("Java_Native_add"), std::string::npos);
    EXPECT_FALSE(outputShown());
    EXPECT_EQ(paneLines().back(), "Header file written: " + files.file("src/Native.h"));
    EXPECT_TRUE(boxes.shown().empty());

    // Written again, the header it wrote is written over without a question. A link someone put
    // under its name is replaced after a question that says where it leads, never written through.
    run("Createhfile1");
    EXPECT_TRUE(boxes.shown().empty());
    const std::string victim = files.write("home/.bashrc", "alias ll='ls -l'\n");
    ASSERT_EQ(::unlink(files.file("src/Native.h").c_str()), 0);
    ASSERT_EQ(::symlink(victim.c_str(), files.file("src/Native.h").c_str()), 0);
    boxes.script({platform::IDYES});
    run("Createhfile1");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text.rfind(files.file("src/Native.h") + ": " + notices::messageText(notices::ER_M_FILEREPLACEDONDISK), 0), 0u);
    EXPECT_NE(boxes.shown()[0].text.find("link to " + victim), std::string::npos);
    EXPECT_EQ(files.read("home/.bashrc"), "alias ll='ls -l'\n");
    EXPECT_FALSE(fs::is_symlink(files.file("src/Native.h")));
    EXPECT_EQ(files.read("src/Native.h"), header);

    TEditor* plain = open(files.write("src/Plain.java", "public class Plain {}\n"));
    run("Compilieren4");
    run("Createhfile2");
    EXPECT_FALSE(fs::exists(files.file("src/Plain.h")));
    EXPECT_TRUE(outputShown());
    EXPECT_EQ(paneLines().back(), "No header file was written: Plain declares no native method.");
    EXPECT_NE(plain, page);
}

// A source whose folder the user reached through a link ("team" leading to "real"): a question
// about a file of the user's under the header's name names it where Yes writes.
TEST_F(CompileRoadTest, AHeaderQuestionNamesThePlaceItsYesWritesIn)
{
    const std::string mine = files.write("real/Native.h", "mine\n");
    files.write("real/Native.java", "public class Native {\n    public native int add(int a, int b);\n}\n");
    fs::create_directory_symlink(files.file("real"), files.file("team"));
    open(files.file("team/Native.java"));
    run("Compilieren4");
    boxes.clear();
    boxes.script({platform::IDNO});
    run("Createhfile1");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text.rfind(mine + ": " + notices::messageText(notices::ER_M_FILEEXISTS), 0), 0u)
        << boxes.shown()[0].text;
    EXPECT_EQ(files.read("real/Native.h"), "mine\n");
}

// The header goes into the source's folder as it was held when the command was given. Someone
// moves that folder away while the progress window shows and puts a link to another folder under
// its name: nothing is made in the folder the link leads to, nor in the moved folder unasked. The
// question names the header where Yes writes it, in the moved folder, and the path chosen; the
// pane says where it went. Enter answers No, which writes nothing. A folder put at the place
// named while the question is up is not the folder asked about: nothing is written there.
TEST_F(CompileRoadTest, AHeaderGoesIntoTheFolderHeldSinceTheCommandAndOnlyAfterAQuestionWhenItMoved)
{
    const std::string team = files.file("team");
    files.write("team/Native.java", "public class Native {\n    public native int add(int a, int b);\n}\n");
    fs::create_directories(files.file("private"));
    open(team + "/Native.java");
    run("Compilieren4");
    enum class Answer { Enter, Yes, YesAfterAnotherFolderCame };
    std::string lies = team; // where the source's folder lies
    for (const Answer answer : {Answer::Enter, Answer::Yes, Answer::YesAfterAnotherFolderCame}) {
        SCOPED_TRACE(static_cast<int>(answer));
        // The source's folder back under its name, moved to a place of its own for each case.
        if (lies != team) {
            fs::remove(team);
            fs::rename(lies, team);
        }
        fs::remove(team + "/Native.h");
        const std::string moved = files.file("team.moved" + std::to_string(static_cast<int>(answer)));
        lies = moved;
        WhenJavacRuns swap(temp("Native.java"), [&] {
            fs::rename(team, moved);
            fs::create_directory_symlink(files.file("private"), team);
        });
        boxes.clear();
        if (answer != Answer::Enter)
            boxes.script({platform::IDYES});
        if (answer == Answer::YesAfterAnotherFolderCame)
            boxes.whileShown = [&] {
                lies = files.file("team.gone");
                fs::rename(moved, lies);
                fs::create_directories(moved);
            };
        run("Createhfile1");
        ASSERT_TRUE(swap.acted());
        ASSERT_EQ(boxes.shown().size(), answer == Answer::YesAfterAnotherFolderCame ? 2u : 1u);
        EXPECT_EQ(boxes.shown()[0].text.find(moved + "/Native.h: "), 0u) << boxes.shown()[0].text;
        EXPECT_NE(boxes.shown()[0].text.find(team), std::string::npos);
        EXPECT_TRUE(boxes.shown()[0].style & platform::MB_DEFBUTTON2);
        EXPECT_FALSE(fs::exists(files.file("private/Native.h")));
        EXPECT_EQ(fs::exists(moved + "/Native.h"), answer == Answer::Yes);
        if (answer == Answer::Yes)
            EXPECT_EQ(paneLines().back(), "Header file written: " + moved + "/Native.h");
        if (answer == Answer::Enter)
            EXPECT_EQ(paneLines().back(), "No header file was written.");
        if (answer == Answer::YesAfterAnotherFolderCame) {
            EXPECT_NE(boxes.shown()[1].text.find(moved + "/Native.h"), std::string::npos) << boxes.shown()[1].text;
            EXPECT_FALSE(fs::exists(files.file("team.gone/Native.h")));
        }
    }
}

// The checks before anything runs: the compiler, the temporary directory, a page that is the
// compiler's copy itself.
TEST_F(CompileRoadTest, RefusedBeforeAnythingRuns)
{
    TEditor* page = open(files.write("Check.java", "public class Check {}\n"));
    const TDirectories dirs = Vars->Dirs;
    Vars->Dirs.JAVAC_PATH = files.file("no-kit");
    run("Compilieren4");
    Vars->Dirs = dirs;
    Vars->Dirs.TEMP_PATH = files.file("no-temp");
    run("Compilieren4");
    Vars->Dirs = dirs;
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, notices::messageText(notices::ER_M_JAVACNOTFOUND));
    EXPECT_EQ(boxes.shown()[0].caption, notices::titleText(notices::ER_T_ERROR));
    EXPECT_EQ(boxes.shown()[1].text, notices::messageText(notices::ER_M_TEMPDIRNOTFOUND));
    EXPECT_FALSE(progress().isVisible());

    // A page saved as T/<B>.java, reached through a link to T: never overwritten by its copy.
    fs::create_directory_symlink(Vars->Dirs.TEMP_PATH, files.file("link-to-temp"));
    const std::string text = "public class InTemp { /* #define X */ }\n";
    platform::writeFileAtomically(temp("InTemp.java"), text);
    open(files.file("link-to-temp/InTemp.java"));
    boxes.clear();
    run("Compilieren4");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, notices::messageText(notices::ER_M_FINTEMPDIR));
    EXPECT_EQ(platform::readFileBytes(temp("InTemp.java")), text);
    EXPECT_TRUE(runs().empty());
    EXPECT_NE(page, nullptr);
}

// Folders of the class path that other users can write: the output folder (where a link to the
// user's file waits under the class's name) and the program's userlib. Compile and header are
// refused with the box before anything runs; the link's file stays as it is.
TEST_F(CompileRoadTest, ClassFoldersOthersCanWriteAreRefusedBeforeAnythingRuns)
{
    open(files.write("Hello.java", "public class Hello {\n    public native int add(int a, int b);\n}\n"));
    run("Compilieren4");
    progress().Button1->click();
    ASSERT_EQ(runs().size(), 1u);
    const std::string victim = files.write("home/.bashrc", "alias ll='ls -l'\n");
    const std::string shared = files.file("shared");
    fs::create_directories(shared);
    fs::permissions(shared, fs::perms::all);
    fs::create_symlink(victim, shared + "/Hello.class");
    const std::string tree = files.file("tree");
    fs::create_directories(tree + "/lib");
    fs::create_directories(tree + "/userlib");
    fs::permissions(tree + "/userlib", fs::perms::all);

    struct Case {
        const char* name;
        std::string output;      // the output folder
        const char* programTree; // not null: the program tree to use
        std::string boxBegins;
    };
    const Case cases[] = {
        {"an output folder every user may write", shared, nullptr,
         "The class output folder " + shared + " is not used: every user can write into " + shared + ". "},
        {"a userlib every user may write", Vars->Dirs.OUT_PATH, "tree",
         "The program's folder " + tree + "/userlib is put on no class path: every user can write into " + tree + "/userlib. "},
    };
    const TDirectories dirs = Vars->Dirs;
    for (const Case& c : cases) {
        for (const char* command : {"Compilieren4", "Createhfile1"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + command);
            Vars->Dirs.OUT_PATH = c.output;
            std::optional<testing_support::ScopedVariables> programTree;
            if (c.programTree)
                programTree.emplace("MERIDOLE_PROGRAM_DIR", files.file(c.programTree));
            boxes.clear();
            run(command);
            Vars->Dirs = dirs;
            EXPECT_EQ(boxes.shown().size(), 1u);
            if (!boxes.shown().empty()) {
                EXPECT_EQ(boxes.shown()[0].text.rfind(c.boxBegins, 0), 0u) << boxes.shown()[0].text;
                EXPECT_EQ(boxes.shown()[0].caption, notices::titleText(notices::ER_T_ERROR));
            }
            EXPECT_EQ(runs().size(), 1u);
            EXPECT_FALSE(progress().isVisible());
        }
    }
    EXPECT_EQ(files.read("home/.bashrc"), "alias ll='ls -l'\n");
    EXPECT_TRUE(fs::is_symlink(shared + "/Hello.class"));
    EXPECT_FALSE(fs::exists(files.file("Hello.h")));
}

// A preprocessor error stops the compile before javac; the window shows it.
TEST_F(CompileRoadTest, PreprocessorErrorStopsBeforeJavac)
{
    open(files.write("Pre.java", "public class Pre {\n#error not ready\n}\n"));
    run("Compilieren4");
    EXPECT_TRUE(runs().empty());
    EXPECT_EQ(progress().Errors, 1);
    EXPECT_TRUE(build().PreProcessor().isVisible());
    const std::vector<std::string> log = build().PreProcessor().Lines();
    EXPECT_NE(std::find(log.begin(), log.end(), "#error not ready"), log.end());
    run("Preprocessoroutput1");
    EXPECT_FALSE(build().PreProcessor().isVisible());
}

TEST(Compileinfo, LongFileNamesAreShortened)
{
    EXPECT_EQ(build::TCompileinfo::ShownFileName("/home/someone/projects/java/Application.java"),
              "/ho...projects/java/Application.java");
    EXPECT_EQ(build::TCompileinfo::ShownFileName("/a/b/Short.java"), "/a/b/Short.java");
    EXPECT_EQ(build::TCompileinfo::ShownFileName(std::string(40, 'x')), "xxx..." + std::string(30, 'x'));
}
