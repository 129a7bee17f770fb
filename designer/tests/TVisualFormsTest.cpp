// The visual-form client against a scripted designer: a thread of this process that plays the
// Java designer through its own end of the design link.
#include "DesignerRun.h"
#include "ScriptedDesigner.h"
#include "StoreFixture.h"

#include "designer/client/TVisualForms.h"
#include "designer/controller/TVForms.h"
#include "designer/templates/TCompileLines.h"
#include "editor/settings/TxInifile.h"
#include "platform/MessageBox.h"
#include "platform/testing/TestApplication.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <mutex>
#include <thread>

using design_testing::Answer;
using design_testing::Callback;
using design_testing::Received;
using design_testing::ScriptedDesigner;
using namespace std::chrono_literals;

namespace {

// What the client hands on, as text.
class RecordingCallbacks : public DesignCallbacks {
public:
    // Each callback adds one line, in order of arrival, so comparing the whole vector checks order
    // and count as well as content.
    std::vector<std::string> calls;

    void UpdateObjectList() override
    {
        // This callback has no arguments. The form, class and name are read from Vars->Visual at
        // the moment of the call, so the line shows what stood there when the client called.
        calls.push_back("list " + Vars->Visual.FormName + " " + Vars->Visual.ObjectClass + " " + Vars->Visual.ObjectName);
    }
    void ObjectCreated(const std::string& f, const std::string& o, const std::string& c, const std::string& n,
                       const std::string& l, const std::string& t, const std::string& w, const std::string& h) override
    {
        calls.push_back("created " + f + " " + o + " " + c + " " + n + " " + l + " " + t + " " + w + " " + h);
    }
    void ObjectDeleted(const std::string& f, const std::string& n) override { calls.push_back("deleted " + f + " " + n); }
    void ObjectMoved(const std::string& f, const std::string& n, const std::string& l, const std::string& t,
                     const std::string& w, const std::string& h) override
    {
        calls.push_back("moved " + f + " " + n + " " + l + " " + t + " " + w + " " + h);
    }
    void RemoveObjectCode(const std::string& f, const std::string& c, const std::string& n) override
    {
        calls.push_back("remove " + f + " " + c + " " + n);
    }
    void AddBeanProperty(const std::string& f, const std::string& i, const std::string& n, const std::string& t,
                         const std::string& p, const std::string& v) override
    {
        // The brackets make a blank at the start or end of the value visible in a failed
        // comparison.
        calls.push_back("property " + f + " " + i + " " + n + " " + t + " " + p + " [" + v + "]");
    }
    // The unnamed second argument is left out of the recorded text, so the expected lines for
    // methods, listeners and events hold the form and the object's name but no class.
    void AddBeanMethod(const std::string& f, const std::string&, const std::string& n, const std::string& m) override
    {
        calls.push_back("method " + f + " " + n + " " + m);
    }
    void AddBeanListener(const std::string& f, const std::string&, const std::string& n, const std::string& k) override
    {
        calls.push_back("listener " + f + " " + n + " " + k);
    }
    void AddBeanEvent(const std::string& f, const std::string&, const std::string& n, const std::string& k,
                      const std::string& e) override
    {
        calls.push_back("event " + f + " " + n + " " + k + " " + e);
    }
};

class BusyHost : public DesignerHost {
public:
    int changes = 0;
    bool busy = false;
    TGeneralOption options;
    void SetBusy(bool value) override
    {
        busy = value;
        // Counts the calls, not the transitions: setting the same value twice adds two.
        ++changes;
    }
    // Returns a copy of what options holds at the time of the call, so a test has to set the grid
    // before the command that sends it.
    TGeneralOption GeneralOptions() override { return options; }
};

// The settings object and a client on the process's design link.
class ClientTest : public ::testing::Test {
protected:
    ClientTest()
    {
        // The link environment is asked for before anything else here, and the application before
        // the client, because a client with a window needs a running Qt application.
        design_testing::linkEnvironment();
        testing_support::application();
        saved_ = Vars;
        // The global is switched before the client is made, so the client and the recording
        // callbacks both work on this fixture's own settings.
        Vars = &vars_;
        vars_.Dirs.TEMP_PATH = design_testing::linkEnvironment().tempDir();
        client_ = std::make_unique<TVisualForms>();
        client_->SetHost(&host_);
        client_->SetCallbacks(&callbacks_);
        // Gives the link this client's window. The messages posted in the tests below, WM_USER for
        // a waiting callback and WM_USER + 1 for an answer, go to the same window.
        VF_Initialize_DLL(client_->Window());
    }
    ~ClientTest() override
    {
        // The scripted designer is gone: nobody is left to answer the quit.
        VF_Initialize_DLL(0);
        // Destroyed while Vars still points to vars_; with the two lines swapped, the client's
        // quit would run on other settings. Tests that have already reset the client make this a
        // no-op.
        client_.reset();
        Vars = saved_;
    }

