// The run commands of an offscreen workbench with the real javac, Viewer.bat and JVMs, on a
// display of their own: View shows an applet in the applet viewer, which ends with its frame;
// Start runs an application whose console shows what it writes and takes what is typed; Run in
// browser hands the page to the browser program of the settings.
#include "RunFixture.h"

#include "java/appletviewer/testing/X11Windows.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <cerrno>
#include <csignal>

using namespace run_testing;
using workbench::testing::processEventsUntil;

namespace {

// Each test here compiles with the kit and starts real processes, so the helpers wait by
// processing events until a condition holds and return false when it does not come about. Results
// are read from marker and record files or from the console's session.
class RunXvfbTest : public compile_testing::CompileFixture {
protected:
    // With no project open, each page is run for itself: an applet source gets the page
    // VIVERER.html in the output folder instead of a project's HTML page.
    RunXvfbTest()
    {
        Vars->Project.Open = false;
        Vars->Project.FullyOpened = true;
    }
    // Consoles that a test leaves open are deleted here, while the base fixture's members still
    // exist; road() reaches the consoles through commands, which the base destroys later.
    ~RunXvfbTest() override
    {
        for (run::ConsoleWindow* console : road().Consoles())
            delete console;
    }

    run::RunRoad& road() { return commands.Run().Road(); }
    // Ended means that the watch no longer lists the process. A pid that was never watched passes
    // at once, so take it from the road while the viewer is still up.
    bool ended(pid_t pid)
    {
        return processEventsUntil([&] { return !commands.Run().Watch().watches(pid); });
    }
    // The whole file is read again at each check, so the text may span several lines written at
    // different times. It matches anywhere, including lines left by an earlier viewer in the same
    // test.
    bool markerHolds(const std::string& text)
    {
        return processEventsUntil([&] { return files.read("marker.txt").find(text) != std::string::npos; });
    }
};

} // namespace

TEST_F(RunXvfbTest, ViewShowsTheAppletUntilItsFrameCloses)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    // The path is compiled into the applet's source as a string literal. Both viewers of this test
    // append to the same file.
    const std::string marker = files.file("marker.txt");
    // Each life-cycle method appends one line and closes the file, so a line can be read as soon
    // as mark returns. Only the first paint is marked, because AWT may ask for more repaints and
    // the exact comparison below would then depend on their number.
    open(files.write("applet src/Marked.java",
                     "import java.applet.Applet;\n"
                     "import java.awt.Graphics;\n"
                     "import java.io.FileWriter;\n"
                     "import java.io.IOException;\n"
                     "public class Marked extends Applet {\n"
                     "    private boolean painted;\n"
                     "    private void mark(String line) {\n"
                     "        try (FileWriter out = new FileWriter(\"" + marker + "\", true)) { out.write(line + \"\\n\"); }\n"
                     "        catch (IOException e) { throw new RuntimeException(e); }\n"
                     "    }\n"
                     "    public void init() { mark(\"init\"); }\n"
                     "    public void start() { mark(\"start\"); }\n"
                     "    public void paint(Graphics g) {\n"
                     "        g.drawString(\"Marked\", 10, 20);\n"
                     "        if (!painted) { painted = true; mark(\"paint \" + getWidth() + \"x\" + getHeight()); }\n"
                     "    }\n"
                     "    public void stop() { mark(\"stop\"); }\n"
                     "    public void destroy() { mark(\"destroy\"); }\n"
                     "}\n"));
    run("Anzeigen1");
    ASSERT_TRUE(boxes.shown().empty()) << boxes.shown().front().text;
    // 300x150 is the applet size written into VIVERER.html. Waiting for the paint line also means
    // that init and start have already left theirs.
    ASSERT_TRUE(markerHolds("paint 300x150"));
    EXPECT_TRUE(fs::exists(temp("Viewer.bat")));
    // The id is taken before the window is closed, while the viewer still runs.
    const pid_t viewer = road().ViewerProcess();
    ASSERT_TRUE(x11testing::waitForWindow("Marked"));
    ASSERT_TRUE(x11testing::closeWindow("Marked"));
    EXPECT_TRUE(ended(viewer));
    // Read only after the viewer has ended, since stop and destroy are marked while the frame
    // closes.
    EXPECT_EQ(files.read("marker.txt"), "init\nstart\npaint 300x150\nstop\ndestroy\n");
    // The next viewer's window has the same title, so the first one must be gone before the test
    // waits for Marked again.
    EXPECT_TRUE(x11testing::waitUntilGone("Marked"));

    // The viewer started directly on the same page shows the applet and ends with 0.
    platform::ProcessStart how;
    how.program = platform::joinPath(Vars->Dirs.JAVAC_PATH, "bin", "java");
    // The class path comes from the same function as the road's, and the page is the VIVERER.html
    // that View has just written. Starting java without Viewer.bat in between lets the test see
    // the exit code of the viewer itself.
    how.arguments = {"-classpath", build::GetClasspath(Vars->Dirs, Init::GetCompilerOptions(), platform::programDirectory()),
                     std::string(applethost::MainClass), applethost::PageUrl(output("VIVERER.html"))};
    how.environment = {applethost::JvmLocale};
    platform::Process direct = platform::Process::start(how);
    // The file still holds the first viewer's lines. The text begins with that viewer's destroy
    // and runs on into a new init, so the old lines alone cannot match.
    ASSERT_TRUE(markerHolds("destroy\ninit\nstart\npaint"));
    ASSERT_TRUE(x11testing::waitForWindow("Marked"));
    ASSERT_TRUE(x11testing::closeWindow("Marked"));
    EXPECT_EQ(direct.waitFor(std::chrono::seconds(30)), applethost::Closed);
}

