// The applet viewer on a display of its own (Xvfb): an applet shown from a page in a directory
// whose name holds blanks and shell characters, with its parameters, code base, life steps and
// frame, drawing into a double buffer it makes in init; closing the frame the way a window
// manager does ends it with 0. Under a window manager, minimising the frame stops the applet and
// restoring it starts the applet again. A page without an applet, a missing class and a class
// that is no applet each show their reason in a window and end with a code of their own once it
// is closed. Closing the frame ends the viewer within a bound whatever life step the applet keeps
// (a start that loops until stop, one that never returns, a stop or an init that hangs, an init
// still running at the close), and minimising the frame stops a start that loops until stop.
#include "java/appletviewer/AppletHost.h"
#include "java/appletviewer/testing/X11Windows.h"

#include "platform/FileIO.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/ProgramDirs.h"
#include "platform/testing/ScratchDir.h"

#include <QImage>

#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

platform::Process startViewer(const std::string& pageArgument, const std::string& errors)
{
    platform::ProcessStart how;
    how.program = JAVA_PROGRAM;
    how.arguments = {"-classpath", platform::programPath("lib"), std::string(applethost::MainClass), pageArgument};
    how.environment = {applethost::JvmLocale};
    how.standardError = errors;
    return platform::Process::start(how);
}

// The marker applet's page, 220 x 120, with its class below it in "classes" and the marker file
// beside it; in a directory whose name holds blanks and shell characters.
struct MarkerPage {
    explicit MarkerPage(testing_support::ScratchDir& scratch)
        : dir(scratch.file("page dir 'q' ;$(x)")), marker(platform::joinPath(dir, "marker.txt")),
          page(platform::joinPath(dir, "page.html"))
    {
        fs::create_directories(dir + "/classes");
        fs::copy_file(FIXTURE_CLASSES "/MarkerApplet.class", dir + "/classes/MarkerApplet.class");
        platform::writeFileAtomically(page, "<html><body><!-- <applet code=Wrong.class> -->\n"
                                            "<Applet CODE = \"MarkerApplet.class\" codebase=classes WIDTH=220 height='120'>\n"
                                            "<param name=Marker value=\"" + marker + "\">\n"
                                            "<PARAM NAME=\"greeting\" VALUE='hi &amp; bye'>\n"
                                            "</APPLET></body></html>\n");
    }
    // What init writes first: the parameters, code base and page as the applet sees them.
    std::string initLine() const
    {
        const std::string pageUrl = applethost::PageUrl(page);
        const std::string codeBase = applethost::PageUrl(dir + "/classes/");
        return "init greeting=hi & bye width=220 code base=" + codeBase.substr(0, 5) + codeBase.substr(7) +
               " page=" + pageUrl.substr(0, 5) + pageUrl.substr(7) + "\n";
    }

    std::string dir;
    std::string marker;
    std::string page;
};

// In init the applet stands in its frame at the page's size: its double buffer and its Graphics
// are there.
const char* const kDisplayableInInit = "init size=220x120 buffer=220x120 graphics=true\n";

// The steps the marker file holds, but for its first paint, which comes from the event thread
// whenever the shown frame is first drawn (also before start): that one is checked by itself.
std::string lifeSteps(const std::string& marker)
{
    std::string steps = platform::readFileBytes(marker).value_or("");
    const std::string paint = "paint 220x120\n";
    const std::size_t at = steps.find(paint);
    EXPECT_NE(at, std::string::npos) << steps;
    if (at != std::string::npos)
        steps.erase(at, paint.size());
    return steps;
}

