// The debugger client: its dispatch of the server's events, the reply wait with commands and
// breakpoints issued inside it, the time-out question, the program closing during a wait, the
// server's start and end (with a scripted server on the real link, a stand-in interpreter, and
// the real server with a real program).
#include "DebuggerTestSupport.h"

#include "bridges/debuglink/DebugLinkBlock.h"
#include "bridges/debuglink/DebugLinkSession.h"
#include "editor/settings/KitLocator.h"
#include "editor/settings/TVars.h"
#include "notices/Notices.h"
#include "platform/FileIO.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/ProgramDirs.h"
#include "platform/testing/ScratchDir.h"
#include "platform/testing/TestApplication.h"
#include "workbench/Debugger/DebugArguments.h"
#include "workbench/Debugger/TJavaClient.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;
using namespace workbench;
using namespace workbench::testing;
using debuglink::DebugLinkSession;
using debuglink::NoReply;

namespace {

// The other end of the real link, played by a thread: each command is answered by react, whose
// result is the reply (NoReply: the server stays silent about it).
class ScriptedServer {
public:
    using React = std::function<int(DebugLinkSession&, int)>;

    explicit ScriptedServer(React react) : react_(std::move(react)), thread_([this] { serve(); }) {}
    ~ScriptedServer()
    {
        stop_ = true;
        thread_.join();
    }

    std::vector<int> commands() const
    {
        std::lock_guard lock(mutex_);
        return commands_;
    }

private:
    void serve()
    {
        DebugLinkSession link;
        link.attach();
        link.markServerStarted();
        while (!stop_) {
            const int command = link.retrieveCommand();
            if (command == 0) {
                std::this_thread::sleep_for(1ms);
                continue;
            }
            {
                std::lock_guard lock(mutex_);
                commands_.push_back(command);
            }
            const int reply = react_(link, command);
            if (reply != NoReply)
                link.sendMessage(reply);
            else
                while (!stop_ && link.retrieveCommand() == command)
                    std::this_thread::sleep_for(1ms);
        }
    }

    React react_;
    mutable std::mutex mutex_;
    std::vector<int> commands_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

std::string blockText(DebugLinkSession& link, int which)
{
    std::u16string text;
    for (int i = 0; char16_t c = link.charOfString(which, i); ++i)
        text += c;
    return std::string(text.begin(), text.end());
}

class JavaClientTest : public ::testing::Test {
protected:
    JavaClientTest() : scope(boxes)
    {
        testing_support::application();
        notices::update();
        client = std::make_unique<TJavaClient>(link, timers);
        client->SetEventSink(&sink);
    }

    std::vector<std::string> log() const
    {
        const QStringList lines = client->EventMemo->toPlainText().split('\n');
        std::vector<std::string> result;
        for (const QString& line : lines)
            if (!line.isEmpty())
                result.push_back(line.toStdString());
        return result;
    }

    // An interpreter that writes its arguments, directory and locale into a file, then waits (or
    // ends at once); started from kit/bin/java.
    std::string standInKit(bool endAtOnce)
    {
        const std::string kit = scratch.file("kit");
        const std::string script = "#!/bin/sh\n{ printf '%s\\n' \"$@\"; pwd; echo \"$LC_ALL\"; echo \"$MERIDOLE_WORKBENCH_PID\"; } > '" +
                                   scratch.file("started.txt") + "'\n" +
                                   (endAtOnce ? "exit 1\n" : "sleep 30 &\nexec sleep 30\n");
        const std::string java = scratch.write("kit/bin/java", script);
        std::filesystem::permissions(java, std::filesystem::perms::owner_all);
        return kit;
    }
    void useKit(const std::string& kit, const std::string& classPath = "/c p")
    {
        client->SetServerStart([=, this] {
            return ServerStart{kit, classPath, "/program/", environment.tempDir()};
        });
    }

