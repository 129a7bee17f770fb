// The console window with real Java programs from the installed kit: one that prints 50 MB
// without pause leaves the workbench's memory within a bound and its event loop turning (a
// zero-interval timer ticks between the portions of output), and the console keeps the last
// lines below the line that says earlier ones were dropped; one that reads its standard input
// to the end finishes when Ctrl+D in the input line ends that input.
#include "workbench/Run/ConsoleWindow.h"

#include "editor/settings/KitLocator.h"
#include "notices/Notices.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/testing/ScratchDir.h"
#include "platform/testing/TestApplication.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <gtest/gtest.h>

namespace {

constexpr long long kFloodBytes = 50LL * 1024 * 1024;
// The bound for the workbench's resident memory while the flood runs, above where it started:
// the kept lines twice (session and window, 2,000,000 characters each at most) and the
// document's structures, far below the flood itself.
constexpr long long kMemoryBound = 64LL * 1024 * 1024;

const char* const kFlood = R"(
import java.io.*;
public class Flood {
    public static void main(String[] args) throws IOException {
        long total = Long.parseLong(args[0]);
        PrintStream out = new PrintStream(new BufferedOutputStream(new FileOutputStream(FileDescriptor.out), 1 << 16), false, "UTF-8");
        String pad = "x".repeat(88);
        long written = 0;
        long n = 0;
        while (written < total) {
            String line = (1000000000L + n++) + " " + pad;
            out.println(line);
            written += line.length() + 1;
        }
        out.println("last line " + n);
        out.flush();
    }
}
)";

const char* const kCount = R"(
import java.io.*;
public class Count {
    public static void main(String[] args) throws IOException {
        BufferedReader in = new BufferedReader(new InputStreamReader(System.in, "UTF-8"));
        int lines = 0;
        String last = null;
        for (String line; (line = in.readLine()) != null; last = line)
            ++lines;
        System.out.println("lines=" + lines + " last=" + last);
    }
}
)";

// A figure of /proc/self/status in bytes ("VmRSS", "VmHWM").
long long statusFigure(const std::string& name)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(name + ":"))
            return std::stoll(line.substr(name.size() + 1)) * 1024;
    return -1;
}

class ConsoleJavaTest : public ::testing::Test {
protected:
    ConsoleJavaTest()
    {
        testing_support::application();
        notices::update();
        kit = findJavaKit();
        for (const auto& [name, source] : {std::pair{"Flood.java", kFlood}, std::pair{"Count.java", kCount}})
            sources.push_back(classes.write(name, source));
        platform::ProcessStart javac;
        javac.program = platform::joinPath(kit, "bin", "javac");
        javac.arguments = {"-d", classes.path()};
        javac.arguments.insert(javac.arguments.end(), sources.begin(), sources.end());
        compiled = platform::Process::start(javac).waitFor(std::chrono::minutes(2)) == 0;
    }

    std::unique_ptr<run::ConsoleWindow> start(const std::string& mainClass, std::vector<std::string> arguments = {})
    {
        auto console = std::make_unique<run::ConsoleWindow>(mainClass, watch);
        platform::ProcessStart how;
        how.program = platform::joinPath(kit, "bin", "java");
        how.arguments = {"-classpath", classes.path(), mainClass};
        how.arguments.insert(how.arguments.end(), arguments.begin(), arguments.end());
        how.environment = {{"LC_ALL", "C.UTF-8"}};
        console->show();
        console->Session().Start(how);
        return console;
    }

    // Runs the event loop until the program's end is told.
    static void runUntilEnded(run::ConsoleSession& session)
    {
        QEventLoop loop;
        QObject::connect(&session, &run::ConsoleSession::Ended, &loop, &QEventLoop::quit);
        QTimer::singleShot(std::chrono::minutes(3), &loop, &QEventLoop::quit);
        if (session.Running())
            loop.exec();
    }

    testing_support::ScratchEnvironment environment;
    testing_support::ScratchDir classes;
    std::vector<std::string> sources;
    std::string kit;
    bool compiled = false;
    workbench::ProcessWatch watch;
};

} // namespace

