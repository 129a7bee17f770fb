// The watch window offscreen: stop locations turned into files and lines, the windows that come
// up at a stop, the tree built from the server's events, node fields that go with their nodes,
// expansions (also during a wait), and the stop handling's source file and current line.
#include "DebuggerTestSupport.h"

#include "notices/Notices.h"
#include "platform/MessageBox.h"
#include "platform/testing/ScratchDir.h"
#include "platform/testing/TestApplication.h"
#include "workbench/Debugger/StopWindows.h"
#include "workbench/Debugger/TWatch.h"
#include "workbench/Debugger/WatchLocation.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace workbench;
using namespace workbench::testing;

namespace {

// Stands in for the run control's side of the watch window. Choosing, opening, stop, print,
// exception and end notices all land in the one list calls, so a test can check their order across
// kinds as well as their content. The two directory questions are answered without a trace.
struct RecordingStops : WatchStops {
    std::string directory = "/project";
    // Set by the test alone: OpenPage does not add to it, so a second stop in a file that was
    // merely opened would be answered as not open again.
    std::vector<std::string> openPages;
    std::vector<std::string> calls;
    bool opens = true;

    std::string SourceDirectory() override { return directory; }
    std::string KitDirectory() override { return "/kit"; }
    bool ChoosePage(const std::string& file) override
    {
        // A page that is not open gives false and leaves no entry, so a failed choice shows in a
        // test only through the "open" call that follows it.
        const bool open = std::find(openPages.begin(), openPages.end(), file) != openPages.end();
        if (open)
            calls.push_back("choose " + file);
        return open;
    }
    bool OpenPage(const std::string& file) override
    {
        calls.push_back("open " + file);
        return opens;
    }
    void BreakpointEvent(const std::string& file, int line) override
    {
        calls.push_back("stop " + file + " " + std::to_string(line));
    }
    void ProgramPrinted(const std::string& line) override { calls.push_back("printed " + line); }
    void ProgramThrew(const std::string& text) override { calls.push_back("threw " + text); }
    void ProgramEnded(const std::string& text) override { calls.push_back("ended " + text); }
};

// The tree as indented lines.
std::vector<std::string> treeLines(QTreeWidget* tree)
{
    std::vector<std::string> lines;
    // Held in a std::function because the lambda calls itself through the captured name, which a
    // lambda declared with auto could not do in its own initializer. Each level adds two blanks,
    // so a child of a top-level node starts with two and a grandchild with four.
    std::function<void(QTreeWidgetItem*, int)> add = [&](QTreeWidgetItem* item, int depth) {
        lines.push_back(std::string(2 * depth, ' ') + item->text(0).toStdString());
        for (int i = 0; i < item->childCount(); ++i)
            add(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        add(tree->topLevelItem(i), 0);
    return lines;
}

std::vector<std::string> memoLines(QPlainTextEdit* memo)
{
    // Splitting the text of an empty memo gives one empty string; dropping empty lines turns that
    // into an empty vector. Blank lines inside a log are therefore invisible to the checks.
    std::vector<std::string> lines;
    for (const QString& line : memo->toPlainText().split('\n'))
        if (!line.isEmpty())
            lines.push_back(line.toStdString());
    return lines;
}

QTreeWidgetItem* root(QTreeWidget* tree, const char* text)
{
    // Searches the top level only, as the recursive flag is not given, and compares the whole
    // label, so "Current thread" alone would not find "Current thread: main". Without a match
    // value(0) yields a null pointer, which the caller has to check.
    return tree->findItems(QString::fromUtf8(text), Qt::MatchExactly).value(0);
}

// Creates the application from a base class, because bases are constructed before members: the
// fixture holds a TWatch by value, and a widget needs the application to exist already. A call in
// the fixture's constructor body would come too late.
struct ApplicationFirst {
    ApplicationFirst() { testing_support::application(); }
};

class WatchTest : public ::testing::Test, ApplicationFirst {
protected:
    WatchTest() : scope(boxes)
    {
        notices::update();
        watch.SetClient(&client);
        watch.SetStops(&stops);
    }

    // The order of these members matters. The scope is built from boxes, and watch comes last so
    // that it is destroyed first, while the client and the stops it was given still exist.
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedMessageBoxPresenter scope;
    RecordingClient client;
    RecordingStops stops;
    TWatch watch;
};

} // namespace

TEST(WatchLocation, StopLocationsBecomeFilesAndLines)
{
    struct Case {
        const char* location;
        const char* file;
        int line;
    };
    const Case cases[] = {
        {"Hello.main:12", "/project/Hello.java", 12},
        {"java.lang.String.length:123", "/kit/SRC/java/lang/String.java", 123},
        {"sun.nio.cs.UTF_8.decode:7", "/kit/SRC/sun/nio/cs.java", 7},
        {"Hello.main", "/project/Hello.java", 0},        // no colon, no digit before the last character
        {"Hello.run42x", "/project/Hello.java", 42},     // no colon: digits before the last character
        {"Hello.run4", "/project/Hello.java", 0},
        {"Hello.<init>:3:4", "/project/Hello.java", 34}, // digits after a further separator join in
        {"Plain", "/project/Plain.java", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SourceFileName(c.location, "/project", "/kit"), c.file) << c.location;
        EXPECT_EQ(GetLineNumber(c.location), c.line) << c.location;
    }
    // NextNamePart changes its argument: it returns the text up to the first dot and removes it
    // together with the dot. The last part leaves an empty string, which is how a caller can tell
    // that the name is used up.
    std::string location = "java.lang.String";
    EXPECT_EQ(NextNamePart(location), "java");
    EXPECT_EQ(location, "lang.String");
    location = "String";
    EXPECT_EQ(NextNamePart(location), "String");
    EXPECT_EQ(location, "");
    // The number is too large for an int, and this comes out as an exception instead of a wrong
    // line, so a caller handing over text from the server has to expect it.
    EXPECT_THROW(GetLineNumber("Hello.main:123456789012"), std::out_of_range);
}

// With the keyboard in another program's window (a click there reached the breakpoint), the
// workbench comes up over it at a stop, the watch window on top with the keyboard; while the user
// works in the workbench (F8 in a page), nothing moves.
TEST(StopWindows, WhatComesUpAtAStop)
{
    using enum StopWindow;
    // The steps are compared in order. Where anything comes up, the watch window is the last step
    // and the only one marked true, so it ends on top and takes the keyboard. Whether a page shows
    // the stop matters only while the keyboard is elsewhere: it adds the Pages step between the
    // other two.
    const struct {
        const char* what;
        bool workbenchHasKeyboard;
        bool pageShowsStop;
        std::vector<StopWindowStep> steps;
    } cases[] = {
        {"keyboard elsewhere, a page shows the line", false, true, {{MainWindow, false}, {Pages, false}, {Watch, true}}},
        {"keyboard elsewhere, no page for the stop", false, false, {{MainWindow, false}, {Watch, true}}},
        {"keyboard in the workbench", true, true, {}},
        {"keyboard in the workbench, no page for the stop", true, false, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowsAtStop(c.workbenchHasKeyboard, c.pageShowsStop), c.steps) << c.what;
}

TEST_F(WatchTest, EventsBuildTheTreeAndTheLogs)
{
    // Before the first rebuild the tree has no nodes to add to.
    watch.AddClass("Early: Early.java");
    EXPECT_EQ(watch.WatchTree->topLevelItemCount(), 0);
    EXPECT_EQ(memoLines(watch.CallbackMemo),
              std::vector<std::string>{"Dropped: Early: Early.java (no \"Known classes\" node)"});

    // From here the order of calls decides where a node lands, since the events carry no parent. A
    // method or field goes to the class added last, a group's field or thread to the group added
    // last.
    watch.ResetTree();
    watch.AddBreakpoint("Counter.java:9");
    watch.AddClass("Counter: Counter.java");
    watch.AddClassMethod("public static void main(java.lang.String[])");
    watch.AddClassField("total = 7");
    watch.AddSourcePath("/out");
    watch.AddTotalMemory("100");
    watch.AddFreeMemory("50");
    watch.AddExceptionCatch("java.lang.Throwable (uncaught)");
    watch.AddThreadgroup("main");
    watch.AddThreadGroupField("maxPriority = 10");
    watch.AddThreadGroupThread("main");
    watch.AddThreadStackVar("Counter.main(Counter.java:9)");
    watch.AddThreadLocalvar("sum = 0");
    // Stack and local variables belong to the thread named last, whichever call named it. "sum =
    // 0" came after AddThreadGroupThread and sits under the group's thread; "i = 1" comes after
    // this call and sits under the current thread, though both threads are called "main".
    watch.AddCurrentThread("main");
    watch.AddThreadStackVar("Counter.main(Counter.java:9)");
    watch.AddThreadLocalvar("i = 1");
    // The labels are compared letter by letter, including the different spellings of the two
    // placeholders. The expansion tests rely on that difference to tell an untouched thread group
    // node from one that has been refilled.
    EXPECT_EQ(treeLines(watch.WatchTree), (std::vector<std::string>{
                                              "Breakpoints",
                                              "  Counter.java:9",
                                              "Known classes",
                                              "  (Evaluating...)",
                                              "  Counter: Counter.java",
                                              "    Public methods",
                                              "      public static void main(java.lang.String[])",
                                              "    Static fields",
                                              "      total = 7",
                                              "Debugger",
                                              "  Exception catch list",
                                              "    java.lang.Throwable (uncaught)",
                                              "  Source path: /out",
                                              "  Total memory: 100",
                                              "  Free memory: 50",
                                              "Threadgroups",
                                              "  (Evaluateing...)",
                                              "  main",
                                              "    Non-static fields",
                                              "      maxPriority = 10",
                                              "    Threads",
                                              "      main",
                                              "        Stack-variables",
                                              "          Counter.main(Counter.java:9)",
                                              "        Local-variables",
                                              "          sum = 0",
                                              "Current thread: main",
                                              "  Stack-variables",
                                              "    Counter.main(Counter.java:9)",
                                              "  Local-variables",
                                              "    i = 1",
                                          }));
    QTreeWidgetItem* current = root(watch.WatchTree, "Current thread: main");
    ASSERT_NE(current, nullptr);
    // The current thread opens by itself, with both of its parts, so its variables are visible at
    // a stop without a click.
    EXPECT_TRUE(current->isExpanded());
    EXPECT_TRUE(current->child(0)->isExpanded());
    EXPECT_TRUE(current->child(1)->isExpanded());

    // Program output goes to the print pane alone, while the other three reports go to the
    // callback log, each with its own prefix.
    watch.Out("Hallo Welt");
    watch.ExceptionEvent("java.lang.ArithmeticException: / by zero at Thrower.main:6");
    watch.ThreadDeathEvent("main");
    watch.QuitEvent("exit 1");
    EXPECT_EQ(memoLines(watch.PrintMemo), std::vector<std::string>{"Hallo Welt"});
    EXPECT_EQ(memoLines(watch.CallbackMemo),
              (std::vector<std::string>{"Dropped: Early: Early.java (no \"Known classes\" node)",
                                        "Exception: java.lang.ArithmeticException: / by zero at Thrower.main:6",
                                        "Threaddeath: main", "Quit: exit 1"}));
    // No command was asked for by building the tree (the current thread's expansion asks nothing).
    EXPECT_TRUE(client.sent.empty());
}

// A rebuild takes the nodes of the fields with it: later children of the old nodes are dropped.
TEST_F(WatchTest, NodeFieldsGoWithTheirNodes)
{
    watch.ResetTree();
    watch.AddClass("Counter: Counter.java");
    watch.AddCurrentThread("main");
    watch.ResetTree();
    // The rebuild deletes the tree items, so a field still pointing at one would dangle. Null is
    // what lets the two calls below be dropped and logged instead of writing into a deleted node.
    EXPECT_EQ(watch.MethodsNode, nullptr);
    EXPECT_EQ(watch.LocalsNode, nullptr);
    watch.AddClassMethod("public Counter()");
    watch.AddThreadLocalvar("i = 1");
    // Seven lines are the bare tree after a reset: Breakpoints, Known classes with its
    // placeholder, Debugger with its exception catch list, and Threadgroups with its placeholder.
    // Neither dropped text has added a line.
    EXPECT_EQ(treeLines(watch.WatchTree).size(), 7u);
    EXPECT_EQ(memoLines(watch.CallbackMemo),
              (std::vector<std::string>{"Dropped: public Counter() (no \"Public methods\" node)",
                                        "Dropped: i = 1 (no \"Local-variables\" node)"}));

    // Expanding "Known classes" removes the class node and with it the fields that named its parts.
    watch.AddClass("Counter: Counter.java");
    // The expansion is handled inside this call through the tree's signal, so its effect can be
    // checked on the next line.
    watch.ClassesNode->setExpanded(true);
    EXPECT_EQ(watch.StaticFieldsNode, nullptr);
}

TEST_F(WatchTest, ExpansionsAskTheServer)
{
    watch.ResetTree();
    for (int i = 0; i < 2; ++i) {
        // Expanding a node that is already open signals nothing, so it is closed first; otherwise
        // the second round would not ask the server again.
        watch.ClassesNode->setExpanded(false);
        watch.ClassesNode->setExpanded(true);
        watch.AddClass("Counter: Counter.java");
    }
    EXPECT_EQ(client.sent, (std::vector<std::string>{"107", "107"}));
    // The slice skips "Breakpoints" and takes the next three lines. Two children after two rounds
    // show that the second expansion removed the class added in the first; without that there
    // would be three.
    const auto lines = treeLines(watch.WatchTree);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 4),
              (std::vector<std::string>{"Known classes", "  (Evaluating...)", "  Counter: Counter.java"}));
    EXPECT_EQ(watch.ClassesNode->childCount(), 2);

    // A class: its two parts are emptied and filled anew; a name without ':' asks for "".
    QTreeWidgetItem* counter = watch.ClassesNode->child(1);
    // Put into the class's methods part before the expansion, so that the count of 0 below proves
    // the part was emptied and was not merely empty from the start.
    watch.AddClassMethod("stale");
    counter->setExpanded(true);
    // The command carries the text before the colon: "Counter: Counter.java" asks for "Counter".
    EXPECT_EQ(client.sent.back(), "106 Counter");
    // The server's methods and fields arrive without a class name, so the fields of the watch have
    // to name the parts of the class being expanded when the reply's events come in.
    EXPECT_EQ(watch.MethodsNode, counter->child(0));
    EXPECT_EQ(watch.MethodsNode->childCount(), 0);
    watch.AddClassField("total = 7");
    EXPECT_EQ(counter->child(1)->child(0)->text(0).toStdString(), "total = 7");
    watch.AddClass("NoColon");
    watch.ClassesNode->child(2)->setExpanded(true);
    EXPECT_EQ(client.sent.back(), "106 ");

    watch.ThreadgroupsNode->setExpanded(true);
    EXPECT_EQ(client.sent.back(), "112");
    // The spelling shows that the placeholder was written anew by the expansion; the one from the
    // reset reads "(Evaluateing...)".
    EXPECT_EQ(watch.ThreadgroupsNode->child(0)->text(0).toStdString(), "(Evaluating...)");
    // Other nodes ask nothing.
    const std::size_t asked = client.sent.size();
    watch.DebuggerNode->setExpanded(true);
    EXPECT_EQ(client.sent.size(), asked);
}

// During a wait an expansion changes nothing; it runs once the reply has come, unless its node
// is gone by then.
TEST_F(WatchTest, ExpansionDuringAWaitRunsAfterTheReply)
{
    watch.ResetTree();
    watch.AddClass("Counter: Counter.java");
    watch.AddClassMethod("public Counter()");
    // Plays a client that is waiting for a reply: expansions are held back until becomeReady.
    client.ready = false;
    watch.ClassesNode->child(1)->setExpanded(true);
    watch.ThreadgroupsNode->setExpanded(true);
    EXPECT_TRUE(client.sent.empty());
    // The old method is still there, because emptying the part belongs to the postponed work.
    // Doing it at once would leave the class blank for the rest of the wait.
    EXPECT_EQ(watch.MethodsNode->childCount(), 1);
    EXPECT_EQ(watch.ThreadgroupsNode->child(0)->text(0).toStdString(), "(Evaluateing...)");
    client.becomeReady();
    // The postponed expansions run in the order in which the nodes were opened.
    EXPECT_EQ(client.sent, (std::vector<std::string>{"106 Counter", "112"}));
    EXPECT_EQ(watch.MethodsNode->childCount(), 0);

    client.ready = false;
    watch.ClassesNode->setExpanded(false);
    watch.ClassesNode->setExpanded(true);
    // Deletes the node whose expansion is still waiting. The postponed work must notice this
    // before it touches the node; the count stays at 2 because no 107 is sent.
    watch.ResetTree();
    client.becomeReady();
    EXPECT_EQ(client.sent.size(), 2u);
}

TEST_F(WatchTest, StopShowsTheSourceAndReportsTheLine)
{
    testing_support::ScratchDir project;
    // Set after the stops were handed to the watch, which works because the directory is asked for
    // when a stop is handled.
    stops.directory = project.path();
    const std::string hello = project.write("Hello.java", "class Hello {}\n");
    const std::string helper = project.write("Helper.java", "class Helper {}\n");
    // The three stops cover the three cases: Hello exists and has a page, Helper exists without
    // one, and Gone has no file at all.
    stops.openPages = {hello};

    watch.BreakPointEvent("Hello.main:12");
    watch.BreakPointEvent("Helper.greet:4");
    watch.BreakPointEvent("Gone.run:3");
    const std::string gone = project.file("Gone.java");
    // The page is chosen or opened before the stop is reported, so the line can be marked in a
    // page that is already in front. For the missing file no page is tried, yet the stop is still
    // reported, with the path it would have had.
    EXPECT_EQ(stops.calls, (std::vector<std::string>{"choose " + hello, "stop " + hello + " 12", "open " + helper,
                                                     "stop " + helper + " 4", "stop " + gone + " 3"}));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, gone + ": " + notices::messageText(notices::ER_M_SOURCEFILENOTEXISTS));
    EXPECT_EQ(boxes.shown()[0].caption, notices::titleText(notices::ER_T_ERROR));
    EXPECT_EQ(memoLines(watch.CallbackMemo),
              (std::vector<std::string>{"Hit at: Hello.main:12", "Hit at: Helper.greet:4", "Hit at: Gone.run:3"}));
}

