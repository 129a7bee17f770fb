// The whole program offscreen, debugging a project of two sources with the real server, one
// workbench per test process: F4 in the main source, F9 (the project compiled with javac) to it,
// F8, F7 into the other source's method (its page comes up), F6 back, the watch tree, F9 to the
// end, Ctrl+F2, and no process left once the program has closed. Breakpoints set before the run
// in either source stop it, the other source's first.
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

// The project's two pages once the program has opened them, and what the tests do on them.
struct ProjectPages {
    TEditor* main = nullptr;
    TEditor* helper = nullptr;
};

int currentLine(TEditor* page)
{
    return page->xEditor->SpecialMark() + 1;
}

class ProjectDebug : public DebuggerGuiTest {
protected:
    // The scenario on the workbench with the project open. The question whether to save the
    // project (its work time) when the program closes: Yes.
    void debugProject(const std::function<void(Workbench&, const ProjectPages&)>& scenario)
    {
        const std::string mainSource = project.write("Main.java", kMain);
        const std::string helperSource = project.write("Helper.java", kHelper);
        platform::ScriptedMessageBoxes boxes;
        platform::ScopedMessageBoxPresenter scope(boxes);
        runOn(project.write("Main.qnp", kProject), [&](Workbench& w) {
            ProjectPages pages;
            ASSERT_TRUE(pumpUntil([&] {
                pages = {w.pages.GetEditorByName(mainSource), w.pages.GetEditorByName(helperSource)};
                return pages.main && pages.helper;
            }));
            scenario(w, pages);
        });
    }
};

// F4 on the line of the page (counted from 1).
void toggleBreakpoint(Workbench& w, TEditor* page, int line)
{
    w.pages.ChooseEditorByName(page->Filename);
    page->xEditor->SetCursorYPos(line - 1);
    w.menu("Togglebreakpoint1");
}

} // namespace

TEST_F(ProjectDebug, DebugATwoSourceProjectFromTheMenus)
{
    debugProject([&](Workbench& w, const ProjectPages& pages) {
        // F4 on line 4 of the main source, F9: the project is compiled and stops there.
        toggleBreakpoint(w, pages.main, 4);
        w.menu("Run1");
        ASSERT_TRUE(pumpUntil([&] { return w.control.RunState() == 2; }));
        EXPECT_EQ(currentLine(pages.main), 4);
        EXPECT_EQ(w.commands.Project().Projects()->RunState(), 2);

        // F8 to the call, F7 into Helper.describe (its page in front), F6 back to the call's line.
        w.menu("GesamteAnweisung1");
        EXPECT_TRUE(pumpUntil([&] { return currentLine(pages.main) == 5; }));
        w.menu("EinzelneAnweisung2");
        EXPECT_TRUE(pumpUntil([&] { return w.control.DebugEditor() == pages.helper && currentLine(pages.helper) == 5; }));
        EXPECT_EQ(w.pages.ActiveEditor, pages.helper);
        w.menu("Anweisungberspringen1");
        EXPECT_TRUE(pumpUntil([&] { return w.control.DebugEditor() == pages.main && currentLine(pages.main) == 5; }));

        // The tree: the current thread with its locals, the other class with its static field.
        QTreeWidgetItem* current = nullptr;
        EXPECT_TRUE(pumpUntil([&] {
            current = w.watch.WatchTree->findItems("Current thread: main", Qt::MatchExactly).value(0);
            return current && contains(childrenOf(childNamed(current, "Local-variables")), "n = 3");
        }));
        w.watch.ClassesNode->setExpanded(true);
        QTreeWidgetItem* helper = nullptr;
        ASSERT_TRUE(pumpUntil([&] { return (helper = childNamed(w.watch.ClassesNode, "Helper: Helper.java")); }));
        helper->setExpanded(true);
        EXPECT_TRUE(pumpUntil([&] { return contains(childrenOf(helper->child(1)), "prefix = \"n = \""); }));

        // F9 to the end, then reset.
        w.menu("Run1");
        EXPECT_TRUE(pumpUntil([&] { return w.watch.CallbackMemo->toPlainText().contains("Quit: exit 0"); }));
        EXPECT_TRUE(w.watch.PrintMemo->toPlainText().contains("n = 3"));
        w.menu("Zurcksetzen2");
        EXPECT_EQ(w.control.RunState(), 0);
        EXPECT_EQ(w.commands.Project().Projects()->RunState(), 0);
    });
}

TEST_F(ProjectDebug, BreakpointsSetBeforeTheRunInEverySourceStopIt)
{
    debugProject([&](Workbench& w, const ProjectPages& pages) {
        // F4 on line 6 of the main source and on line 5 of the helper; F9 with the helper's page
        // in front runs the project's main class, which stops in the helper first.
        toggleBreakpoint(w, pages.main, 6);
        toggleBreakpoint(w, pages.helper, 5);
        w.menu("Run1");
        ASSERT_TRUE(pumpUntil([&] { return w.control.RunState() == 2; })) << w.callbacks();
        EXPECT_EQ(w.control.DebugEditor(), pages.helper);
        EXPECT_EQ(currentLine(pages.helper), 5);
        EXPECT_EQ(w.pages.ActiveEditor, pages.helper);

        // F9 on to the main source's breakpoint, then to the end.
        w.menu("Run1");
        ASSERT_TRUE(pumpUntil([&] { return w.control.RunState() == 2 && w.control.DebugEditor() == pages.main; }));
        EXPECT_EQ(currentLine(pages.main), 6);
        w.menu("Run1");
        EXPECT_TRUE(pumpUntil([&] { return w.watch.CallbackMemo->toPlainText().contains("Quit: exit 0"); }));
        EXPECT_TRUE(w.watch.PrintMemo->toPlainText().contains("n = 3"));
        w.menu("Zurcksetzen2");
    });
}
