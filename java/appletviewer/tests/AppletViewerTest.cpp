// The applet viewer on a display of its own (Xvfb): an applet shown from a page in a directory
// whose name holds blanks and shell characters, with its parameters, code base, life steps and
// frame; closing the frame the way a window manager does ends it with 0. A page without an
// applet, a missing class and a class that is no applet each show their reason in a window and
// end with a code of their own once it is closed.
#include "java/appletviewer/AppletHost.h"
#include "java/appletviewer/testing/X11Windows.h"

#include "platform/FileIO.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/ProgramDirs.h"
#include "platform/testing/ScratchDir.h"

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

} // namespace

TEST(AppletViewer, ShowsTheAppletAndEndsItWhenTheFrameCloses)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    testing_support::ScratchDir scratch;
    const std::string dir = scratch.file("page dir 'q' ;$(x)");
    fs::create_directories(dir + "/classes");
    fs::copy_file(FIXTURE_CLASSES "/MarkerApplet.class", dir + "/classes/MarkerApplet.class");
    const std::string marker = platform::joinPath(dir, "marker.txt");
    const std::string page = platform::joinPath(dir, "page.html");
    platform::writeFileAtomically(page, "<html><body><!-- <applet code=Wrong.class> -->\n"
                                        "<Applet CODE = \"MarkerApplet.class\" codebase=classes WIDTH=220 height='120'>\n"
                                        "<param name=Marker value=\"" + marker + "\">\n"
                                        "<PARAM NAME=\"greeting\" VALUE='hi &amp; bye'>\n"
                                        "</APPLET></body></html>\n");

    platform::Process viewer = startViewer(applethost::PageUrl(page), scratch.file("errors.txt"));
    ASSERT_TRUE(x11testing::waitForFileText(marker, "paint")) << scratch.read("errors.txt");
    ASSERT_TRUE(x11testing::waitForWindow("MarkerApplet"));
    EXPECT_TRUE(viewer.running());
    ASSERT_TRUE(x11testing::closeWindow("MarkerApplet"));
    EXPECT_EQ(viewer.waitFor(std::chrono::seconds(30)), applethost::Closed) << scratch.read("errors.txt");

    const std::string pageUrl = applethost::PageUrl(page);
    const std::string codeBase = applethost::PageUrl(dir + "/classes/");
    EXPECT_EQ(platform::readFileBytes(marker),
              "init greeting=hi & bye width=220 code base=" + codeBase.substr(0, 5) + codeBase.substr(7) +
                  " page=" + pageUrl.substr(0, 5) + pageUrl.substr(7) + "\n"
                  "start active=true\n"
                  "paint 220x120\n"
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
