// The whole program offscreen with the real server, one workbench per test process: F9 on a
// class in a package stops at its breakpoint in its page; a start that fails shows its box with
// the reason and the next F9 starts anew; a run reset before it ever stopped ends without a box;
// a server that has gone is started again for the F9.
#include "DebuggerGuiFixture.h"

#include "editor/pages/TEditor.h"
#include "editor/pages/TTabform.h"
#include "notices/Notices.h"
#include "platform/MessageBox.h"
#include "platform/TextCodec.h"

#include <QPlainTextEdit>

#include <csignal>
#include <fstream>

using namespace workbench;
using namespace workbench::testing;

namespace {

const char* const kPackaged = R"(package demo;

public class Hello {
    public static void main(String[] args) {
        int x = 2;
        x = x * 3;
        System.out.println("x = " + x);
    }
}
)";

const char* const kThrowsAtOnce = R"(public class Hello {
    public static void main(String[] args) {
        int zero = args.length;
        System.out.println("ten by " + zero);
        System.out.println(10 / zero);
    }
}
)";

const char* const kWaitsForEver = R"(public class Hello {
    public static void main(String[] args) throws InterruptedException {
        System.out.println("waiting");
        while (true)
            Thread.sleep(100);
    }
}
)";

// The local variables of the current thread, as the watch tree shows them.
std::vector<std::string> currentLocals(TWatch& watch)
{
    QTreeWidgetItem* current = watch.WatchTree->findItems("Current thread: main", Qt::MatchExactly).value(0);
    return childrenOf(childNamed(current, "Local-variables"));
}

// Whether the process has ended (gone, or a zombie its parent has not reaped yet).
bool hasEnded(pid_t process)
{
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return true;
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

} // namespace

TEST_F(DebuggerGuiTest, DebugAClassInAPackage)
{
    const std::string source = project.write("Hello.java", kPackaged);
    runScenario(source, [&](TMainForm& form, ProgramCommands& commands) {
        Workbench w(form, commands);
        ASSERT_NE(w.page, nullptr);
        auto currentLine = [&] { return w.page->xEditor->SpecialMark() + 1; };

        // F4 on line 6, F9: demo.Hello runs and stops there, in its page.
        w.page->xEditor->SetCursorYPos(5);
        w.menu("Togglebreakpoint1");
        w.menu("Run1");
        ASSERT_TRUE(pumpUntil([&] { return w.control.RunState() == 2; })) << w.printed();
        EXPECT_EQ(w.control.DebugEditor(), w.page);
        EXPECT_EQ(currentLine(), 6);
        EXPECT_TRUE(pumpUntil([&] { return contains(currentLocals(w.watch), "x = 2"); }));

        // F8 one line on; F9 to the end, which empties the locals.
        w.menu("GesamteAnweisung1");
        EXPECT_TRUE(pumpUntil([&] { return currentLine() == 7; }));
        w.menu("Run1");
        EXPECT_TRUE(pumpUntil([&] { return w.watch.CallbackMemo->toPlainText().contains("Quit: exit 0"); }));
        EXPECT_TRUE(w.watch.PrintMemo->toPlainText().contains("x = 6"));
        EXPECT_TRUE(currentLocals(w.watch).empty());
        w.menu("Zurcksetzen2");
    });
}

