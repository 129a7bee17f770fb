// The debug run control over real editor pages: the run-state table with the commands each
// transition sends, breakpoints during a run, the current line (through include lines), a start
// that waits for the client, the compile step; the debug commands of the main window.
#include "workbench/Debugger/tests/DebuggerTestSupport.h"
#include "workbench/Core/tests/RecordingMainFormLinks.h"

#include "bridges/debuglink/DebugLinkSession.h"
#include "editor/pages/TEditor.h"
#include "editor/pages/TTabform.h"
#include "editor/settings/TVars.h"
#include "notices/Notices.h"
#include "platform/MessageBox.h"
#include "platform/TextCodec.h"
#include "toolbox/Toolbox.h"
#include "platform/testing/ScratchDir.h"
#include "platform/testing/TestApplication.h"
#include "workbench/Build/CompileRoad.h"
#include "workbench/Build/TCompileinfo.h"
#include "workbench/Debugger/DebugRunControl.h"
#include "workbench/Debugger/DebuggerCommands.h"
#include "workbench/Debugger/TJavaClient.h"
#include "workbench/Debugger/TWatch.h"
#include "workbench/Core/BrowserRuns.h"
#include "workbench/Core/ProcessWatch.h"
#include "workbench/Core/TMainForm.h"
#include "workbench/Run/RunRoad.h"

#include <QAction>
#include <QCoreApplication>

#include <filesystem>
#include <gtest/gtest.h>

using namespace workbench;
using namespace workbench::testing;

namespace {

struct FakeHost : DebugRunHost {
    TTabform* tabform = nullptr;
    bool compiles = true;
    std::vector<std::string> calls;

    std::string className; // empty: the page's base name

    bool Compile(TEditor& page) override
    {
        calls.push_back("compile " + page.Filename);
        return compiles;
    }
    void StartApplication(TEditor& page) override { calls.push_back("start " + page.Filename); }
    std::string ClassName(TEditor& page) override
    {
        return className.empty() ? toolbox::getFilenameBody(page.Filename) : className;
    }
    std::vector<TEditor*> ProgramPages(TEditor& page) override { return {&page}; }
    std::string ClassPath() override { return "/cp"; }
    TEditor* FindEditor(const std::string& name) override { return tabform->GetEditorByName(name); }
    void ChooseEditor(const std::string& name) override { tabform->ChooseEditorByName(name); }
    bool OpenFile(const std::string&) override { return false; }
    std::string ProjectDirectory() override { return ""; }
    std::string KitDirectory() override { return "/kit"; }
};

struct RecordingWatch : RunWatch {
    int shown = 0;
    int newRuns = 0;
    std::vector<bool> stops; // whether a page showed each stop
    void NewRun() override { ++newRuns; }
    void Show() override { ++shown; }
    void ShowStop(bool pageShowsStop) override { stops.push_back(pageShowsStop); }
};

void setText(TEditor& page, std::initializer_list<const char*> lines)
{
    page.xEditor->Lines.clear();
    for (const char* line : lines)
        page.xEditor->Lines.push_back(platform::toUtf32(line));
    page.xEditor->Modified = false;
}

class RunControlTest : public ::testing::Test {
protected:
    RunControlTest() : presenter(boxes)
    {
        testing_support::application();
        vars.Language = 2;
        // Include lines name files of this directory.
        vars.Project.Location = scratch.path();
        Vars = &vars;
        notices::update();
        tabform = std::make_unique<TTabform>();
        host.tabform = tabform.get();
        control = std::make_unique<DebugRunControl>(host, client, watch);
        tabform->SetBreakpointSink(control.get());
    }
    ~RunControlTest() override
    {
        tabform->SetBreakpointSink(nullptr);
        tabform.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Vars = nullptr;
    }

    TEditor* open(const std::string& name, std::initializer_list<const char*> lines)
    {
        TEditor* page = tabform->NewEditor(scratch.file(name));
        setText(*page, lines);
        return page;
    }
    std::vector<std::string> takeSent()
    {
        auto sent = std::move(client.sent);
        client.sent.clear();
        return sent;
    }

