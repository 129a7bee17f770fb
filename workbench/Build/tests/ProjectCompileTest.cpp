// Compiling a project through the real redirector and javac 17: the main source preprocessed
// first and compiled last, its defines holding for the other sources, what makes a source
// compile again, the HTML pages copied, a closed main page opened again, and a broken project
// with errors above, inside and below an #include, with the marks and the output clicks.
#include "workbench/Build/tests/CompileFixture.h"

#include "editor/control/qt/TxEditorWidget.h"

#include <QTest>

using namespace compile_testing;

namespace fs = std::filesystem;

class ProjectCompileTest : public CompileFixture {
protected:
    ProjectCompileTest() { build().SetController(&project); }
    ~ProjectCompileTest() override { build().SetController(nullptr); }

    std::string in(const std::string& name) const { return files.file("project/" + name); }
    bool compiledIn(size_t run, const std::string& source) const
    {
        return runs().at(run).ends_with(" '" + temp(source) + "'");
    }

    TestProject project{*tabform, commands, build().OutputWindow()};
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
    project.open(files.file("project"), "Defs", {"Other.java", "Shared.ins", "Defs.html", "Defs.java"});
    TEditor* other = project.FindEditor(in("Other.java"));
    TEditor* mainPage = project.MainEditor();
    ASSERT_NE(other, nullptr);
    ASSERT_NE(mainPage, nullptr);

    tabform->ChooseEditorByName(in("Other.java"));
    run("Compilieren4");
    ASSERT_EQ(runs().size(), 2u) << (boxes.shown().empty() ? "" : boxes.shown()[0].text);
    EXPECT_TRUE(compiledIn(0, "Other.java"));
    EXPECT_TRUE(compiledIn(1, "Defs.java"));
    EXPECT_TRUE(fs::exists(output("Other.class")));
    EXPECT_TRUE(fs::exists(output("Defs.class")));
    EXPECT_EQ(platform::readFileBytes(temp("Other.java")), "public class Other { static String say() { return \"hi\"; } }\n");
    EXPECT_EQ(progress().Panel2->text(), "  Project: Defs");
    EXPECT_EQ(project.serialised, 2);
    // The HTML page goes to T and, as the project's page, to the output directory.
    EXPECT_TRUE(fs::exists(temp("Defs.html")));
    EXPECT_TRUE(fs::exists(output("Defs.html")));
    EXPECT_EQ(progress().Errors, 0);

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
    project.FindEditor(in("Shared.ins"))->xEditor->InsertText(U" ", 0, 0);
    EXPECT_TRUE(mainPage->xEditor->Compiled);
    run("Compilieren4");
    ASSERT_EQ(runs().size(), 5u);
    EXPECT_TRUE(compiledIn(4, "Defs.java"));

    // The main page closed (saved first, so its define stays): it is opened again as a project
    // page, then compiled; the other source stays compiled.
    mainPage->SaveFile();
    tabform->CloseEditor(mainPage);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    tabform->ChooseEditorByName(in("Other.java"));
    run("Compilieren4");
    TEditor* reopened = project.MainEditor();
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->Projectfile);
    ASSERT_EQ(runs().size(), 6u);
    EXPECT_TRUE(compiledIn(5, "Defs.java"));
    EXPECT_TRUE(boxes.shown().empty());

    // ... and when it cannot be opened, nothing is compiled.
    tabform->CloseEditor(reopened);
    fs::remove(in("Defs.java"));
    tabform->ChooseEditorByName(in("Other.java"));
    run("Compilieren4");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, notices::messageText(notices::ER_M_CANTOPENFILE));
    EXPECT_EQ(runs().size(), 6u);

    // While the project is still being opened, compiling is refused.
    Vars->Project.FullyOpened = false;
    boxes.clear();
    run("Compilieren4");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, notices::messageText(notices::ER_M_NOTFULLYOPENED));
    EXPECT_NE(other, nullptr);
}

// Errors above, inside and below an #include: one count, the messages in the output window,
// marks on the main page's lines (the include line for the included error), and clicks that
// show the line, inside the included page too.
TEST_F(ProjectCompileTest, BrokenProjectWithErrorsAroundAnInclude)
{
    files.write("project/Broken.java",
                "public class Broken {\n"
                "    int above = \"a\";\n"
                "#include Util.ins\n"
                "    int below = \"c\";\n"
                "}\n");
    files.write("project/Util.ins", "    int fine = 1;\n    int inside = \"b\";\n");
    project.open(files.file("project"), "Broken", {"Util.ins", "Broken.java"});
    TEditor* mainPage = project.MainEditor();
    TEditor* util = project.FindEditor(in("Util.ins"));
    ASSERT_NE(util, nullptr);
    tabform->ChooseEditorByName(in("Util.ins"));

    click("SpeedButton44");
    EXPECT_EQ(runs().size(), 1u);
    EXPECT_EQ(progress().Errors, 3);
    EXPECT_TRUE(outputShown());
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

    // A real click on the line in the output window.
    TxEditorWidget& pane = *build().OutputWindow().OutputEditor;
    pane.SetScrollVPos(lineOf(4));
    QTest::mouseClick(&pane, Qt::LeftButton, {}, QPoint(pane.CellX(0) + 2, pane.RowY(lineOf(4)) + 2));
    EXPECT_EQ(mainPage->xEditor->CursorYPos(), 2);
    EXPECT_TRUE(util->xEditor->HasMark(TxEditor::ErrorMark, 1));
    EXPECT_EQ(util->xEditor->CursorYPos(), 1);
    build().Road().OutputMouseUp(lineOf(5));
    EXPECT_EQ(mainPage->xEditor->CursorYPos(), 3);
    build().Road().OutputMouseUp(lineOf(2));
    EXPECT_EQ(mainPage->xEditor->CursorYPos(), 1);
    EXPECT_TRUE(pane.HasMark(TxEditor::ErrorMark, lineOf(2)));
    EXPECT_FALSE(pane.HasMark(TxEditor::ErrorMark, lineOf(4)));
}