    // Lets the event loop hand over the callbacks that have come.
    void settle(std::chrono::milliseconds time = 300ms)
    {
        // Runs for the full time even when nothing more comes. That is what lets a test conclude
        // that a callback has not been handed on, and it makes each call cost its whole duration.
        const auto until = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < until) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(5ms);
        }
    }

    TVars vars_;
    TVars* saved_ = nullptr;
    BusyHost host_;
    RecordingCallbacks callbacks_;
    std::unique_ptr<TVisualForms> client_;
};

} // namespace

TEST_F(ClientTest, CommandsFillTheirSlots)
{
    // Without a script each command gets a default answer. As a local of the test body the
    // designer is destroyed before the fixture's destructor runs.
    ScriptedDesigner designer;
    host_.options.designGridEnabled = false;
    host_.options.designGridX = "5";
    host_.options.designGridY = "10";
    // Stands in for an empty form name: SelectObject("", ...) below arrives as command 7 with
    // "Current" in its first slot.
    vars_.Visual.FormName = "Current";

    client_->CreateObject("Form1", "Visualmain", "Form1");
    client_->CreateObject("Form1", "Button", "Button1");
    // A bean travels as command 2 like other objects, with "Bean" as its class and the serialised
    // type and path behind the name. The slot is split at blanks, so the blank in the path is sent
    // as %20.
    client_->CreateBean("Form1", "Bean1", "sun.demo.Jelly", "/opt/my beans");
    client_->NewObject("Label", "");
    client_->NewObject("Bean", "Bean sun.demo.Jelly /opt/my beans");
    // The new value has a slot of its own and is sent as it is, "O K" with its blank. The first
    // slot keeps two blanks between class and property, because the object's name goes in the
    // second slot.
    client_->SetProperty("Form1", "Button", "Button1", "Label", "O K");
    client_->SelectObject("", "Button", "Button1");
    client_->SelectObject("Form2", "Label", "Label1");
    client_->DeleteObject("Form1", "Button", "Button1");
    client_->SetLoading("Form1", true);
    client_->SetLoading("Form1", false);
    client_->SerializeBean("Form1", "Bean", "Bean1", "/out dir/Bean1.ser");
    client_->ShowForm();
    client_->Button1Click();

    const std::string data = platform::programPath("DATA");
    // Fourteen calls give sixteen commands: 9 with the grid and 10 with the data directory go
    // ahead of the creation of the Visualmain object. Slots a command doesn't fill keep their
    // former text, so "Label" and "Label1" from the second selection are still there in commands 8
    // to 5, and 13 and 5 repeat the first slot of 12 too.
    EXPECT_EQ(designer.received(), (std::vector<Received>{
                                       {9, "false 5 10", "", ""},
                                       {10, data, "", ""},
                                       {2, "Form1 Visualmain Form1", "", ""},
                                       {2, "Form1 Button Button1", "", ""},
                                       {2, "Form1 Bean Bean1 sun.demo.Jelly /opt/my%20beans", "", ""},
                                       {1, "Label", "Label", ""},
                                       {1, "Bean", "Bean sun.demo.Jelly /opt/my%20beans", ""},
                                       {3, "Form1 Button  Label", "Button1", "O K"},
                                       {7, "Current", "Button", "Button1"},
                                       {7, "Form2", "Label", "Label1"},
                                       {8, "Form1 Button Button1", "Label", "Label1"},
                                       {11, "Form1 true", "Label", "Label1"},
                                       {11, "Form1 false", "Label", "Label1"},
                                       {12, "Form1 Bean Bean1 /out%20dir/Bean1.ser", "Label", "Label1"},
                                       {13, "Form1 Bean Bean1 /out%20dir/Bean1.ser", "Label", "Label1"},
                                       {5, "Form1 Bean Bean1 /out%20dir/Bean1.ser", "Label", "Label1"},
                                   }));
    // Whatever the number of switches, the host must be left not busy once the last command has
    // returned.
    EXPECT_FALSE(host_.busy);
    EXPECT_FALSE(designer.overlapped());
}

