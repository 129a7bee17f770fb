// The whole program offscreen, debugging a project of two sources with the real server: F4 in
// the main source, F9 (the project compiled with javac) to it, F8, F7 into the other source's
// method (its page comes up), F6 back, the watch tree, F9 to the end, Ctrl+F2, and no process
// left once the program has closed.
#include "DebuggerGuiFixture.h"

#include "editor/pages/TEditor.h"
#include "editor/pages/TTabform.h"
#include "platform/MessageBox.h"
#include "workbench/Project/TProjects.h"

#include <QPlainTextEdit>

using namespace workbench;
using namespace workbench::testing;

namespace {

const char* const kMain = R"(public class Main {
    public static void main(String[] args) {
        int n = 2;
        n = n + 1;
        String text = Helper.describe(n);
        System.out.println(text);
    }
}
)";

const char* const kHelper = R"(public class Helper {
    static String prefix = "n = ";

    public static String describe(int n) {
        String text = prefix + n;
        return text;
    }
}
)";

const char* const kProject = R"([PROJECT]
Name=Main
Location=.
Applet=0
Unitcount=2
Time=0
Version=610
[Files]
Helper.java=1
Main.java=1
[Visualforms]
Helper.java=0
Main.java=0
)";

} // namespace

TEST_F(DebuggerGuiTest, DebugATwoSourceProjectFromTheMenus)
{
    const std::string mainSource = project.write("Main.java", kMain);
    const std::string helperSource = project.write("Helper.java", kHelper);
    const std::string projectFile = project.write("Main.qnp", kProject);
    // The question whether to save the project (its work time) when the program closes: Yes.
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedMessageBoxPresenter scope(boxes);
    runScenario(projectFile, [&](TMainForm& form, ProgramCommands& commands) {
        DebugRunControl& control = commands.Debugger()->RunControl();
        TWatch& watch = *commands.Watch();
        TTabform& pages = *commands.Tabform();
        ASSERT_TRUE(pumpUntil([&] { return pages.GetEditorByName(mainSource) && pages.GetEditorByName(helperSource); }));
        TEditor* mainPage = pages.GetEditorByName(mainSource);
        TEditor* helperPage = pages.GetEditorByName(helperSource);
        auto menu = [&](const char* item) { form.item(item)->trigger(); };
        auto lineOf = [](TEditor* page) { return page->xEditor->SpecialMark() + 1; };

        // F4 on line 4 of the main source, F9: the project is compiled and stops there.
        pages.ChooseEditorByName(mainSource);
        mainPage->xEditor->SetCursorYPos(3);
        menu("Togglebreakpoint1");
        menu("Run1");
        ASSERT_TRUE(pumpUntil([&] { return control.RunState() == 2; }));
        EXPECT_EQ(lineOf(mainPage), 4);
        EXPECT_EQ(commands.Project().Projects()->RunState(), 2);

        // F8 to the call, F7 into Helper.describe (its page in front), F6 back to the call's line.
        menu("GesamteAnweisung1");
        EXPECT_TRUE(pumpUntil([&] { return lineOf(mainPage) == 5; }));
        menu("EinzelneAnweisung2");
        EXPECT_TRUE(pumpUntil([&] { return control.DebugEditor() == helperPage && lineOf(helperPage) == 5; }));
        EXPECT_EQ(pages.ActiveEditor, helperPage);
        menu("Anweisungberspringen1");
        EXPECT_TRUE(pumpUntil([&] { return control.DebugEditor() == mainPage && lineOf(mainPage) == 5; }));

        // The tree: the current thread with its locals, the other class with its static field.
        QTreeWidgetItem* current = nullptr;
        EXPECT_TRUE(pumpUntil([&] {
            current = watch.WatchTree->findItems("Current thread: main", Qt::MatchExactly).value(0);
            return current && contains(childrenOf(childNamed(current, "Local-variables")), "n = 3");
        }));
        watch.ClassesNode->setExpanded(true);
        QTreeWidgetItem* helper = nullptr;
        ASSERT_TRUE(pumpUntil([&] { return (helper = childNamed(watch.ClassesNode, "Helper: Helper.java")); }));
        helper->setExpanded(true);
        EXPECT_TRUE(pumpUntil([&] { return contains(childrenOf(helper->child(1)), "prefix = \"n = \""); }));

        // F9 to the end, then reset.
        menu("Run1");
        EXPECT_TRUE(pumpUntil([&] { return watch.CallbackMemo->toPlainText().contains("Quit: exit 0"); }));
        EXPECT_TRUE(watch.PrintMemo->toPlainText().contains("n = 3"));
        menu("Zurcksetzen2");
        EXPECT_EQ(control.RunState(), 0);
        EXPECT_EQ(commands.Project().Projects()->RunState(), 0);
    });
}