    testing_support::ScratchEnvironment environment;
    testing_support::ScratchDir scratch;
    TVars vars;
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedMessageBoxPresenter presenter;
    RecordingClient client;
    FakeHost host;
    RecordingWatch watch;
    std::unique_ptr<TTabform> tabform;
    std::unique_ptr<DebugRunControl> control;
};

} // namespace

TEST_F(RunControlTest, RunStatesAndTheCommandsOfEachTransition)
{
    TEditor* page = open("Hello.java", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m"});
    const std::string file = page->Filename;
    // 0: breakpoints are kept for the next start, nothing is sent.
    page->xEditor->ToggleMark(TxEditor::BreakpointMark, 2);
    page->xEditor->ToggleMark(TxEditor::BreakpointMark, 5);
    EXPECT_TRUE(takeSent().empty());

    // 0, run with debugging: compiled first, then the start with the page's breakpoints.
    page->xEditor->SetSpecialMark(4);
    control->RunApplication(*page, true);
    EXPECT_EQ(host.calls, std::vector<std::string>{"compile " + file});
    const std::vector<std::string> start = {"args -classpath /cp 1 Hello", "100", "101", "103 3 Hello", "103 6 Hello",
                                            "102"};
    EXPECT_EQ(takeSent(), start);
    EXPECT_EQ(control->RunState(), 1);
    EXPECT_EQ(watch.shown, 1);
    EXPECT_EQ(watch.newRuns, 1);
    EXPECT_EQ(page->xEditor->SpecialMark(), -1);
    EXPECT_EQ(control->DebugEditor(), page);

    // 1 or 2: breakpoints go to the server at once.
    page->xEditor->ToggleMark(TxEditor::BreakpointMark, 7);
    page->xEditor->ToggleMark(TxEditor::BreakpointMark, 2);
    EXPECT_EQ(takeSent(), (std::vector<std::string>{"103 8 " + file, "104 3 " + file}));

    // 1, stop: the current line; state 2.
    control->BreakpointEvent(file, 12);
    EXPECT_EQ(control->RunState(), 2);
    EXPECT_EQ(page->xEditor->SpecialMark(), 11);

    // 2, any run command continues (also one without debugging: no interpreter is started).
    control->RunApplication(*page, false);
    EXPECT_EQ(takeSent(), std::vector<std::string>{"111"});
    EXPECT_EQ(control->RunState(), 1);
    EXPECT_EQ(page->xEditor->SpecialMark(), -1);
    EXPECT_EQ(host.calls.size(), 1u);

    // 1, run command: the reset question; No leaves everything, Yes resets and starts anew.
    boxes.script({platform::IDNO, platform::IDYES});
    control->RunApplication(*page, true);
    EXPECT_TRUE(takeSent().empty());
    EXPECT_EQ(control->RunState(), 1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, notices::messageText(notices::ER_M_RESETPROGRAM));
    EXPECT_EQ(boxes.shown()[0].caption, notices::titleText(notices::ER_T_PREPARING));
    EXPECT_EQ(boxes.shown()[0].style, platform::MB_YESNO);
    control->RunApplication(*page, true);
    std::vector<std::string> restart = {"105", "args -classpath /cp 1 Hello", "100", "101", "103 6 Hello",
                                        "103 8 Hello", "102"};
    EXPECT_EQ(takeSent(), restart);
    EXPECT_EQ(control->RunState(), 1);

    // Steps, skip and go-to-cursor in any state; only the stop changes the state.
    control->StepOver();
    control->SingleStep();
    control->Skip();
    control->GotoCursor(*page, 3);
    EXPECT_EQ(takeSent(), (std::vector<std::string>{"110", "109", "108"}));
    EXPECT_EQ(control->RunState(), 1);

    // 1 or 2, reset: state 0, no current line; then breakpoints stay in the page only.
    control->BreakpointEvent(file, 2);
    control->ResetProgram();
    EXPECT_EQ(takeSent(), std::vector<std::string>{"105"});
    EXPECT_EQ(control->RunState(), 0);
    EXPECT_EQ(page->xEditor->SpecialMark(), -1);
    page->xEditor->ToggleMark(TxEditor::BreakpointMark, 9);
    EXPECT_TRUE(takeSent().empty());

    // 0, stop: state 2. 0, run without debugging: the application start, state stays 0.
    control->BreakpointEvent(file, 1);
    EXPECT_EQ(control->RunState(), 2);
    control->ResetProgram();
    takeSent();
    control->RunApplication(*page, false);
    EXPECT_TRUE(takeSent().empty());
    EXPECT_EQ(host.calls.back(), "start " + file);
    EXPECT_EQ(control->RunState(), 0);
}

// A stop in a file that no page shows: state 2 without a page (the windows come up without the
// pages window); continue then clears no mark.
TEST_F(RunControlTest, StopInAFileThatIsNotOpen)
{
    TEditor* page = open("Hello.java", {"a", "b"});
    control->RunApplication(*page, true);
    control->BreakpointEvent(scratch.file("Other.java"), 5);
    EXPECT_EQ(control->RunState(), 2);
    EXPECT_EQ(control->DebugEditor(), nullptr);
    EXPECT_EQ(watch.stops, std::vector<bool>{false});
    takeSent();
    control->RunApplication(*page, true);
    EXPECT_EQ(takeSent(), std::vector<std::string>{"111"});
}

// With include lines above, a stop marks the page line the expanded line lies on.
TEST_F(RunControlTest, StopMarksThePageLineOfTheExpandedLine)
{
    open("Util.java", {"u0", "u1", "u2"});
    TEditor* main = open("Main.java", {"#include Util.java", "x", "y"});
    control->BreakpointEvent(main->Filename, 5);
    EXPECT_EQ(main->xEditor->SpecialMark(), 2);
    EXPECT_EQ(watch.stops, std::vector<bool>{true});
    EXPECT_EQ(control->SourceDirectory(), "");
    // Without a project, stops map through the debugged page's directory.
    control->ResetProgram();
    control->RunApplication(*main, true);
    EXPECT_EQ(control->SourceDirectory(), scratch.path());
}

// A start asked for while the client awaits a reply goes out once it has come, once; until then
// the run state says nothing runs.
TEST_F(RunControlTest, StartWaitsForTheClient)
{
    TEditor* page = open("Hello.java", {"a"});
    client.ready = false;
    control->RunApplication(*page, true);
    control->RunApplication(*page, true);
    EXPECT_TRUE(client.sent.empty());
    EXPECT_EQ(control->RunState(), 0);
    client.becomeReady();
    EXPECT_EQ(takeSent(), (std::vector<std::string>{"args -classpath /cp 1 Hello", "100", "101", "102"}));
    EXPECT_EQ(control->RunState(), 1);
}

// The host compiles what is not compiled; when no class is there, nothing starts.
TEST_F(RunControlTest, NothingStartsWithoutAClass)
{
    TEditor* page = open("Hello.java", {"a"});
    host.compiles = false;
    control->RunApplication(*page, true);
    EXPECT_EQ(host.calls, std::vector<std::string>{"compile " + page->Filename});
    EXPECT_TRUE(client.sent.empty());
    EXPECT_EQ(control->RunState(), 0);
}

// The debug commands of the main window on the pages, with the real client and watch window.
TEST_F(RunControlTest, DebugCommandsOfTheMainWindow)
{
    RecordingMainFormLinks links;
    TMainForm mainForm(links);
    ManualTimers timers;
    debuglink::DebugLinkSession link;
    TWatch watch;
    TJavaClient javaClient(link, timers);
    build::TCompileinfo progress;
    build::TPreProcessor preprocessor;
    build::CompileRoad compile(*tabform, progress, preprocessor);
    ProcessWatch processes;
    BrowserRuns browsers;
    run::RunRoad road(compile, processes, browsers);
    DebuggerCommands commands(mainForm, *tabform, javaClient, watch, host, road);

    // Nothing to act on without a page.
    commands.Commands().run("Run1");
    commands.Commands().run("Togglebreakpoint1");
    EXPECT_EQ(commands.RunControl().RunState(), 0);

    // F4 marks the caret's line, also below include lines.
    open("Util.java", {"u0", "u1", "u2"});
    TEditor* main = open("Main.java", {"#include Util.java", "x", "y"});
    main->xEditor->SetCursorYPos(2);
    commands.Commands().run("Togglebreakpoint1");
    EXPECT_TRUE(main->xEditor->HasMark(TxEditor::BreakpointMark, 2));
    EXPECT_EQ(main->MarkLine(TxEditor::BreakpointMark, 0), 5);
    commands.Commands().run("Togglebreakpoint1");
    EXPECT_EQ(main->MarkCount(TxEditor::BreakpointMark), 0);
    main->xEditor->ToggleMark(TxEditor::BreakpointMark, 1);
    commands.Commands().run("Clearbreakpoints2");
    EXPECT_EQ(main->MarkCount(TxEditor::BreakpointMark), 0);

    // The windows come to the front; the keys work from every window of the program.
    commands.Commands().run("Watch1");
    EXPECT_TRUE(watch.isVisible());
    commands.Commands().run("ShowQNServerinterface1");
    EXPECT_TRUE(javaClient.isVisible());
    for (const char* name : {"Run1", "GesamteAnweisung1", "EinzelneAnweisung2", "Anweisungberspringen1",
                             "Togglebreakpoint1", "Zurcksetzen2"})
        EXPECT_EQ(mainForm.item(name)->shortcutContext(), Qt::ApplicationShortcut) << name;
    EXPECT_EQ(mainForm.item("Run1")->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_EQ(mainForm.item("Zurcksetzen2")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F2));
    EXPECT_FALSE(mainForm.item("GehezumCursor2")->isEnabled());

    // The page's breakpoints now reach the debug run of these commands.
    EXPECT_EQ(&tabform->Breakpoints(), static_cast<BreakpointSink*>(&commands.RunControl()));
}

// The class runs with its package; the breakpoints still name the source file.
TEST_F(RunControlTest, TheClassRunsWithItsPackage)
{
    TEditor* page = open("Hello.java", {"package demo;", "a"});
    page->xEditor->ToggleMark(TxEditor::BreakpointMark, 1);
    host.className = "demo.Hello";
    control->RunApplication(*page, true);
    EXPECT_EQ(takeSent(), (std::vector<std::string>{"args -classpath /cp 1 demo.Hello", "100", "101", "103 2 Hello", "102"}));
}

// A start that fails shows its box with the reason and leaves the state ready for the next F9;
// a server that no longer works is restarted once before it.
TEST_F(RunControlTest, AFailedStartShowsItsReasonAndTheNextStartWorks)
{
    const std::string box = notices::messageText(notices::ER_M_DEBUGSTARTFAILED);
    const std::vector<std::string> launch = {"args -classpath /cp 1 Hello", "100"};
    const std::vector<std::string> run = {"101", "102"};
    auto then = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const struct {
        const char* what;
        bool serverRunning;
        std::deque<int> replies;
        std::vector<std::string> sent;
        std::string reason; // empty: no box, the program runs
    } cases[] = {
        {"the launch fails", true, {-4}, launch, "Unrecognized option: -Xfoo\nThe program ended (exit 1)."},
        {"the server cannot start a process", true, {-9, 0}, then(then(launch, {"restart"}), then(launch, run)), ""},
        {"nor after its restart", true, {-9, -9}, then(then(launch, {"restart"}), launch),
         "Unrecognized option: -Xfoo\nThe program ended (exit 1)."},
        {"the server has gone", false, {-9}, then({"restart"}, launch), "Unrecognized option: -Xfoo\nThe program ended (exit 1)."},
        {"the server has gone, and runs again", false, {0}, then(then({"restart"}, launch), run), ""},
        {"a launch without a word", true, {-7}, launch, "reply -7"},
        {"no reply at all", true, {debuglink::NoReply}, launch, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        control->ResetProgram();
        takeSent();
        boxes.clear();
        TEditor* page = open("Hello.java", {"a"});
        client.serverRunning = c.serverRunning;
        client.launchReplies = c.replies;
        client.duringLaunch = [&](int reply) {
            if (reply != 0 && reply != -7 && reply != debuglink::NoReply) {
                control->ProgramPrinted("Unrecognized option: -Xfoo");
                control->ProgramPrinted("The program ended (exit 1).");
            }
        };
        control->RunApplication(*page, true);
        EXPECT_EQ(takeSent(), c.sent);
        if (c.reason.empty()) {
            EXPECT_TRUE(boxes.shown().empty());
        } else {
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].text, box + "\n" + c.reason);
            EXPECT_EQ(boxes.shown()[0].caption, notices::titleText(notices::ER_T_ERROR));
            EXPECT_EQ(control->RunState(), 0);
            // The next F9 starts anew, without the reset question.
            control->RunApplication(*page, true);
            EXPECT_EQ(takeSent(), then(launch, run));
            EXPECT_EQ(boxes.shown().size(), 1u);
        }
        client.duringLaunch = nullptr;
        tabform->CloseEditor(page);
    }
}