    testing_support::ScratchEnvironment environment;
    testing_support::ScratchDir scratch;
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedMessageBoxPresenter scope;
    ManualTimers timers;
    DebugLinkSession link;
    RecordingSink sink;
    std::unique_ptr<TJavaClient> client;
};

} // namespace

TEST_F(JavaClientTest, EveryEventCodeReachesItsOperationInOrder)
{
    ScriptedServer server([](DebugLinkSession& link, int command) {
        if (command == 200)
            for (int code = 1; code <= 21; ++code)
                link.setCallback("text " + std::to_string(code), code);
        return 0;
    });
    client->SetComVar(200);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{
                              "Out text 1", "BreakPointEvent text 2", "ExceptionEvent text 3",
                              "ThreadDeathEvent text 4", "QuitEvent text 5", "ResetTree", "AddClass text 7",
                              "AddBreakpoint text 8", "AddThreadgroup text 9", "AddClassMethod text 10",
                              "AddClassField text 11", "AddThreadGroupThread text 12", "AddThreadGroupField text 13",
                              "AddThreadStackVar text 14", "AddThreadLocalvar text 15", "AddCurrentThread text 16",
                              "AddSourcePath text 17", "AddTotalMemory text 18", "AddFreeMemory text 19",
                              "AddExceptionCatch text 20"}));
    EXPECT_EQ(log(), (std::vector<std::string>{"Action:  Sending command 200 to server...",
                                               "Action:  Waiting for reply...", "Undefined callback.",
                                               "Receive: 0"}));
    EXPECT_TRUE(client->Ready);
    EXPECT_FALSE(client->TimeOut->active());
}

// While 109 awaits its reply, 111 is dropped without a trace; a breakpoint set meanwhile goes
// out once the reply has come, with its own name and line in the block.
TEST_F(JavaClientTest, CommandDuringAWaitIsDroppedButABreakpointWaitsItsTurn)
{
    std::string breakpoint;
    ScriptedServer server([&](DebugLinkSession& link, int command) {
        if (command == 109) {
            link.setCallback("printed", 1);
            std::this_thread::sleep_for(100ms);
            return 0;
        }
        if (command == 103)
            breakpoint = blockText(link, 3) + ":" + std::to_string(link.breakPointLine());
        return command == 103 ? 0 : -1;
    });
    sink.onOut = [&](const std::string&) {
        client->Debugger_Continue();
        client->Debugger_SetBreakPoint(12, "/src/Hello.java");
    };
    client->Debugger_Step();
    EXPECT_EQ(server.commands(), (std::vector<int>{109, 103}));
    EXPECT_EQ(breakpoint, "Hello:12");
    EXPECT_EQ(log(), (std::vector<std::string>{
                         "Action:  Sending command 109 to server...", "Action:  Waiting for reply...", "Receive: 0",
                         "Action:  Sending command 103 to server...", "Action:  Waiting for reply...", "Receive: 0"}));
}