TEST_F(ClientTest, CallbacksAreSplitDecodedAndHandedOn)
{
    ScriptedDesigner designer([](const Received& r) {
        // Command 5, sent by Button1Click, is the trigger for the whole batch; other commands get
        // a plain answer.
        if (r.code != 5)
            return Answer{};
        return Answer{.reply = 2,
                      .after = {{0, "Form1"},
                                {1, "Form1 Button Button1"},
                                {2, "Form1 Form1 Button Button7 8 16 75 25"},
                                {3, "Form1 Button1"},
                                {4, "Form1 Button1 1 2 3 4"},
                                {5, "Form1 Bean Bean1 java.lang.String text a%20b%25"},
                                {5, "Form1 Bean Bean1 java.lang.String text a "},
                                {5, "Form1 Bean Bean1"},
                                {6, "Form1 Bean Bean1 reset"},
                                {7, "Form1 Bean Bean1 mouseMotion"},
                                {8, "mouseMoved"},
                                {8, "mouseDragged"}}};
    });
    client_->Button1Click();
    // Button1Click ends with the answer; the callbacks sent after it need the event loop to be
    // delivered.
    settle();
    // Twelve callbacks give twelve calls. Callback 5 is told apart by its token count: six tokens
    // are a property, whose value is decoded from a%20b%25 to "a b%", while three or seven are a
    // removal. Callback 8 carries just an event name, and its form, object and listener come from
    // the callback 7 before it, whose mouseMotion is handed on as MouseMotion.
    EXPECT_EQ(callbacks_.calls, (std::vector<std::string>{
                                    "list Form1 Visualmain Form1",
                                    "list Form1 Button Button1",
                                    "created Form1 Form1 Button Button7 8 16 75 25",
                                    "deleted Form1 Button1",
                                    "moved Form1 Button1 1 2 3 4",
                                    "property Form1 Bean Bean1 java.lang.String text [a b%]",
                                    // A trailing blank makes a seventh token: a code removal.
                                    "remove Form1 Bean Bean1",
                                    "remove Form1 Bean Bean1",
                                    "method Form1 Bean1 reset",
                                    "listener Form1 Bean1 MouseMotion",
                                    "event Form1 Bean1 MouseMotion mouseMoved",
                                    "event Form1 Bean1 MouseMotion mouseDragged",
                                }));
}

TEST_F(ClientTest, UndefinedCallbacksChangeNothing)
{
    // The log lines checked below are written only while the window is shown.
    client_->show();
    ScriptedDesigner designer([](const Received& r) {
        if (r.code != 5)
            return Answer{};
        // Six callbacks that can't be used: an empty text, an event with no listener before it, a
        // creation with seven tokens instead of eight, a deletion without an object name, and two
        // unknown codes, 9 and 42.
        return Answer{.after = {{0, ""}, {8, "mouseMoved"}, {2, "Form1 Form1 Button Button7 8 16 75"}, {3, "Form1"},
                                {9, "Form1"}, {42, "x"}}};
    });
    // Filled beforehand so that the comparison after settle() would show any callback that
    // overwrote part of it before being rejected.
    vars_.Visual = TVisualdata{"Button1", "Button", "Form1"};
    // An announcement that finds the queue empty.
    platform::postMessage(client_->Window(), platform::WM_USER);
    client_->Button1Click();
    settle();
    EXPECT_TRUE(callbacks_.calls.empty());
    EXPECT_EQ(vars_.Visual, (TVisualdata{"Button1", "Button", "Form1"}));
    // Six, one for each bad callback, so the announcement with an empty queue adds no line of its
    // own.
    EXPECT_EQ(client_->EventMemo->toPlainText().count(QStringLiteral("Undefined callback.")), 6);
    EXPECT_TRUE(client_->EventMemo->toPlainText().contains(QStringLiteral("Action:  Sending command 5 to server...")));
    EXPECT_TRUE(client_->EventMemo->toPlainText().contains(QStringLiteral("Receive: 0")));

    // Hidden, the window logs nothing.
    client_->hide();
    // Cleared after hiding, so text found after the next command could only have been logged while
    // hidden.
    client_->EventMemo->clear();
    client_->Button1Click();
    EXPECT_TRUE(client_->EventMemo->toPlainText().isEmpty());
}