// Each new line of a log shows from its left edge, however far a long line had it scrolled; the
// print pane starts empty at a new run; the program's end empties every thread's stack and local
// variables; the program's own reports go on to the run control.
TEST_F(WatchTest, TheLogsAndTheTreeFollowTheRuns)
{
    // Scroll bars get a range only once the panes are laid out, so the window is shown, and kept
    // small enough for 30 lines of 500 characters to overflow it.
    watch.resize(300, 300);
    watch.show();
    for (QPlainTextEdit* memo : {watch.PrintMemo, watch.CallbackMemo}) {
        for (int i = 0; i < 30; ++i)
            memo->appendPlainText(QString(500, QLatin1Char('x')));
        // Starts from the opposite of what is expected: far right and at the top.
        memo->horizontalScrollBar()->setValue(memo->horizontalScrollBar()->maximum());
        memo->verticalScrollBar()->setValue(0);
    }
    watch.Out("Error: Could not find or load main class Hello");
    watch.ExceptionEvent("java.lang.ArithmeticException: / by zero at Hello.main:5");
    for (QPlainTextEdit* memo : {watch.PrintMemo, watch.CallbackMemo}) {
        EXPECT_EQ(memo->horizontalScrollBar()->value(), 0);
        // Without a range the next check would hold trivially, as 0 equals 0.
        EXPECT_GT(memo->verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(memo->verticalScrollBar()->value(), memo->verticalScrollBar()->maximum());
    }

    watch.ResetTree();
    watch.AddCurrentThread("main");
    watch.AddThreadStackVar("Hello.main(Hello.java:5)");
    watch.AddThreadLocalvar("x = 1");
    QTreeWidgetItem* current = root(watch.WatchTree, "Current thread: main");
    watch.AddThreadgroup("main");
    watch.AddThreadGroupThread("main");
    watch.AddThreadStackVar("Hello.main(Hello.java:5)");
    watch.QuitEvent("exit 1");
    // These are two different nodes, the current thread and the group's thread added last, so
    // emptying only the thread that received the latest variables would fail here.
    for (QTreeWidgetItem* thread : {current, watch.ThreadNode}) {
        ASSERT_NE(thread, nullptr);
        // The two parts themselves stay and only their contents go. It is an ASSERT because
        // child(0) and child(1) are dereferenced next.
        ASSERT_EQ(thread->childCount(), 2);
        EXPECT_EQ(thread->child(0)->childCount(), 0);
        EXPECT_EQ(thread->child(1)->childCount(), 0);
    }
    // The run control gets the server's text as it came, without the "Exception: " and "Quit: "
    // prefixes of the log.
    EXPECT_EQ(stops.calls, (std::vector<std::string>{"printed Error: Could not find or load main class Hello",
                                                     "threw java.lang.ArithmeticException: / by zero at Hello.main:5",
                                                     "ended exit 1"}));

    watch.NewRun();
    EXPECT_TRUE(watch.PrintMemo->toPlainText().isEmpty());
    // The callback log is kept across runs, unlike the print pane.
    EXPECT_FALSE(watch.CallbackMemo->toPlainText().isEmpty());
}