// The class output directory's name holds a blank, a quote, a semicolon and $(x): the program
// gets the class path whole and no arguments, and a line typed into its console comes back.
TEST_F(RunXvfbTest, StartRunsTheApplicationInItsConsole)
{
    // Unquoted, a shell would split this name at the blank, end the command at the semicolon and
    // try to run x for $(x). The whole class path and arguments=0 below show that none of this
    // happens.
    Vars->Dirs.OUT_PATH = files.file("out dir 'q' ;$(x)");
    // After its first two lines the program blocks in readLine, so it stays alive until the test
    // types something or closes its console. The last line goes to System.err to show that both
    // streams reach the console.
    TEditor* page = open(files.write("Echo.java",
                     "import java.io.BufferedReader;\n"
                     "import java.io.InputStreamReader;\n"
                     "public class Echo {\n"
                     "    public static void main(String[] args) throws Exception {\n"
                     "        System.out.println(\"class path=\" + System.getProperty(\"java.class.path\"));\n"
                     "        System.out.println(\"arguments=\" + args.length);\n"
                     "        BufferedReader in = new BufferedReader(new InputStreamReader(System.in));\n"
                     "        System.out.println(\"echo: \" + in.readLine());\n"
                     "        System.err.println(\"done\");\n"
                     "    }\n"
                     "}\n"));
    // Shift+F9, from the pages window.
    mainForm->show();
    // Qt delivers a window's shortcut only while that window is active, so the key is sent after
    // the wait for activation.
    tabform->show();
    tabform->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tabform));
    QTest::keyClick(page->EditorView, Qt::Key_F9, Qt::ShiftModifier);
    ASSERT_TRUE(boxes.shown().empty()) << boxes.shown().front().text;
    ASSERT_EQ(road().Consoles().size(), 1u);
    run::ConsoleWindow& console = *road().Consoles().front();
    EXPECT_EQ(console.windowTitle(), "Echo");
    EXPECT_EQ(console.geometry().topLeft(), QPoint(10, 150));
    // This is the last line before the program waits for input, so the text compared below is
    // complete up to that point.
    ASSERT_TRUE(processEventsUntil([&] { return console.Session().Text().contains("arguments="); }))
        << console.Session().Text().toStdString();
    const std::string classPath = build::GetClasspath(Vars->Dirs, Init::GetCompilerOptions(), platform::programDirectory());
    EXPECT_EQ(console.Session().Text().toStdString(), "class path=" + classPath + "\narguments=0\n");

    // The letters outside ASCII check the encoding in both directions, into the program's input
    // and back from its output.
    console.Input->setText(QStringLiteral("Grüße, world"));
    QTest::keyClick(console.Input, Qt::Key_Return);
    ASSERT_TRUE(processEventsUntil([&] { return !console.Session().Running(); }));
    EXPECT_EQ(console.Session().ExitCode(), 0);
    EXPECT_TRUE(console.Session().Text().endsWith(QStringLiteral("echo: Grüße, world\ndone\n")));
    // The closing line in brackets appears only in the window; the session's text ends with what
    // the program wrote.
    EXPECT_TRUE(console.Output->toPlainText().endsWith(QStringLiteral("[The program ended with exit code 0.]\n")));
    EXPECT_EQ(road().ProcessInfo(), console.Session().Id());

    // Closing a console ends the program that still runs in it.
    run("Start5");
    // The first console still counts, although its program has ended; only closing a window
    // removes it.
    ASSERT_EQ(road().Consoles().size(), 2u);
    // The id is read now because the session goes away with its console.
    const pid_t second = road().Consoles().back()->Session().Id();
    road().Consoles().back()->close();
    // The closed console is deleted by a deferred event, which is delivered here without returning
    // to an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(road().Consoles().size(), 1u);
    // Signal 0 only asks whether the process exists. One that has ended but was not yet waited for
    // would still be found, so ESRCH means that it was ended and collected.
    EXPECT_TRUE(::kill(second, 0) != 0 && errno == ESRCH);
}

TEST_F(RunXvfbTest, RunInBrowserHandsThePageToTheBrowser)
{
    const std::string record = files.file("browser.record");
    // The program's name holds a blank, so it also has to be passed on as one word.
    Vars->Dirs.NETSCAPE_PATH = writeRecordingBrowser(files, "browser program", record);
    open(files.write("Shown.java", "public class Shown extends java.applet.Applet {}\n"));
    run("Start4");
    // The browser is a process of its own and may write its record after the command has returned.
    ASSERT_TRUE(processEventsUntil([&] { return fs::exists(record); }));
    // The source has no HTML page, so the browser receives the generated VIVERER.html, as the one
    // line of its record.
    EXPECT_EQ(files.read("browser.record"), output("VIVERER.html") + "\n");
    EXPECT_NE(files.read("OUTPUT/VIVERER.html").find("<APPLET code=Shown.class width=300 height=150>"), std::string::npos);
    EXPECT_TRUE(boxes.shown().empty());
}
