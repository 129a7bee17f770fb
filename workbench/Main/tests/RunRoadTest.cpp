// The run road's choices through the real compile road, the program's project controller and a
// recording java: the project types (0 application, 1 applet, 2 either by the define "_applet",
// 3 to 5 nothing), the project's page or VIVERER.html when none is open, a closed main page,
// pages outside a project, and the failures: no browser, no java, a class path with a line
// break, an output folder that others may write.
#include "RunFixture.h"

#include "platform/testing/LocalUsers.h"

#include <unistd.h>

using namespace run_testing;
using workbench::testing::processEventsUntil;

namespace {

class RunRoadTest : public RunFixture {};

} // namespace

// Each project opened with the Project menu and started from one of its pages other than the
// main one.
TEST_F(RunRoadTest, ProjectsRunByTheirType)
{
    enum class Road { Application, ViewerWithProjectPage, ViewerWithShowPage, Nothing };
    const struct {
        int32_t type;
        bool define;
        bool htmlPage;     // the project has its HTML page
        bool htmlPageOpen; // ... open in the editor
        Road road;
    } cases[] = {
        {0, false, false, false, Road::Application},
        {1, false, true, true, Road::ViewerWithProjectPage},
        {1, false, true, false, Road::ViewerWithShowPage},
        {1, false, false, false, Road::ViewerWithShowPage},
        {2, true, true, true, Road::ViewerWithProjectPage},
        {2, false, true, true, Road::Application},
        {3, false, false, false, Road::Nothing},
        {4, false, true, true, Road::Nothing},
        {5, false, false, false, Road::Nothing},
    };
    int number = 0;
    for (const auto& c : cases) {
        const std::string name = "Proj" + std::to_string(number++);
        SCOPED_TRACE(name);
        const std::string location = files.file(name);
        files.write(name + "/" + name + ".java", std::string(c.define ? "#define _applet\n" : "") + "public class " +
                                                     name + " { public static void main(String[] a) {} }\n");
        files.write(name + "/Helper.java", "class Helper {}\n");
        std::vector<std::string> listed = {"Helper.java", name + ".java"};
        if (c.htmlPage) {
            files.write(name + "/" + name + ".html", "<HTML><APPLET code=" + name + ".class></APPLET></HTML>\r\n");
            listed.insert(listed.begin(), name + ".html");
        }
        project().open(location, name, c.type, listed);
        ASSERT_TRUE(Vars->Project.Open);
        ASSERT_EQ(Vars->Project.ProjectType, c.type);
        if (c.htmlPage && !c.htmlPageOpen) {
            tabform->ChooseEditorByName(platform::joinPath(location, name + ".html"));
            run("Schlieen1");
        }
        tabform->ChooseEditorByName(platform::joinPath(location, "Helper.java"));
        run("Start5");
        EXPECT_TRUE(fs::exists(output(name + ".class")));
        switch (c.road) {
        case Road::Application:
            EXPECT_EQ(nextJavaRun(), applicationRun(name));
            break;
        case Road::ViewerWithProjectPage:
            EXPECT_EQ(nextJavaRun(), viewerRun(output(name + ".html")));
            EXPECT_EQ(files.read("OUTPUT/" + name + ".html"), files.read(name + "/" + name + ".html"));
            break;
        case Road::ViewerWithShowPage:
            EXPECT_EQ(nextJavaRun(), viewerRun(output("VIVERER.html")));
            EXPECT_NE(files.read("OUTPUT/VIVERER.html").find("<APPLET code=Helper.class width=300 height=150>"),
                      std::string::npos);
            break;
        case Road::Nothing:
            EXPECT_TRUE(noJavaRun());
            break;
        }
        EXPECT_TRUE(boxes.shown().empty()) << boxes.shown().front().text;
        EXPECT_FALSE(mainForm->Busy);
        run("Close1");
        ASSERT_FALSE(Vars->Project.Open);
        forgetJavaRuns();
    }
}

