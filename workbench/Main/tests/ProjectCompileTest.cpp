// Compiling a project through the program's project controller, the real redirector and javac
// 17: the project opened with the Project menu, the main source preprocessed first and compiled
// last with its defines holding for the other sources, sources that use each other in a circle, what makes a source compile again, the
// HTML pages copied, a closed main page opened again as a project page, a broken project with
// errors above, inside and below an #include (marks and output clicks), and Cancel while javac
// runs, during which project commands and closing the project or the main window are refused.
#include "CompileFixture.h"

#include "editor/control/qt/TxEditorWidget.h"
#include "platform/Process.h"
#include "workbench/Project/TProjectFile.h"

#include <QTest>

using namespace compile_testing;

namespace fs = std::filesystem;

class ProjectCompileTest : public CompileFixture {
protected:
    std::string in(const std::string& name) const { return files.file("project/" + name); }
    bool compiledIn(size_t run, const std::string& source) const
    {
        return runs().at(run).ends_with(" '" + temp(source) + "'");
    }
    std::vector<std::string> boxTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : boxes.shown())
            texts.push_back(box.text);
        return texts;
    }

    workbench::TProjects& projects = *project().projects;
};

TEST_F(ProjectCompileTest, DefinesOfTheMainSourceHoldForTheOthers)
{
    files.write("project/Defs.java",
                "#define GREETING \"hi\"\n"
                "public class Defs {\n"
                "#include Shared.ins\n"
                "    public static void main(String[] args) { System.out.println(Other.say() + N); }\n"
                "}\n");
    files.write("project/Shared.ins", "    static final int N = 1;\n");
    files.write("project/Other.java", "public class Other { static String say() { return GREETING; } }\n");
    files.write("project/Defs.html", "<HTML><APPLET code=Defs.class></APPLET></HTML>\n");
    project().open(files.file("project"), "Defs", 0, {"Other.java", "Shared.ins", "Defs.html", "Defs.java"}, {"Defs.java"});
    ASSERT_TRUE(Vars->Project.Open);
    TEditor* other = projects.FindEditor(in("Other.java"));
    TEditor* mainPage = projects.MainEditor();
    ASSERT_NE(other, nullptr);
    ASSERT_NE(mainPage, nullptr);
    int serialised = 0;
    projects.SetBeanSerialiser([&] { ++serialised; });

    tabform->ChooseEditorByName(in("Other.java"));
    run("Compilieren4");
    ASSERT_EQ(runs().size(), 2u) << (boxes.shown().empty() ? "" : boxes.shown()[0].text);
    EXPECT_TRUE(compiledIn(0, "Other.java"));
    EXPECT_TRUE(compiledIn(1, "Defs.java"));
    EXPECT_TRUE(fs::exists(output("Other.class")));
    EXPECT_TRUE(fs::exists(output("Defs.class")));
    EXPECT_EQ(platform::readFileBytes(temp("Other.java")), "public class Other { static String say() { return \"hi\"; } }\n");
    EXPECT_EQ(progress().Panel2->text(), "  Project: Defs");
    EXPECT_EQ(serialised, 2);
    // The HTML page goes to T and, as the project's page, to the output directory.
    EXPECT_TRUE(fs::exists(temp("Defs.html")));
    EXPECT_TRUE(fs::exists(output("Defs.html")));
    EXPECT_EQ(progress().Errors, 0);
    EXPECT_FALSE(projects.OutputVisible());

    // Nothing changed: every source is preprocessed again, none compiled.
    run("Compilieren4");
    EXPECT_EQ(runs().size(), 2u);

    // A changed define compiles the source that uses it, though its page is unchanged.
    mainPage->xEditor->InsertText(U"!", 20, 0);
    run("Compilieren4");
    ASSERT_EQ(runs().size(), 4u);
    EXPECT_TRUE(compiledIn(2, "Other.java"));
    EXPECT_TRUE(compiledIn(3, "Defs.java"));

    // A changed included page compiles the page that includes it.
    projects.FindEditor(in("Shared.ins"))->xEditor->InsertText(U" ", 0, 0);
    EXPECT_TRUE(mainPage->xEditor->Compiled);
    run("Compilieren4");
    ASSERT_EQ(runs().size(), 5u);
    EXPECT_TRUE(compiledIn(4, "Defs.java"));

    // The main page closed with the File menu (its changes saved on the way, so its define
    // stays): it is opened again as a project page, then compiled; the other source stays
    // compiled.
    tabform->ChooseEditorByName(in("Defs.java"));
    boxes.script({platform::IDYES});
    run("Schlieen1");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(projects.MainEditor(), nullptr);
    EXPECT_NE(files.read("project/Defs.java").find("GREETING \"hi!\""), std::string::npos);
    boxes.clear();
    tabform->ChooseEditorByName(in("Other.java"));
    run("Compilieren4");
    TEditor* reopened = projects.MainEditor();
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->Projectfile);
    EXPECT_TRUE(reopened->Named);
    EXPECT_EQ(reopened->FileKind, TEditor::JavaSource);
    EXPECT_TRUE(reopened->HasVisualForm);
    EXPECT_FALSE(reopened->xEditor->Modified);
    ASSERT_EQ(runs().size(), 6u);
    EXPECT_TRUE(compiledIn(5, "Defs.java"));
    EXPECT_TRUE(boxes.shown().empty()) << boxes.shown().front().text;
    // It is the project's page as any other: saving the project writes it, closing the project
    // closes it.
    reopened->xEditor->Lines.push_back(U"// saved with the project");
    reopened->xEditor->Modified = true;
    run("Save1");
    EXPECT_NE(files.read("project/Defs.java").find("// saved with the project"), std::string::npos);

    // ... and when it cannot be opened, nothing is compiled: one box names the file.
    tabform->CloseEditor(reopened);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fs::remove(in("Defs.java"));
    tabform->ChooseEditorByName(in("Other.java"));
    run("Compilieren4");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{in("Defs.java") + ": " + notices::messageText(notices::ER_M_CANTOPENFILE)});
    EXPECT_EQ(runs().size(), 6u);
    EXPECT_EQ(tabform->EditorCount(), 3);

    // While a project is still being opened, compiling is refused.
    Vars->Project.FullyOpened = false;
    boxes.clear();
    run("Compilieren4");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{notices::messageText(notices::ER_M_NOTFULLYOPENED)});
    Vars->Project.FullyOpened = true;
    EXPECT_NE(other, nullptr);
}