// A server that never answers: after the time-out Yes restarts it (its command 1 is dropped, as
// the wait is still on), and the wait ends with the time-out line.
TEST_F(JavaClientTest, TimeOutYesRestartsTheServer)
{
    ScriptedServer server([](DebugLinkSession&, int command) { return command == 1 ? 0 : NoReply; });
    useKit(standInKit(false));
    boxes.script({platform::IDYES});
    QTimer::singleShot(0, [&] {
        pumpUntil([&] { return !server.commands().empty(); });
        EXPECT_TRUE(timers.fire(TJavaClient::TimeOutInterval));
    });
    client->SetComVar(4);

    EXPECT_EQ(log(), (std::vector<std::string>{"Action:  Sending command 4 to server...",
                                               "Action:  Waiting for reply...", "Terminating Java-server...",
                                               "Action:  Starting QNServer.class",
                                               "ERROR:   Time out error. No reply."}));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, notices::messageText(notices::ER_M_RESARTSERVER));
    EXPECT_EQ(boxes.shown()[0].caption, notices::titleText(notices::ER_T_TIMEOUT));
    EXPECT_EQ(boxes.shown()[0].style, platform::MB_YESNO);
    EXPECT_EQ(server.commands(), std::vector<int>{4});
    EXPECT_FALSE(client->TimeOut->active());
    EXPECT_TRUE(client->Ready);

    // The server runs as the interpreter with the class path and the program directory, in the
    // temporary directory, with a UTF-8 locale, leading a process group of its own.
    ASSERT_TRUE(pumpUntil([&] { return platform::fileExists(scratch.file("started.txt")); }));
    // ... naming this process, whose end ends the server.
    const std::string pid = std::to_string(::getpid());
    ASSERT_TRUE(pumpUntil([&] { return scratch.read("started.txt").find("\n" + pid + "\n") != std::string::npos; }));
    EXPECT_EQ(scratch.read("started.txt"), "-classpath\n/c p\n-Djava.library.path=/program\nQNSERVER\n" +
                                               environment.tempDir() + "\nC.UTF-8\n" + pid + "\n");
    const pid_t group = client->ServerProcess().id();
    EXPECT_EQ(::getpgid(group), group);

    // A restart ends the whole group: the server and what it started.
    client->Restart();
    EXPECT_TRUE(pumpUntil([&] { return !groupAlive(group); }, 5s));
    EXPECT_EQ(server.commands(), (std::vector<int>{4, 1}));
    // The stand-in ignores the quit: the exit timer ends it.
    const pid_t second = client->ServerProcess().id();
    QTimer::singleShot(0, [&] { timers.fire(TJavaClient::ExitInterval); });
    client->Shutdown();
    EXPECT_TRUE(pumpUntil([&] { return !groupAlive(second); }, 5s));
}

// No ends the wait like Yes, without a restart; the debugger is disabled, and a later time-out
// ends its wait without asking.
TEST_F(JavaClientTest, TimeOutNoDisablesTheDebuggerAndEndsTheWait)
{
    ScriptedServer server([](DebugLinkSession&, int) { return NoReply; });
    boxes.script({platform::IDNO, platform::IDOK});
    QTimer::singleShot(0, [&] { timers.fire(TJavaClient::TimeOutInterval); });
    client->SetComVar(4);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].text, "Debugger disabled.");
    EXPECT_EQ(boxes.shown()[1].caption, "Warning...");
    EXPECT_FALSE(client->DebuggerEnabled);
    EXPECT_TRUE(client->Ready);
    const auto lines = log();
    EXPECT_EQ(lines.back(), "ERROR:   Time out error. No reply.");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Terminating Java-server..."), 0);

    QTimer::singleShot(0, [&] { timers.fire(TJavaClient::TimeOutInterval); });
    client->SetComVar(1);
    EXPECT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(log().back(), "ERROR:   Time out error. No reply.");
}

// Closing the program ends a wait; what waited for the reply does not run any more.
TEST_F(JavaClientTest, ClosingTheProgramEndsTheWait)
{
    ScriptedServer server([](DebugLinkSession&, int) { return NoReply; });
    bool ran = false;
    bool waitEnded = false;
    // The program's message loop runs, as when the user closes the main window during a wait.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            client->WhenReady([&] { ran = true; });
            QCoreApplication::quit();
        });
        client->SetComVar(4);
        waitEnded = true;
    });
    QCoreApplication::exec();
    EXPECT_TRUE(waitEnded);
    EXPECT_EQ(log().back(), "ERROR:   No reply: the program ends.");
    EXPECT_FALSE(ran);
    EXPECT_TRUE(boxes.shown().empty());
}

// A server that cannot be started, or ends before it reports that it runs, brings up
// ER_M_SETUPJDK with the interpreter's path in front.
TEST_F(JavaClientTest, ServerThatNeverRunsBringsUpSetupJdk)
{
    const std::string noKit = scratch.file("nokit");
    useKit(noKit);
    client->Start();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, noKit + "/bin/java\n" + notices::messageText(notices::ER_M_SETUPJDK));
    EXPECT_EQ(boxes.shown()[0].caption, notices::titleText(notices::ER_T_ERROR));

    const std::string kit = standInKit(true);
    useKit(kit);
    client->Start();
    EXPECT_TRUE(pumpUntil([&] {
        timers.fire(TJavaClient::StartWatchInterval);
        return boxes.shown().size() == 2;
    }));
    EXPECT_EQ(boxes.shown().back().text, kit + "/bin/java\n" + notices::messageText(notices::ER_M_SETUPJDK));
    EXPECT_FALSE(timers.timer(TJavaClient::StartWatchInterval).active());
}