// The main page closed and its file gone: the compile road reports it; nothing runs, and the
// missing page is never touched. Once the file is back, the run opens the page again.
TEST_F(RunRoadTest, ClosedMainPageThatCannotBeOpenedRunsNothing)
{
    files.write("Gone/Gone.java", "public class Gone { public static void main(String[] a) {} }\n");
    files.write("Gone/Other.java", "class Other {}\n");
    project().open(files.file("Gone"), "Gone", 0, {"Other.java", "Gone.java"});
    tabform->ChooseEditorByName(files.file("Gone/Gone.java"));
    run("Schlieen1");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(project().projects->MainEditor(), nullptr);
    fs::remove(files.file("Gone/Gone.java"));
    tabform->ChooseEditorByName(files.file("Gone/Other.java"));
    run("Start5");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, files.file("Gone/Gone.java") + ": " + notices::messageText(notices::ER_M_CANTOPENFILE));
    EXPECT_TRUE(noJavaRun());
    EXPECT_EQ(tabform->EditorCount(), 1);
    EXPECT_FALSE(mainForm->Busy);

    // The file is back: the road opens it again as the project's page and runs it.
    files.write("Gone/Gone.java", "public class Gone { public static void main(String[] a) {} }\n");
    boxes.clear();
    run("Start5");
    EXPECT_EQ(nextJavaRun(), applicationRun("Gone"));
    EXPECT_TRUE(boxes.shown().empty());
    ASSERT_NE(project().projects->MainEditor(), nullptr);
    EXPECT_TRUE(project().projects->MainEditor()->Projectfile);
}

// Pages outside a project: a source runs as an application (its package's class), an HTML page
// goes to the browser on Start and Run in browser and to the viewer on View.
TEST_F(RunRoadTest, PagesWithoutAProject)
{
    open(files.write("src/Tool.java", "package demo;\npublic class Tool { public static void main(String[] a) {} }\n"));
    run("Start5");
    EXPECT_EQ(nextJavaRun(), applicationRun("demo.Tool"));
    EXPECT_EQ(road().ProcessInfo(), road().Consoles().back()->Session().Id());
    EXPECT_TRUE(processEventsUntil([&] { return !road().Consoles().back()->Session().Running(); }));
    EXPECT_EQ(road().Consoles().back()->windowTitle(), "demo.Tool");

    run("Anzeigen1");
    EXPECT_EQ(nextJavaRun(), viewerRun(output("VIVERER.html")));
    EXPECT_EQ(files.read("OUTPUT/VIVERER.html"),
              "<HTML>\r\n<HEAD>\r\n<TITLE>" + files.file("src/Tool.java") + "</TITLE>\r\n</HEAD>\r\n<BODY>\r\n"
              "<APPLET code=demo.Tool.class width=300 height=150>\r\n</APPLET>\r\n</BODY>\r\n</HTML>\r\n");

    const std::string browserRecord = files.file("browser.record");
    Vars->Dirs.NETSCAPE_PATH = writeRecordingBrowser(files, "browser", browserRecord);
    const std::string page = files.write("site dir/Page.html", "<applet code=Tool.class></applet>\n");
    open(page);
    const size_t compiles = runs().size();
    for (const char* command : {"Start5", "Start4"}) {
        SCOPED_TRACE(command);
        run(command);
        ASSERT_TRUE(processEventsUntil([&] { return fs::exists(browserRecord); }));
        EXPECT_EQ(files.read("browser.record"), page + "\n");
        fs::remove(browserRecord);
    }
    click("SpeedButton45");
    EXPECT_EQ(nextJavaRun(), viewerRun(page));
    EXPECT_EQ(runs().size(), compiles);
    EXPECT_TRUE(boxes.shown().empty());
}