// Three sources that use each other in a circle compile at the first command: every copy is in
// T before javac first runs. An error in a source other than the one javac was started on is
// marked in its own page, which comes to the front; mending it clears the mark.
TEST_F(ProjectCompileTest, SourcesThatUseEachOtherInACircle)
{
    files.write("project/Ring.java",
                "public class Ring {\n"
                "    First first = new First();\n"
                "    public static void main(String[] args) { System.out.println(new Ring().first.second.name()); }\n"
                "}\n");
    files.write("project/First.java", "class First {\n    Second second = new Second();\n}\n");
    files.write("project/Second.java", "class Second {\n    String name() { return Ring.class.getName(); }\n}\n");
    project().open(files.file("project"), "Ring", 0, {"First.java", "Second.java", "Ring.java"});
    ASSERT_TRUE(Vars->Project.Open);
    TEditor* mainPage = projects.MainEditor();
    TEditor* first = projects.FindEditor(in("First.java"));
    TEditor* second = projects.FindEditor(in("Second.java"));
    ASSERT_NE(mainPage, nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    tabform->ChooseEditorByName(in("Ring.java"));
    run("Compilieren4");
    EXPECT_EQ(progress().Errors, 0) << ::testing::PrintToString(paneLines());
    ASSERT_EQ(runs().size(), 3u);
    EXPECT_TRUE(compiledIn(0, "First.java"));
    EXPECT_TRUE(compiledIn(1, "Second.java"));
    EXPECT_TRUE(compiledIn(2, "Ring.java"));
    for (const char* compiled : {"Ring.class", "First.class", "Second.class"})
        EXPECT_TRUE(fs::exists(output(compiled))) << compiled;
    for (TEditor* page : {mainPage, first, second})
        EXPECT_TRUE(page->xEditor->Compiled) << page->Filename;
    EXPECT_TRUE(boxes.shown().empty());

    // An error in the second source, which javac meets while it compiles the first one.
    second->xEditor->InsertLine(2, U"    int broken = \"text\";");
    first->xEditor->InsertText(U" ", 0, 0);
    tabform->ChooseEditorByName(in("Ring.java"));
    run("Compilieren4");
    ASSERT_EQ(runs().size(), 4u);
    EXPECT_TRUE(compiledIn(3, "First.java"));
    EXPECT_EQ(progress().Errors, 1);
    EXPECT_EQ(errorMarks(*second), std::vector<int32_t>{2});
    EXPECT_TRUE(errorMarks(*first).empty());
    EXPECT_TRUE(errorMarks(*mainPage).empty());
    EXPECT_EQ(tabform->ActiveEditor, second);
    EXPECT_TRUE(projects.OutputVisible());

    // Mended, the project compiles again and the mark is gone.
    second->xEditor->DeleteLine(2);
    run("Compilieren4");
    EXPECT_EQ(progress().Errors, 0) << ::testing::PrintToString(paneLines());
    EXPECT_TRUE(errorMarks(*second).empty());
    for (TEditor* page : {mainPage, first, second})
        EXPECT_TRUE(page->xEditor->Compiled) << page->Filename;
}

// Errors above, inside and below an #include: one count, the messages in the controller's
// output window, marks on the main page's lines (the include line for the included error), and
// clicks into the window that show the line, inside the included page too.
TEST_F(ProjectCompileTest, BrokenProjectWithErrorsAroundAnInclude)
{
    files.write("project/Broken.java",
                "public class Broken {\n"
                "    int above = \"a\";\n"
                "#include Util.ins\n"
                "    int below = \"c\";\n"
                "}\n");
    files.write("project/Util.ins", "    int fine = 1;\n    int inside = \"b\";\n");
    project().open(files.file("project"), "Broken", 0, {"Util.ins", "Broken.java"});
    TEditor* mainPage = projects.MainEditor();
    TEditor* util = projects.FindEditor(in("Util.ins"));
    ASSERT_NE(mainPage, nullptr);
    ASSERT_NE(util, nullptr);
    EXPECT_EQ(util->FileKind, TEditor::InsertionFile);
    tabform->ChooseEditorByName(in("Util.ins"));

    click("SpeedButton44");
    EXPECT_EQ(runs().size(), 1u);
    EXPECT_EQ(progress().Errors, 3);
    EXPECT_EQ(progress().Panel4->text(), "  Errors: 3");
    EXPECT_TRUE(projects.isVisible());
    EXPECT_EQ(tabform->ActiveEditor, mainPage);
    EXPECT_EQ(errorMarks(*mainPage), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_FALSE(mainPage->xEditor->Compiled);

    const std::vector<std::string> lines = paneLines();
    auto lineOf = [&](int expanded) {
        const std::string lead = temp("Broken.java") + ":" + std::to_string(expanded) + ": error:";
        const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(lead); });
        return found == lines.end() ? -1 : static_cast<int32_t>(found - lines.begin());
    };
    ASSERT_GE(lineOf(2), 0);
    ASSERT_GE(lineOf(4), 0);
    ASSERT_GE(lineOf(5), 0);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "3 errors"), lines.end());

    // Real clicks on the lines in the controller's window.
    QCoreApplication::processEvents(); // the pane shows once its font is applied
    TxEditorWidget& pane = *projects.OutputEditor;
    ASSERT_TRUE(pane.isVisible());
    auto clickLine = [&](int32_t line) {
        pane.SetScrollVPos(line);
        QTest::mouseClick(&pane, Qt::LeftButton, {}, QPoint(pane.CellX(0) + 2, pane.RowY(line) + 2));
    };
    clickLine(lineOf(4));
    EXPECT_EQ(mainPage->xEditor->CursorYPos(), 2);
    EXPECT_TRUE(util->xEditor->HasMark(TxEditor::ErrorMark, 1));
    EXPECT_EQ(util->xEditor->CursorYPos(), 1);
    clickLine(lineOf(5));
    EXPECT_EQ(mainPage->xEditor->CursorYPos(), 3);
    clickLine(lineOf(2));
    EXPECT_EQ(mainPage->xEditor->CursorYPos(), 1);
    EXPECT_TRUE(pane.HasMark(TxEditor::ErrorMark, lineOf(2)));
    EXPECT_FALSE(pane.HasMark(TxEditor::ErrorMark, lineOf(4)));
}