TEST_F(ClientTest, OnlyTheAnswerOfItsOwnCommandEndsAWait)
{
    // The reply is derived from the command, so ShowForm, which sends 13, must end with 13 * 10 =
    // 130. The 200 ms delay keeps the wait open long enough for the false answer at 50 ms.
    ScriptedDesigner designer([](const Received& r) { return Answer{.reply = r.code * 10, .delay = 200ms}; });
    client_->show();
    // An answer with another command's number is not this command's answer.
    QTimer::singleShot(50, client_.get(), [this] {
        // 77 is the reply and 123456 the number of the command it claims to answer. The client
        // compares that number with its own and goes on waiting.
        platform::postMessage(client_->Window(), platform::WM_USER + 1, 77, 123456);
    });
    client_->ShowForm();
    EXPECT_EQ(client_->Reply, 130);
    // A rejected answer isn't logged either, so it leaves no trace in Reply or in the window.
    EXPECT_FALSE(client_->EventMemo->toPlainText().contains(QStringLiteral("Receive: 77")));
}

TEST_F(ClientTest, ACommandArisingInAWaitIsSentAfterIt)
{
    // Only command 13 is slow: its 300 ms leave room for the timer at 100 ms to fire inside the
    // wait.
    ScriptedDesigner designer([](const Received& r) { return Answer{.reply = r.code, .delay = r.code == 13 ? 300ms : 0ms}; });
    // The user presses a palette button while the designer thinks.
    QTimer::singleShot(100, client_.get(), [this] { client_->NewObject("Button", ""); });
    client_->ShowForm();
    // There is no settle() before this check, so the held-back command 1 must already have been
    // sent by the time ShowForm returns.
    EXPECT_EQ(designer.codes(), (std::vector<int>{13, 1}));
    EXPECT_FALSE(designer.overlapped());
}

TEST_F(ClientTest, CallbacksInAWaitAreHandledAfterItOneByOne)
{
    // Two quick drops of the same proposed name, the second while the first is being handled:
    // the real controller names them Button1 and Button2.
    design_testing::StoreFixture store;
    TCompileLines compileLines([&] { return store.store(); });
    // The forms and the compile lines get a function that returns the store. The store is declared
    // first and so outlives them.
    TVForms forms([&] { return store.store(); }, &compileLines);
    forms.SetCommands(client_.get());
    // Replaces the recording callbacks, so a drop runs through the real controller, which in turn
    // sends its commands through the same client.
    client_->SetCallbacks(&forms);

    // The first drop comes while nothing waits; the second while the first one's rename is answered.
    std::atomic<int> renames = 0;
    ScriptedDesigner designer([&](const Received& r) {
        // Only the first rename brings the second drop with it; without the counter each rename
        // would cause another drop and the test would not come to rest.
        if (r.code == 3 && renames++ == 0)
            return Answer{.after = {{2, "Form1 Form1 Button Button1 8 40 75 25"}}, .delay = 50ms};
        return Answer{.delay = 100ms};
    });
    // Sent from the designer's side without a command, so it arrives while the client is idle.
    designer.callback(2, "Form1 Form1 Button Button1 8 8 75 25");
    // The four answers take about 350 ms (50 + 3 * 100); the rest is headroom for slow machines.
    settle(1500ms);
    EXPECT_EQ(store.store().ObjectList("Form1"), (std::vector<std::string>{"Button1", "Button2"}));
    // Top 40 belongs to the second drop (8 40 75 25), the first had 8. So the new name went to the
    // right object and both kept their own place.
    EXPECT_EQ(store.store().PropertyValue("Form1", "Button", "Button2", "Top", "int"), "40");
    // Each rename and selection was answered before the next callback was taken.
    EXPECT_EQ(designer.codes(), (std::vector<int>{3, 7, 3, 7}));
    // The second drop's rename addresses the component by the name it was proposed with, Button1,
    // and gives Button2 as the new value of Name.
    EXPECT_EQ(designer.received()[2], (Received{3, "Form1 Button  Name", "Button1", "Button2"}));
    EXPECT_FALSE(designer.overlapped());
    // The client outlives forms, which is a local of this test, so it must let go of the pointer
    // before the test body ends.
    client_->SetCallbacks(nullptr);
}

namespace {

// A kit whose java is the given shell script.
std::string kitWithJava(const testing_support::ScratchDir& dir, const std::string& script)
{
    dir.write("kit/bin/java", "#!/bin/sh\n" + script + "\n");
    // The file has to be executable to be started as a program; its first line hands it to the
    // shell. Callers use the returned directory as JAVAC_PATH, below which the client looks for
    // bin/java.
    std::filesystem::permissions(dir.file("kit/bin/java"), std::filesystem::perms::owner_all);
    return dir.file("kit");
}

} // namespace