// No browser, no java, and a class path with a line break: each says so, nothing starts.
TEST_F(RunRoadTest, FailuresSaySoAndStartNothing)
{
    open(files.write("Shown.java", "public class Shown { public static void main(String[] a) {} }\n"));

    Vars->Dirs.NETSCAPE_PATH = files.file("no browser here");
    run("Start4");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, notices::messageText(notices::ER_M_BROWSERNOTFOUND));

    fs::remove(recordingKit + "/bin/java");
    for (const char* command : {"Start5", "Anzeigen1"}) {
        SCOPED_TRACE(command);
        boxes.clear();
        run(command);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text,
                  recordingKit + "/bin/java\n" + notices::messageText(notices::ER_M_SETUPJDK));
        EXPECT_EQ(boxes.shown()[0].caption, notices::titleText(notices::ER_T_ERROR));
    }
    EXPECT_TRUE(road().Consoles().empty());

    files.write("kit/bin/java", "#!/bin/sh\ntouch " + build::ShellQuoted(files.file("java-ran")) + "\n");
    fs::permissions(recordingKit + "/bin/java", fs::perms::owner_all);
    // The output directory is part of the class path.
    Vars->Dirs.OUT_PATH = files.file("out\nput");
    boxes.clear();
    run("Anzeigen1");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find("line break"), std::string::npos);
    EXPECT_TRUE(noJavaRun());
    EXPECT_FALSE(fs::exists(files.file("java-ran")));

    // An output folder that every user can write: an HTML page of its own, which the viewer
    // shows without a compile, starts no viewer either, and nothing is written for it.
    Vars->Dirs.OUT_PATH = files.file("open out");
    fs::create_directories(Vars->Dirs.OUT_PATH);
    fs::permissions(Vars->Dirs.OUT_PATH, fs::perms::all);
    fs::remove(temp("Viewer.bat"));
    open(files.write("Own.html", "<applet code=Shown.class></applet>\n"));
    boxes.clear();
    run("Anzeigen1");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text.rfind("The class output folder " + Vars->Dirs.OUT_PATH + " is not used: every user can "
                                          "write into " + Vars->Dirs.OUT_PATH + ". ", 0), 0u)
        << boxes.shown()[0].text;
    EXPECT_TRUE(noJavaRun());
    EXPECT_FALSE(fs::exists(temp("Viewer.bat")));
    EXPECT_FALSE(fs::exists(files.file("java-ran")));
}

// A start goes through the compile road also for a page compiled before (javac then does not
// run), so the class folders are looked at before every start: a class another user has put
// into the output folder since does not run with the user's rights, and nothing starts after
// the refusal.
TEST_F(RunRoadTest, AClassOfAnotherUsersInTheOutputFolderStopsEveryRun)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a class of another user needs root";
    const std::string out = files.file("closed out");
    fs::create_directories(out);
    fs::permissions(out, fs::perms::owner_all);
    Vars->Dirs.OUT_PATH = out;
    open(files.write("Shown.java", "public class Shown { public static void main(String[] a) {} }\n"));
    run("Start5");
    ASSERT_EQ(nextJavaRun(), applicationRun("Shown"));
    ASSERT_TRUE(boxes.shown().empty()) << boxes.shown().front().text;

    const std::string planted = platform::joinPath(out, "Shown.class");
    ASSERT_EQ(::chown(planted.c_str(), testing_support::UserM, testing_support::UserM), 0);
    for (const char* what : {"compiled before", "compiled again"}) {
        SCOPED_TRACE(what);
        boxes.clear();
        run("Start5");
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text.rfind("The class output folder " + out + " is not used: it holds " + planted +
                                                  ", which belongs to the user " +
                                                  std::to_string(testing_support::UserM) + ". ",
                                              0),
                  0u)
            << boxes.shown()[0].text;
        EXPECT_TRUE(noJavaRun());
        // An edit: the next start compiles first, which the folders refuse.
        tabform->ActiveEditor->xEditor->Modified = true;
        tabform->ActiveEditor->xEditor->Compiled = false;
    }
}