// Cancel while javac compiles a project source: USER BREAK, nothing of the compile's process
// group is left, and what came meanwhile was refused: the project commands, closing the
// project (also with "Close all") and closing the main window. The next compile runs clean.
TEST_F(ProjectCompileTest, CancelWhileJavacRunsRefusesProjectCommands)
{
    files.write("project/Slow.java", "public class Slow { Other other; }\n");
    files.write("project/Other.java", "class Other {}\n");
    project().open(files.file("project"), "Slow", 0, {"Other.java", "Slow.java"});
    ASSERT_TRUE(Vars->Project.Open);
    const std::string projectFile = platform::readFileBytes(in("Slow.qnp")).value_or("");
    projects.MainEditor()->xEditor->Modified = true; // the project asks before closing
    Init::AddHistory(in("Slow.qnp"));

    std::vector<std::string> refused;
    bool mainWindowClosed = true;
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (!javacRuns(temp("Other.java")))
            return;
        watcher.stop();
        for (const char* item : {"New1", "Open1", "Save1", "Speichernunter2", "Close1", "Hinzufgen1", "Filehinzufgen1",
                                 "Entfernen1", "Allesschlieen1", "History1", "Compilieren1", "Start5"}) {
            run(item);
            if (!Vars->Project.Open || tabform->EditorCount() != 2 || !progress().isVisible())
                refused.push_back(std::string(item) + " was not refused");
        }
        mainWindowClosed = mainForm->close();
        progress().Button1->click();
    });
    project().dialogs.openNames = {in("Slow.qnp")};
    project().dialogs.saveNames = {files.file("elsewhere/Copy.qnp")};
    project().dialogs.newProjects.push_back([](workbench::TNewProject&) { ADD_FAILURE() << "new-project dialog shown"; });
    project().dialogs.newFiles.push_back([](workbench::TGetNewProFileName&) { ADD_FAILURE() << "new-file dialog shown"; });
    project().fileDialogs.openNames = {files.write("Extra.java", "class Extra {}\n")};
    watcher.start();
    // Started from the other source, which "Remove" would take out of the project.
    tabform->ChooseEditorByName(in("Other.java"));
    run("Compilieren4");

    EXPECT_FALSE(watcher.isActive());
    EXPECT_TRUE(refused.empty()) << refused.front();
    EXPECT_FALSE(mainWindowClosed);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.shown().front().text;
    EXPECT_EQ(project().dialogs.newProjectsShown, 0);
    EXPECT_EQ(project().dialogs.openNames.size(), 1u);
    EXPECT_EQ(project().dialogs.saveNames.size(), 1u);
    EXPECT_EQ(project().fileDialogs.openNames.size(), 1u);
    EXPECT_EQ(workbench::TProjectFile::GetFiles(), (std::vector<std::string>{"Other.java", "Slow.java"}));
    EXPECT_EQ(platform::readFileBytes(in("Slow.qnp")), projectFile);
    EXPECT_TRUE(progress().UserBreak);
    EXPECT_EQ(progress().Panel4->text(), "Error: USER BREAK");
    ASSERT_EQ(runs().size(), 1u);
    ASSERT_EQ(groups().size(), 1u);
    EXPECT_FALSE(platform::processGroupRuns(groups()[0]));
    EXPECT_FALSE(javacRuns(temp("Other.java")));
    EXPECT_FALSE(mainForm->Busy);

    // The next compile runs clean, both sources.
    run("Compilieren4");
    ASSERT_EQ(runs().size(), 3u);
    EXPECT_FALSE(progress().UserBreak);
    EXPECT_EQ(progress().Errors, 0);
    EXPECT_TRUE(fs::exists(output("Other.class")));
    EXPECT_TRUE(fs::exists(output("Slow.class")));

    // Once the compile is over, the project commands work again.
    boxes.script({platform::IDNO});
    run("Close1");
    EXPECT_FALSE(Vars->Project.Open);
}