TEST_F(ClientTest, ADesignerThatCannotStartIsReportedOnceAndCommandsReturnAtOnce)
{
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedMessageBoxPresenter presenter(boxes);
    testing_support::ScratchDir dir;
    // This directory is not created, so there is no program to start. The blank in its name must
    // come through whole in the message.
    vars_.Dirs.JAVAC_PATH = dir.file("no kit");
    client_->Start("/a/very/long/class/path:" + std::string(300, 'x'));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find(dir.file("no kit/bin/java") + "\r"), std::string::npos);
    // A failed start counts as an ended designer, which is what lets the commands below skip their
    // waits.
    EXPECT_TRUE(client_->DesignerEnded());

    const auto start = std::chrono::steady_clock::now();
    client_->CreateObject("Form1", "Visualmain", "Form1");
    client_->ShowForm();
    // Destroyed here rather than by the fixture so that the quit falls inside the measured second.
    // A quit that waited for an answer, or reported the failure again, would show in the next two
    // checks.
    client_.reset(); // quit
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_EQ(boxes.shown().size(), 1u);
}

// A client whose designer was never started, with none on the link, has nobody to wait for: a
// form opens at once, and nothing is reported.
TEST_F(ClientTest, WithoutADesignerCommandsReturnAtOnce)
{
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedMessageBoxPresenter presenter(boxes);
    design_testing::StoreFixture store;
    // The smallest stored form that makes OpenForm send commands: one form with one button and its
    // place.
    store.describe("[Visualforms]\nForm1.java=1\n[Form1.Visuals]\nButton1=1\n"
                   "[Form1.Button1]\nName=Button1\nOwner=Form1\nLeft=8\nTop=8\nWidth=64\nHeight=24\n");
    TVForms forms([&] { return store.store(); });
    forms.SetCommands(client_.get());
    const auto start = std::chrono::steady_clock::now();
    forms.OpenForm("Form1");
    client_->Button1Click();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    // Reply holds the marker for "no answer", so a caller can tell this from a real reply of 0.
    EXPECT_EQ(client_->Reply, TVisualForms::NoReply);
    // Never started is kept apart from ended: this state causes no report.
    EXPECT_FALSE(client_->DesignerEnded());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(ClientTest, ADesignerThatEndsIsReportedOnce)
{
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedMessageBoxPresenter presenter(boxes);
    testing_support::ScratchDir dir;
    // This java starts properly and then exits at once, unlike a missing one, so the end is found
    // out later than the start.
    vars_.Dirs.JAVAC_PATH = kitWithJava(dir, "exit 3");
    client_->Start("lib");
    client_->ShowForm();
    // By the time ShowForm returns the end has been noticed, and its wait is given up because no
    // answer can come.
    EXPECT_TRUE(client_->DesignerEnded());
    EXPECT_EQ(boxes.shown().size(), 1u);
    const auto start = std::chrono::steady_clock::now();
    // A second command after the end, and the quit below, return without a wait and without
    // another message.
    client_->ShowForm();
    client_.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST_F(ClientTest, QuitTimesOutAndEndsTheDesigner)
{
    testing_support::ScratchDir dir;
    // The "designer" records the arguments it was started with, then never answers.
    vars_.Dirs.JAVAC_PATH = kitWithJava(dir, "echo \"$PWD|$*\" > '" + dir.file("started") + "'; echo $$ > '"
                                                 + dir.file("pid") + "'; exec sleep 60");
    const std::string classPath = "/a:" + std::string(400, 'c');
    client_->Start(classPath);
    // Set after the start, and applied to the following command and to the quit, so that the test
    // doesn't sit through the normal waiting time.
    client_->SetReplyTimeout(300ms);
    client_->ShowForm();
    // A timeout alone doesn't count as an end: the process is still running and could answer the
    // next command.
    EXPECT_FALSE(client_->DesignerEnded());
    const auto start = std::chrono::steady_clock::now();
    client_.reset();
    // The quit waits its 300 ms and then ends the process; 2 s is far below the 60 s the process
    // would sleep on its own.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    // Started in the temporary directory with the whole class path.
    EXPECT_EQ(dir.read("started"), vars_.Dirs.TEMP_PATH + "|-Djava.library.path="
                                       + platform::withoutTrailingSeparator(platform::programDirectory())
                                       + " -classpath " + classPath + " VisualForm\n");
    // Its process was ended.
    EXPECT_NE(::kill(std::stoi(dir.read("pid")), 0), 0);
}
