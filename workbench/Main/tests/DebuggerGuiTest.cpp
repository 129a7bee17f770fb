// The whole program offscreen, debugging one source file with the real server and a real program:
// F4 on a line, F9 (compiling it with javac) to it, F8, F7 into a method, F6 out of it, the watch
// tree, F9 to the end, Ctrl+F2, and no process left once the program has closed; and a workbench
// killed outright leaves no server behind.
#include "DebuggerGuiFixture.h"

#include "editor/pages/TEditor.h"
#include "editor/pages/TTabform.h"
#include "platform/Process.h"
#include "platform/ProgramDirs.h"

#include <QPlainTextEdit>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace std::chrono_literals;
using namespace workbench;
using namespace workbench::testing;

namespace {

const char* const kSource = R"(public class Hello {
    static int count = 3;

    public static void main(String[] args) {
        int x = 1;
        x = twice(x);
        x = x + count;
        System.out.println("x = " + x);
    }

    static int twice(int value) {
        int result = value * 2;
        return result;
    }
}
)";

// The children of a process that run the debugger server.
std::vector<pid_t> serversStartedBy(pid_t parent)
{
    std::vector<pid_t> servers;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream fields(line.substr(close + 2));
        char state = 0;
        pid_t ppid = 0;
        fields >> state >> ppid;
        std::ifstream commandLine(entry.path() / "cmdline");
        const std::string command((std::istreambuf_iterator<char>(commandLine)), std::istreambuf_iterator<char>());
        if (ppid == parent && command.find("QNSERVER") != std::string::npos)
            servers.push_back(std::stoi(name));
    }
    return servers;
}

} // namespace

TEST_F(DebuggerGuiTest, DebugASingleFileFromTheMenus)
{
    const std::string source = project.write("Hello.java", kSource);
    runScenario(source, [&](TMainForm& form, ProgramCommands& commands) {
        DebugRunControl& control = commands.Debugger()->RunControl();
        TWatch& watch = *commands.Watch();
        TEditor* page = commands.Tabform()->ActiveEditor;
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->Filename, source);
        auto menu = [&](const char* item) { form.item(item)->trigger(); };
        auto currentLine = [&] { return page->xEditor->SpecialMark() + 1; };

        // F4 on line 5, F9: the program stops there.
        page->xEditor->SetCursorYPos(4);
        menu("Togglebreakpoint1");
        menu("Run1");
        ASSERT_TRUE(pumpUntil([&] { return control.RunState() == 2; }));
        EXPECT_EQ(currentLine(), 5);
        EXPECT_TRUE(watch.isVisible());

        // F8 one line on, F7 into twice, F6 back out to the line of the call.
        menu("GesamteAnweisung1");
        EXPECT_TRUE(pumpUntil([&] { return currentLine() == 6; }));
        menu("EinzelneAnweisung2");
        EXPECT_TRUE(pumpUntil([&] { return currentLine() == 12; }));
        menu("Anweisungberspringen1");
        EXPECT_TRUE(pumpUntil([&] { return currentLine() == 6; }));
        EXPECT_EQ(control.RunState(), 2);

        // The tree: the current thread with its locals, a class with its static field.
        QTreeWidgetItem* current = nullptr;
        EXPECT_TRUE(pumpUntil([&] {
            current = watch.WatchTree->findItems("Current thread: main", Qt::MatchExactly).value(0);
            return current && contains(childrenOf(childNamed(current, "Local-variables")), "x = 1");
        }));
        EXPECT_TRUE(contains(childrenOf(childNamed(current, "Stack-variables")), "Hello.main(Hello.java:6)"));
        watch.ClassesNode->setExpanded(true);
        QTreeWidgetItem* hello = nullptr;
        ASSERT_TRUE(pumpUntil([&] { return (hello = childNamed(watch.ClassesNode, "Hello: Hello.java")); }));
        hello->setExpanded(true);
        EXPECT_TRUE(pumpUntil([&] { return contains(childrenOf(hello->child(1)), "count = 3"); }));
        EXPECT_TRUE(contains(childrenOf(hello->child(0)), "public static void main(java.lang.String[])"));

        // F9 runs to the end.
        menu("Run1");
        EXPECT_TRUE(pumpUntil([&] { return watch.CallbackMemo->toPlainText().contains("Quit: exit 0"); }));
        EXPECT_TRUE(watch.PrintMemo->toPlainText().contains("x = 5"));
        EXPECT_EQ(page->xEditor->SpecialMark(), -1);
        EXPECT_EQ(control.RunState(), 1);
        menu("Zurcksetzen2");
        EXPECT_EQ(control.RunState(), 0);
    });
}

// A workbench killed outright leaves no debugger server behind (nor, with it, a program).
TEST_F(DebuggerGuiTest, KilledWorkbenchLeavesNoServer)
{
    const std::string source = project.write("Hello.java", kSource);
    platform::ProcessStart how;
    how.program = platform::programPath("meridole");
    how.arguments = {source};
    how.standardOutput = project.file("workbench-output.txt");
    how.standardError = project.file("workbench-errors.txt");
    platform::Process workbench = platform::Process::start(how);
    std::vector<pid_t> servers;
    for (int i = 0; i < 3000 && servers.empty(); ++i) {
        std::this_thread::sleep_for(10ms);
        servers = serversStartedBy(workbench.id());
    }
    ASSERT_EQ(servers.size(), 1u);
    ASSERT_EQ(::kill(workbench.id(), SIGKILL), 0);
    workbench.wait();
    for (int i = 0; i < 500 && groupAlive(servers[0]); ++i)
        std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(groupAlive(servers[0]));
}