// True once the screen shows the applet's buffer, blue but for a few letters, at least nine
// tenths of it (drawing reaches the X server a little after paint has run).
bool showsTheBuffer(const std::string& screenshot)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    do {
        if (x11testing::saveScreenshot(screenshot)) {
            const QImage screen(QString::fromStdString(screenshot));
            int blue = 0;
            for (int y = 0; y < screen.height(); ++y)
                for (int x = 0; x < screen.width(); ++x)
                    blue += screen.pixel(x, y) == qRgb(0, 0, 255);
            if (blue > 220 * 120 * 9 / 10)
                return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

// A window manager on the test's display (openbox, which scripts/install-deps.sh installs).
platform::Process startWindowManager(const std::string& errors)
{
    platform::ProcessStart how;
    how.program = "/usr/bin/openbox";
    how.arguments = {"--sm-disable"};
    how.standardError = errors;
    return platform::Process::start(how);
}

// A child process ended on every way out, a failed assertion included.
struct Ended {
    platform::Process process;
    ~Ended() { process.terminate(); }
};

// The busy applet's page in a directory of its own, keeping the step busy names; its steps go to
// the file marker().
struct BusyPage {
    BusyPage(testing_support::ScratchDir& scratch, const std::string& busy)
        : dir(scratch.file(busy)), page(platform::joinPath(dir, "page.html"))
    {
        fs::create_directories(dir);
        for (const auto& entry : fs::directory_iterator(FIXTURE_CLASSES))
            if (entry.path().filename().string().starts_with("BusyApplet"))
                fs::copy_file(entry.path(), fs::path(dir) / entry.path().filename());
        platform::writeFileAtomically(page, "<applet code=BusyApplet width=200 height=100>"
                                            "<param name=busy value=\"" + busy + "\">"
                                            "<param name=marker value=\"" + marker() + "\"></applet>\n");
    }
    std::string marker() const { return platform::joinPath(dir, "marker.txt"); }
    std::string steps() const { return platform::readFileBytes(marker()).value_or(""); }

    std::string dir;
    std::string page;
};

// How long the viewer may take to end after its frame is closed, whatever the applet does (it
// gives stop and destroy five seconds).
constexpr std::chrono::seconds kEndAfterClose{15};

} // namespace

TEST(AppletViewer, ShowsTheAppletAndEndsItWhenTheFrameCloses)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    testing_support::ScratchDir scratch;
    const MarkerPage marked(scratch);

    platform::Process viewer = startViewer(applethost::PageUrl(marked.page), scratch.file("errors.txt"));
    ASSERT_TRUE(x11testing::waitForFileText(marked.marker, "paint")) << scratch.read("errors.txt");
    ASSERT_TRUE(x11testing::waitForWindow("MarkerApplet"));
    EXPECT_TRUE(viewer.running());
    // What the applet drew into its buffer in init is on the screen.
    EXPECT_TRUE(showsTheBuffer(scratch.file("screen.png")));
    ASSERT_TRUE(x11testing::closeWindow("MarkerApplet"));
    EXPECT_EQ(viewer.waitFor(std::chrono::seconds(30)), applethost::Closed) << scratch.read("errors.txt");

    EXPECT_EQ(lifeSteps(marked.marker), marked.initLine() + kDisplayableInInit +
                                            "start active=true\n"
                                            "stop\n"
                                            "destroy\n");
}

TEST(AppletViewer, MinimisedTheAppletStopsAndRestoredItStartsAgain)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    if (!fs::exists("/usr/bin/openbox"))
        GTEST_SKIP() << "no window manager (openbox, which scripts/install-deps.sh installs)";
    testing_support::ScratchDir scratch;
    platform::Process windowManager = startWindowManager(scratch.file("openbox-errors.txt"));
    ASSERT_TRUE(x11testing::waitForWindowManager()) << scratch.read("openbox-errors.txt");
    const MarkerPage marked(scratch);

    platform::Process viewer = startViewer(applethost::PageUrl(marked.page), scratch.file("errors.txt"));
    ASSERT_TRUE(x11testing::waitForFileText(marked.marker, "paint")) << scratch.read("errors.txt");
    ASSERT_TRUE(x11testing::waitForWindow("MarkerApplet"));
    ASSERT_TRUE(x11testing::waitForFileText(marked.marker, "start active=true\n"));
    ASSERT_TRUE(x11testing::minimiseWindow("MarkerApplet"));
    EXPECT_TRUE(x11testing::waitForFileText(marked.marker, "stop\n"))
        << platform::readFileBytes(marked.marker).value_or("");
    EXPECT_TRUE(x11testing::waitUntilGone("MarkerApplet"));
    ASSERT_TRUE(x11testing::restoreWindow("MarkerApplet"));
    EXPECT_TRUE(x11testing::waitForFileText(marked.marker, "stop\nstart active=true\n"))
        << platform::readFileBytes(marked.marker).value_or("");
    ASSERT_TRUE(x11testing::waitForWindow("MarkerApplet"));
    ASSERT_TRUE(x11testing::closeWindow("MarkerApplet"));
    EXPECT_EQ(viewer.waitFor(std::chrono::seconds(30)), applethost::Closed) << scratch.read("errors.txt");
    windowManager.terminate();

    EXPECT_EQ(lifeSteps(marked.marker), marked.initLine() + kDisplayableInInit +
                                            "start active=true\n"
                                            "stop\n"
                                            "start active=true\n"
                                            "stop\n"
                                            "destroy\n");
}

TEST(AppletViewer, FailuresShowTheirReasonAndEndWithTheirCode)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    testing_support::ScratchDir scratch;
    fs::copy_file(FIXTURE_CLASSES "/NotAnApplet.class", scratch.file("NotAnApplet.class"));
    const struct {
        const char* what;
        std::string page;
        int code;
        std::string reason;
    } cases[] = {
        {"no applet", "<html><body><p>nothing</p></body></html>", applethost::NoApplet, "holds no APPLET tag"},
        {"missing class", "<applet code=Missing.class width=10 height=10></applet>", applethost::NoClass,
         "Cannot find the class Missing"},
        {"no applet class", "<applet code=NotAnApplet width=10 height=10></applet>", applethost::NotAnApplet,
         "The class NotAnApplet is no applet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string page = scratch.write("page.html", c.page);
        // A plain path serves as well as an address.
        platform::Process viewer = startViewer(page, scratch.file("errors.txt"));
        ASSERT_TRUE(x11testing::waitForWindow("Applet viewer"));
        EXPECT_TRUE(viewer.running());
        EXPECT_NE(scratch.read("errors.txt").find(c.reason), std::string::npos) << scratch.read("errors.txt");
        ASSERT_TRUE(x11testing::closeWindow("Applet viewer"));
        EXPECT_EQ(viewer.waitFor(std::chrono::seconds(30)), c.code);
        ASSERT_TRUE(x11testing::waitUntilGone("Applet viewer"));
    }
}