// A server whose class path would hold a folder that another user can write is not started:
// the box says why, and no interpreter runs.
TEST_F(JavaClientTest, AServerWithARefusedClassPathIsNotStarted)
{
    const std::string kit = standInKit(false);
    client->SetServerStart([=, this] {
        return ServerStart{kit, "", "/program/", environment.tempDir(), {}, "other users may write into /lib"};
    });
    client->Start();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "other users may write into /lib");
    EXPECT_EQ(boxes.shown()[0].caption, notices::titleText(notices::ER_T_ERROR));
    EXPECT_FALSE(client->ServerProcess().started());
    EXPECT_FALSE(timers.timer(TJavaClient::StartWatchInterval).active());
    EXPECT_FALSE(platform::fileExists(scratch.file("started.txt")));
}

// The real server: started, asked, given a program, then shut down with its program.
TEST_F(JavaClientTest, RealServerEndsWithItsProgramAtShutdown)
{
    QtClientTimers realTimers;
    client.reset();
    client = std::make_unique<TJavaClient>(link, realTimers);
    client->SetEventSink(&sink);
    client->SetServerStart([this] {
        return ServerStart{findJavaKit(), platform::programPath("lib"), platform::programDirectory(),
                           environment.tempDir()};
    });
    client->Start();
    ASSERT_TRUE(pumpUntil([&] { return link.serverStarted() == 1; }));
    client->SetComVar(1);
    EXPECT_EQ(log().back(), "Receive: 0");

    client->SetDebugArgs({"-classpath", platform::programPath("tests/qnserver-fixtures")}, 1, "Sleeper");
    client->Debugger_Init();
    client->Debugger_Prepare();
    client->Debugger_Run();
    EXPECT_EQ(log().back(), "Receive: 0");
    ASSERT_TRUE(pumpUntil([&] { return std::count(sink.calls.begin(), sink.calls.end(), "Out sleeping") == 1; }));

    const pid_t group = client->ServerProcess().id();
    const auto before = std::chrono::steady_clock::now();
    client->Shutdown();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 3500ms);
    EXPECT_FALSE(groupAlive(group));
}

TEST(DebugArguments, QuotedOnlyWhereNeededAndLongTextsTravelInAFile)
{
    const std::pair<const char*, const char*> cases[] = {
        {"-classpath", "-classpath"},
        {"/a/b:/c.jar", "/a/b:/c.jar"},
        {"/with blank", "\"/with blank\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\x", "\"C:\\\\x\""},
        {"", "\"\""},
        {"Übung", "\"Übung\""},
    };
    for (const auto& [argument, quoted] : cases)
        EXPECT_EQ(quoteArgument(argument), quoted) << argument;
    EXPECT_EQ(argumentText({"-classpath", "/a b:/c"}), "-classpath \"/a b:/c\"");

    testing_support::ScratchDir dir;
    EXPECT_EQ(interpreterArgumentsField({"-classpath", "/short"}, dir.path()), "-classpath /short");
    EXPECT_FALSE(platform::fileExists(dir.file("debug.args")));
    const std::string longPath = "/x y/" + std::string(300, 'z');
    EXPECT_EQ(interpreterArgumentsField({"-classpath", longPath}, dir.path()), "@" + quoteArgument(dir.file("debug.args")));
    EXPECT_EQ(dir.read("debug.args"), "-classpath \"" + longPath + "\"\n");
    EXPECT_EQ(std::filesystem::status(dir.file("debug.args")).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}