TEST_F(ConsoleJavaTest, FiftyMegabytesKeepTheMemoryBoundAndTheEventLoopTurning)
{
    ASSERT_TRUE(compiled);
    const long long before = statusFigure("VmRSS");
    std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts anew

    std::unique_ptr<run::ConsoleWindow> console = start("Flood", {std::to_string(kFloodBytes)});
    run::ConsoleSession& session = console->Session();
    long long ticks = 0;
    long long arrived = 0;
    long long sinceTick = 0;
    long long mostBetweenTicks = 0;
    QObject::connect(&session, &run::ConsoleSession::OutputArrived, [&](const QString& text) {
        arrived += text.size();
        sinceTick += text.size();
    });
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        ++ticks;
        mostBetweenTicks = std::max(mostBetweenTicks, sinceTick);
        sinceTick = 0;
    });
    ticker.start(0);
    runUntilEnded(session);
    ticker.stop();

    const long long peak = statusFigure("VmHWM");
    ASSERT_EQ(session.ExitCode(), 0) << session.Text().right(500).toStdString();
    EXPECT_GE(arrived, kFloodBytes);
    EXPECT_LT(peak - before, kMemoryBound) << "before " << before << ", peak " << peak;
    std::cout << "resident before " << before / 1024 << " KiB, peak while 50 MB were shown " << peak / 1024
              << " KiB; " << ticks << " timer ticks, at most " << mostBetweenTicks << " characters between two\n";
    // The loop turned between the portions: never more than a few portions without a tick.
    EXPECT_LE(mostBetweenTicks, 4 * static_cast<long long>(run::ConsoleSession::PortionBytes));
    EXPECT_GE(ticks, kFloodBytes / (4 * static_cast<long long>(run::ConsoleSession::PortionBytes)));

    // The last lines are kept, below the line about the dropped ones.
    const QString dropped = QString::fromStdString(notices::messageText(notices::ER_M_CONSOLELINESDROPPED));
    EXPECT_TRUE(session.OutputDropped());
    EXPECT_EQ(session.Text().count('\n'), run::ScrollBack::KeptLines);
    const QString shown = console->Output->toPlainText();
    EXPECT_TRUE(shown.startsWith("[" + dropped + "]\n")) << shown.left(200).toStdString();
    EXPECT_EQ(console->Output->document()->blockCount(), 1 + run::ScrollBack::KeptLines + 1);
    const QString lastLine = session.Text().section('\n', -2, -2);
    EXPECT_TRUE(lastLine.startsWith("last line ")) << lastLine.toStdString();
    EXPECT_TRUE(shown.endsWith(lastLine + "\n[The program ended with exit code 0.]\n"));
    EXPECT_EQ(shown.count(dropped), 1);
}

TEST_F(ConsoleJavaTest, CtrlDEndsTheInputOfAProgramThatReadsToTheEnd)
{
    ASSERT_TRUE(compiled);
    std::unique_ptr<run::ConsoleWindow> console = start("Count");
    run::ConsoleSession& session = console->Session();
    console->Input->setText(QStringLiteral("Grüße"));
    QTest::keyClick(console->Input, Qt::Key_Return);
    console->Input->setText(QStringLiteral("two"));
    QTest::keyClick(console->Input, Qt::Key_D, Qt::ControlModifier);
    EXPECT_FALSE(console->Input->isEnabled());
    EXPECT_TRUE(console->Input->text().isEmpty());
    EXPECT_FALSE(session.SendLine(QStringLiteral("too late")));
    runUntilEnded(session);
    EXPECT_EQ(session.ExitCode(), 0);
    EXPECT_EQ(session.Text(), QStringLiteral("lines=2 last=two\n"));
    EXPECT_EQ(console->Output->toPlainText(),
              QStringLiteral("Grüße\ntwolines=2 last=two\n[The program ended with exit code 0.]\n"));
}