TEST(AppletViewer, ClosedTheViewerEndsWhateverStepTheAppletKeeps)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    testing_support::ScratchDir scratch;
    const struct {
        const char* busy;
        const char* ready; // the steps before the close
        const char* steps;
        int code;
    } cases[] = {
        // Stop is asked while start still runs; start returns, then destroy.
        {"start-until-stop", "init\nstart\n", "init\nstart\nstop\nstart returned\ndestroy\n", applethost::Closed},
        {"start-forever", "init\nstart\n", "init\nstart\nstop\ndestroy\n", applethost::AppletHung},
        {"stop-forever", "init\nstart\n", "init\nstart\nstop\n", applethost::AppletHung},
        // Never started, never stopped.
        {"init-forever", "init\n", "init\ndestroy\n", applethost::AppletHung},
        {"init-until-close", "init\n", "init\ninit returned\ndestroy\n", applethost::Closed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.busy);
        const BusyPage busy(scratch, c.busy);
        const std::string errors = platform::joinPath(busy.dir, "errors.txt");
        Ended viewer{startViewer(applethost::PageUrl(busy.page), errors)};
        ASSERT_TRUE(x11testing::waitForFileText(busy.marker(), c.ready)) << busy.steps();
        ASSERT_TRUE(x11testing::waitForWindow("BusyApplet"));
        ASSERT_TRUE(x11testing::closeWindow("BusyApplet"));
        EXPECT_EQ(viewer.process.waitFor(kEndAfterClose), c.code)
            << busy.steps() << platform::readFileBytes(errors).value_or("");
        EXPECT_EQ(busy.steps(), c.steps);
        viewer.process.terminate();
        ASSERT_TRUE(x11testing::waitUntilGone("BusyApplet"));
    }
}

TEST(AppletViewer, MinimisedAStartThatKeepsItsThreadIsAskedToStop)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    if (!fs::exists("/usr/bin/openbox"))
        GTEST_SKIP() << "no window manager (openbox, which scripts/install-deps.sh installs)";
    testing_support::ScratchDir scratch;
    Ended windowManager{startWindowManager(scratch.file("openbox-errors.txt"))};
    ASSERT_TRUE(x11testing::waitForWindowManager()) << scratch.read("openbox-errors.txt");

    const struct {
        const char* what;
        const char* busy;
        const char* minimised; // the steps after the minimise
        const char* restored;  // the steps after the restore; nothing: it waits behind a step
        const char* steps;     // after the close
        int code;
    } cases[] = {
        // Its stop takes two seconds after the animation has ended: the restore comes meanwhile,
        // and its start waits for that stop to return.
        {"a start that loops until stop returns, and starts again on the restore", "start-until-stop slow-stop",
         "start\nstop\nstart returned\n", "stop returned\nstart\n",
         "init\nstart\nstop\nstart returned\nstop returned\nstart\nstop\nstart returned\nstop returned\ndestroy\n",
         applethost::Closed},
        // The restore's start waits behind a stop that returns only once the frame is closed; the
        // close ends the applet without that start.
        {"a restore waiting behind a stop at the close", "start-until-stop stop-until-close",
         "start\nstop\nstart returned\n", nullptr, "init\nstart\nstop\nstart returned\nstop returned\ndestroy\n",
         applethost::Closed},
        {"a start that never returns: the restore waits behind it, the close does not", "start-forever",
         "start\nstop\n", nullptr, "init\nstart\nstop\ndestroy\n", applethost::AppletHung},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const BusyPage busy(scratch, c.busy);
        Ended viewer{startViewer(applethost::PageUrl(busy.page), scratch.file("errors.txt"))};
        ASSERT_TRUE(x11testing::waitForFileText(busy.marker(), "init\nstart\n")) << busy.steps();
        ASSERT_TRUE(x11testing::waitForWindow("BusyApplet"));
        ASSERT_TRUE(x11testing::minimiseWindow("BusyApplet"));
        EXPECT_TRUE(x11testing::waitForFileText(busy.marker(), c.minimised)) << busy.steps();
        ASSERT_TRUE(x11testing::waitUntilGone("BusyApplet"));
        ASSERT_TRUE(x11testing::restoreWindow("BusyApplet"));
        if (c.restored)
            EXPECT_TRUE(x11testing::waitForFileText(busy.marker(), c.restored)) << busy.steps();
        ASSERT_TRUE(x11testing::waitForWindow("BusyApplet"));
        ASSERT_TRUE(x11testing::closeWindow("BusyApplet"));
        EXPECT_EQ(viewer.process.waitFor(kEndAfterClose), c.code) << scratch.read("errors.txt");
        EXPECT_EQ(busy.steps(), c.steps);
    }
}