// A program that ends with an error before its first stop failed to start: its box, and the
// state ready for the next start. An end without error, after a stop, or after the user's reset
// is the program's own.
TEST_F(RunControlTest, AProgramThatEndsBeforeItsFirstStop)
{
    const std::string box = notices::messageText(notices::ER_M_DEBUGSTARTFAILED);
    const struct {
        const char* what;
        std::vector<std::string> reports; // "printed ...", "threw ...", "stop", "reset"
        std::string end;
        std::string reason; // empty: no box, the run goes on (state 1) unless reset
    } cases[] = {
        {"a missing class",
         {"printed Error: Could not find or load main class demo.Hello",
          "printed Caused by: java.lang.ClassNotFoundException: demo.Hello"},
         "exit 1",
         "Error: Could not find or load main class demo.Hello\nCaused by: java.lang.ClassNotFoundException: demo.Hello\n"
         "exit 1"},
        {"an exception at once",
         {"printed before", "threw java.lang.ArithmeticException: / by zero at Hello.main:5",
          "printed Exception in thread \"main\" java.lang.ArithmeticException: / by zero",
          "printed \tat Hello.main(Hello.java:5)"},
         "exit 1", "java.lang.ArithmeticException: / by zero at Hello.main:5\nexit 1"},
        {"many lines", {"printed 1", "printed 2", "printed 3", "printed 4", "printed 5", "printed 6", "printed 7"},
         "exit 2", "2\n3\n4\n5\n6\n7\nexit 2"},
        {"nothing printed", {}, "exit 3", "exit 3"},
        {"an end without error", {"printed hello"}, "exit 0", ""},
        {"an end after a stop", {"stop", "printed oops"}, "exit 1", ""},
        {"a reset before any stop", {"printed waiting", "reset"}, "exit 137", ""},
        {"a reset after an exception", {"threw java.lang.Error: x at Hello.main:2", "reset"}, "exit 137", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        control->ResetProgram();
        boxes.clear();
        TEditor* page = open("Hello.java", {"a", "b", "c", "d", "e"});
        control->RunApplication(*page, true);
        ASSERT_EQ(control->RunState(), 1);
        for (const std::string& report : c.reports) {
            if (report == "stop") {
                control->BreakpointEvent(page->Filename, 3);
                control->RunApplication(*page, true); // continue
            } else if (report == "reset") {
                control->ResetProgram();
            } else if (report.rfind("printed ", 0) == 0) {
                control->ProgramPrinted(report.substr(8));
            } else {
                control->ProgramThrew(report.substr(6));
            }
        }
        // The server reports the end of a program it was told to end before it replies to the reset.
        control->ProgramEnded(c.end);
        const bool reset = std::find(c.reports.begin(), c.reports.end(), "reset") != c.reports.end();
        if (c.reason.empty()) {
            EXPECT_TRUE(boxes.shown().empty());
            EXPECT_EQ(control->RunState(), reset ? 0 : 1);
        } else {
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].text, box + "\n" + c.reason);
            EXPECT_EQ(control->RunState(), 0);
            EXPECT_EQ(page->xEditor->SpecialMark(), -1);
        }
        // Nothing after the end counts.
        control->ProgramEnded("exit 1");
        EXPECT_EQ(boxes.shown().size(), c.reason.empty() ? 0u : 1u);
        tabform->CloseEditor(page);
    }
}

// A server that has gone and cannot be started again has said so in its own box: the start sends
// nothing to it and waits for no reply.
TEST_F(RunControlTest, NoStartOnAServerThatCannotBeStarted)
{
    TEditor* page = open("Hello.java", {"a"});
    client.serverRunning = false;
    client.restartStartsServer = false;
    control->RunApplication(*page, true);
    EXPECT_EQ(takeSent(), std::vector<std::string>{"restart"});
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(control->RunState(), 0);
}