TEST_F(DebuggerGuiTest, AFailedStartShowsItsReasonAndTheNextRunWorks)
{
    const std::string source = project.write("Hello.java", kThrowsAtOnce);
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedMessageBoxPresenter scope(boxes);
    runScenario(source, [&](TMainForm& form, ProgramCommands& commands) {
        Workbench w(form, commands);
        ASSERT_NE(w.page, nullptr);

        // F9: main throws at once; the box says why, and the state is ready for the next start.
        w.menu("Run1");
        ASSERT_TRUE(pumpUntil([&] { return !boxes.shown().empty(); }));
        EXPECT_EQ(boxes.shown()[0].text, notices::messageText(notices::ER_M_DEBUGSTARTFAILED) +
                                             "\njava.lang.ArithmeticException: / by zero at Hello.main:5\nexit 1");
        EXPECT_EQ(boxes.shown()[0].caption, notices::titleText(notices::ER_T_ERROR));
        EXPECT_EQ(w.control.RunState(), 0);
        EXPECT_TRUE(w.watch.PrintMemo->toPlainText().contains("ten by 0"));

        // Mended, with a breakpoint on line 5: the next F9 starts anew, without the reset
        // question, with an empty print pane, and stops there.
        w.page->xEditor->Lines.setLine(4, platform::toUtf32("        System.out.println(10 / (zero + 1));"));
        w.page->xEditor->Modified = true;
        w.page->xEditor->Compiled = false;
        w.page->xEditor->SetCursorYPos(4);
        w.menu("Togglebreakpoint1");
        boxes.clear();
        w.menu("Run1");
        ASSERT_TRUE(pumpUntil([&] { return w.control.RunState() == 2; })) << w.printed();
        EXPECT_EQ(w.page->xEditor->SpecialMark(), 4);
        EXPECT_TRUE(boxes.shown().empty());
        // The line printed before the stop may come after it.
        EXPECT_TRUE(pumpUntil([&] { return w.watch.PrintMemo->toPlainText().contains("ten by 0"); }));
        EXPECT_FALSE(w.watch.PrintMemo->toPlainText().contains("ArithmeticException"));
        w.menu("Run1");
        EXPECT_TRUE(pumpUntil([&] { return w.watch.CallbackMemo->toPlainText().contains("Quit: exit 0"); }));
        EXPECT_TRUE(w.watch.PrintMemo->toPlainText().contains("10"));
        EXPECT_TRUE(boxes.shown().empty());
        w.menu("Zurcksetzen2");
        // Closing the program saves the mended page.
        boxes.script({platform::IDYES});
    });
}

TEST_F(DebuggerGuiTest, AServerThatHasGoneIsStartedAgainForTheRun)
{
    const std::string source = project.write("Hello.java", kPackaged);
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedMessageBoxPresenter scope(boxes);
    runScenario(source, [&](TMainForm& form, ProgramCommands& commands) {
        Workbench w(form, commands);
        ASSERT_NE(w.page, nullptr);

        const pid_t gone = w.commands.JavaClient()->ServerProcess().id();
        ASSERT_EQ(::kill(-gone, SIGKILL), 0);
        ASSERT_TRUE(pumpUntil([&] { return hasEnded(gone); }));

        w.page->xEditor->SetCursorYPos(5);
        w.menu("Togglebreakpoint1");
        w.menu("Run1");
        ASSERT_TRUE(pumpUntil([&] { return w.control.RunState() == 2; }));
        EXPECT_EQ(w.page->xEditor->SpecialMark(), 5);
        EXPECT_NE(w.commands.JavaClient()->ServerProcess().id(), gone);
        EXPECT_TRUE(boxes.shown().empty());
        w.menu("Zurcksetzen2");
    });
}

TEST_F(DebuggerGuiTest, AResetRunThatNeverStoppedEndsWithoutABox)
{
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedMessageBoxPresenter scope(boxes);
    runOn(project.write("Hello.java", kWaitsForEver), [&](Workbench& w) {
        // Twice: the first run, and one started anew by F9 after the reset.
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE(run);
            w.menu("Run1");
            ASSERT_TRUE(pumpUntil([&] { return w.printed().find("waiting") != std::string::npos; })) << w.printed();
            ASSERT_EQ(w.control.RunState(), 1);
            w.menu("Zurcksetzen2");
            // The Callback pane notes the end; no box says the program could not be debugged.
            EXPECT_TRUE(pumpUntil([&] { return w.watch.CallbackMemo->toPlainText().count("Quit: exit") == run; }))
                << w.callbacks();
            EXPECT_EQ(w.control.RunState(), 0);
            EXPECT_TRUE(boxes.shown().empty()) << boxes.shown()[0].text;
        }
    });
}
