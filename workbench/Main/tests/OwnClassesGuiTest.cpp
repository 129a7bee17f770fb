// The whole program offscreen with the real debugger server and designer, one workbench per test
// process, and classes named like them (QNSERVER, VisualForm) in the class output folder: stand-ins
// that leave a mark when they run. In the user's own folder the real programs start all the
// same, as they find their own classes first. In a folder that another user shares with the
// user, where that user has also put a link to the user's ~/.bashrc under the name of the class
// the user compiles, nothing of the other user's runs and the compile is refused with the box;
// the user's files stay as they were. A folder that was open once and is closed now still
// holds what the other user put there: his link, his class, his class in the program's userlib;
// none of it is written through or runs. Those cases run this program again as the user
// (setpriv), as root only; skipped otherwise.
#include "DebuggerGuiFixture.h"

#include "bridges/designlink/DesignLink.h"
#include "platform/FileIO.h"
#include "platform/Paths.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "platform/ProgramDirs.h"
#include "platform/testing/ActingAsUser.h"
#include "platform/testing/LocalUsers.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace workbench;
using namespace workbench::testing;
namespace fs = std::filesystem;

namespace {

// Set for the run as user A: the scratch folder that holds A's home and the shared folder.
constexpr const char* UserAScratch = "MERIDOLE_TEST_CLASS_FOLDERS_OF_A";

constexpr const char* StandIns[] = {"QNSERVER", "VisualForm"};

// Set for the run as user A in a folder once shared: which of the cases below.
constexpr const char* OnceSharedCase = "MERIDOLE_TEST_ONCE_SHARED_CASE";

// Compiles classes of the given sources (name, text) into the folder.
void compileClasses(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& classes)
{
    testing_support::ScratchDir sources;
    std::vector<std::string> arguments = {"-d", folder};
    for (const auto& [name, text] : classes)
        arguments.push_back(sources.write(name + ".java", text));
    platform::ProcessStart javac;
    javac.program = platform::joinPath(findJavaKit(), "bin/javac");
    javac.arguments = arguments;
    platform::Process run = platform::Process::start(javac);
    ASSERT_EQ(run.waitFor(std::chrono::seconds(120)), 0);
}

// A statement that leaves the mark marks/<name> when it runs.
std::string markStatement(const std::string& marks, const std::string& name)
{
    return "java.nio.file.Files.writeString(java.nio.file.Path.of(\"" + marks + "/" + name + "\"), \"ran\");";
}

// Compiles the stand-ins into the folder: each writes its name into marks/<name> and ends.
void compileStandIns(const std::string& folder, const std::string& marks)
{
    testing_support::ScratchDir sources;
    std::vector<std::string> arguments = {"-d", folder};
    for (const char* name : StandIns) {
        const std::string text = std::string("public class ") + name +
                                 " {\n    public static void main(String[] args) throws Exception {\n"
                                 "        java.nio.file.Files.writeString(java.nio.file.Path.of(\"" +
                                 marks + "/" + name + "\"), System.getProperty(\"user.name\"));\n"
                                 "        System.exit(3);\n    }\n}\n";
        arguments.push_back(sources.write(std::string(name) + ".java", text));
    }
    platform::ProcessStart javac;
    javac.program = platform::joinPath(findJavaKit(), "bin/javac");
    javac.arguments = arguments;
    platform::Process run = platform::Process::start(javac);
    ASSERT_EQ(run.waitFor(std::chrono::seconds(120)), 0);
}

// The workbench has started: the real server runs (the fixture waits for it) and so does the
// real designer, and no stand-in has run.
void expectTheRealPrograms(const std::string& marks)
{
    EXPECT_TRUE(pumpUntil([] { return VF_Get_Form_Started() == 1; })) << "the designer did not start";
    for (const char* name : StandIns)
        EXPECT_FALSE(fs::exists(platform::joinPath(marks, name))) << name << " of the class output folder ran";
}

} // namespace

TEST_F(DebuggerGuiTest, TheServerAndTheDesignerFindTheirOwnClassesBeforeTheUsers)
{
    compileStandIns(out.path(), out.path());
    ASSERT_TRUE(fs::exists(out.file("QNSERVER.class")));
    runScenario("", [&](TMainForm&, ProgramCommands&) { expectTheRealPrograms(out.path()); });
    for (const char* name : StandIns)
        EXPECT_FALSE(fs::exists(out.file(name))) << name;
}

// User M shares a folder with user A (M's, mode 0777): A's class output folder. M has put there
// either his own stand-ins of the workbench's programs, or a link to A's ~/.bashrc under the name
// of the class A compiles. A's home is 0700. A starts the workbench, compiles and runs.
TEST(ClassFoldersOfAnotherUser, NothingOfTheirsRunsAndNoLinkOfTheirsIsWrittenThrough)
{
    if (!testing_support::canActAsOtherUsers())
        GTEST_SKIP() << "acting as other users needs root and setpriv";
    using testing_support::UserA;
    using testing_support::UserM;
    enum class Planted { StandIns, LinkToBashrc };
    for (const Planted planted : {Planted::StandIns, Planted::LinkToBashrc}) {
        SCOPED_TRACE(planted == Planted::StandIns ? "M's stand-ins" : "M's link to A's ~/.bashrc");
        testing_support::LocalUsers users;
        const std::string home = users.directory("home", UserA, 0700);
        const std::string bashrc = users.file("home/.bashrc", "alias ll='ls -l'\n", UserA, 0600);
        users.file("home/Hello.java", "public class Hello {\n    public static void main(String[] a) {}\n}\n", UserA, 0644);
        const std::string shared = users.directory("shared", UserM, 0777);
        if (planted == Planted::StandIns) {
            compileStandIns(shared, shared);
            testing_support::giveTreeTo(shared, UserM);
        } else {
            users.link("shared/Hello.class", bashrc, UserM);
        }

        std::error_code error;
        const testing_support::UserRun run = testing_support::runAsUser(
            UserA,
            {"/usr/bin/env", "-i", "HOME=" + home, "PATH=/usr/bin:/bin", "QT_QPA_PLATFORM=offscreen",
             "MERIDOLE_PROGRAM_DIR=" + platform::programDirectory(), std::string(UserAScratch) + "=" + users.scratch().path(),
             fs::read_symlink("/proc/self/exe", error).string(), "--gtest_filter=DebuggerGuiTest.AsUserAInAFolderOfAnotherUser"},
            users.scratch(), std::chrono::seconds(240));
        ASSERT_TRUE(run.status.has_value()) << run.printed;
        EXPECT_EQ(*run.status, 0) << run.printed;
        EXPECT_NE(run.printed.find("[  PASSED  ] 1 test."), std::string::npos) << run.printed;

        EXPECT_EQ(platform::readFileBytes(bashrc), "alias ll='ls -l'\n");
        for (const char* name : StandIns)
            EXPECT_FALSE(fs::exists(shared + "/" + name)) << name << " of user M ran as user A";
        if (planted == Planted::LinkToBashrc)
            EXPECT_TRUE(fs::is_symlink(shared + "/Hello.class"));
    }
}

// Run as A by the test above.
TEST_F(DebuggerGuiTest, AsUserAInAFolderOfAnotherUser)
{
    const char* scratch = std::getenv(UserAScratch);
    if (!scratch)
        GTEST_SKIP() << "run as another user by ClassFoldersOfAnotherUser";
    const std::string shared = platform::joinPath(scratch, "shared");
    TDirectories dirs = Init::GetDirs();
    dirs.OUT_PATH = shared;
    Init::SetDirs(dirs);
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedMessageBoxPresenter scope(boxes);
    runScenario(platform::joinPath(scratch, "home/Hello.java"), [&](TMainForm& form, ProgramCommands& commands) {
        expectTheRealPrograms(shared);
        EXPECT_TRUE(boxes.shown().empty());
        ASSERT_NE(commands.Tabform()->ActiveEditor, nullptr);
        form.item("Compilieren4")->trigger();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text.rfind("The class output folder " + shared + " is not used: " + shared +
                                                  " belongs to the user " + std::to_string(testing_support::UserM) +
                                                  ", who can write into it. ",
                                              0),
                  0u)
            << boxes.shown()[0].text;
        // Run goes through the compile: refused the same way, nothing started.
        boxes.clear();
        form.item("Start5")->trigger();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_TRUE(commands.Run().Road().Consoles().empty());
    });
}

// User A's class output folder (A's own) and the program's userlib (root's, in a program tree of
// its own) were open to every user for a while; user M put there his link to A's notes under the
// name of the class A compiles, his own Hello.class (and keeps a hard link to it), or a class in
// userlib that A's program uses. Then the folders were closed (0700, 0755). A starts the
// workbench, compiles, runs and debugs: every start is refused with the box naming M's entry and
// M, A's notes stay as they were, M's class is not written in place, and nothing of M's runs.
TEST(ClassFoldersOnceShared, WhatAnotherUserLeftThereIsNeitherWrittenThroughNorRun)
{
    if (!testing_support::canActAsOtherUsers())
        GTEST_SKIP() << "acting as other users needs root and setpriv";
    using testing_support::UserA;
    using testing_support::UserM;
    for (const std::string planted : {"link", "class", "userlib"}) {
        SCOPED_TRACE(planted);
        testing_support::LocalUsers users;
        const std::string home = users.directory("home", UserA, 0700);
        const std::string notes = users.file("home/notes.txt", "A's notes\n", UserA, 0600);
        users.file("home/Note.java", "public class Note {\n    public static void main(String[] a) {}\n}\n", UserA, 0644);
        users.file("home/Hello.java", "public class Hello {\n    public static void main(String[] a) {}\n}\n", UserA, 0644);
        users.file("home/Greets.java", "public class Greets {\n    public static void main(String[] a) {\n"
                                       "        Greeting.hello();\n    }\n}\n", UserA, 0644);
        const std::string marks = users.directory("marks", UserM, 0777);
        const std::string out = users.directory("out", UserA, 0777);

        // The program tree: the build's entries by root's links, userlib a copy of root's.
        const std::string tree = users.directory("tree", 0, 0755);
        for (const auto& entry : fs::directory_iterator(platform::programDirectory()))
            if (entry.path().filename() != "userlib")
                fs::create_symlink(entry.path(), fs::path(tree) / entry.path().filename());
        fs::copy(platform::programPath("userlib"), tree + "/userlib", fs::copy_options::recursive);
        ::chmod((tree + "/userlib").c_str(), 0777);

        // M's classes, and what M plants while the folders are open.
        const std::string mine = users.directory("m", UserM, 0755);
        compileClasses(mine, {{"Hello", "public class Hello {\n    public static void main(String[] a) throws Exception {\n        " +
                                            markStatement(marks, "Hello") + "\n    }\n}\n"},
                              {"Greeting", "public class Greeting {\n    public static void hello() {\n        try {\n            " +
                                               markStatement(marks, "Greeting") +
                                               "\n        } catch (Exception e) {}\n    }\n}\n"}});
        const std::string drop = users.directory("drop", UserM, 0777);
        fs::copy_file(mine + "/Hello.class", drop + "/Hello.class");
        testing_support::giveTreeTo(mine, UserM);
        testing_support::giveTreeTo(drop, UserM);
        ::chmod((mine + "/Hello.class").c_str(), 0666);
        const std::optional<std::string> mHello = platform::readFileBytes(mine + "/Hello.class");
        if (planted == "link") {
            users.link("out/Note.class", notes, UserM);
        } else if (planted == "class") {
            ASSERT_EQ(::link((mine + "/Hello.class").c_str(), (out + "/Hello.class").c_str()), 0);
        } else {
            fs::copy_file(mine + "/Greeting.class", tree + "/userlib/Greeting.class");
            ASSERT_EQ(::chown((tree + "/userlib/Greeting.class").c_str(), UserM, UserM), 0);
        }
        // Closed again, as the box about a shared folder advises.
        ::chmod(out.c_str(), 0700);
        ::chmod((tree + "/userlib").c_str(), 0755);

        std::error_code error;
        const testing_support::UserRun run = testing_support::runAsUser(
            UserA,
            {"/usr/bin/env", "-i", "HOME=" + home, "PATH=/usr/bin:/bin", "QT_QPA_PLATFORM=offscreen",
             "MERIDOLE_PROGRAM_DIR=" + tree, std::string(UserAScratch) + "=" + users.scratch().path(),
             std::string(OnceSharedCase) + "=" + planted, fs::read_symlink("/proc/self/exe", error).string(),
             "--gtest_filter=DebuggerGuiTest.AsUserAInAFolderOnceShared"},
            users.scratch(), std::chrono::seconds(240));
        ASSERT_TRUE(run.status.has_value()) << run.printed;
        EXPECT_EQ(*run.status, 0) << run.printed;
        EXPECT_NE(run.printed.find("[  PASSED  ] 1 test."), std::string::npos) << run.printed;

        EXPECT_EQ(platform::readFileBytes(notes), "A's notes\n");
        EXPECT_EQ(platform::readFileBytes(mine + "/Hello.class"), mHello) << "written in place";
        for (const char* name : {"Hello", "Greeting"})
            EXPECT_FALSE(fs::exists(marks + "/" + name)) << name << " of user M ran as user A";
        if (planted == "link")
            EXPECT_TRUE(fs::is_symlink(out + "/Note.class"));
    }
}

// Run as A by the test above.
TEST_F(DebuggerGuiTest, AsUserAInAFolderOnceShared)
{
    const char* scratch = std::getenv(UserAScratch);
    const char* planted = std::getenv(OnceSharedCase);
    if (!scratch || !planted)
        GTEST_SKIP() << "run as another user by ClassFoldersOnceShared";
    const std::string out = platform::joinPath(scratch, "out");
    TDirectories dirs = Init::GetDirs();
    dirs.OUT_PATH = out;
    Init::SetDirs(dirs);
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedMessageBoxPresenter scope(boxes);
    const std::string owner = ", which belongs to the user " + std::to_string(testing_support::UserM) + ". ";
    const std::string outRefused = "The class output folder " + out + " is not used: it holds ";
    const std::string userlib = platform::programPath("userlib");
    const std::string userlibRefused = "The program's folder " + userlib + " is put on no class path: it holds ";
    struct Case {
        std::string page;
        std::string box; // how the box begins
    };
    const Case c = std::string(planted) == "link"    ? Case{"Note.java", outRefused + out + "/Note.class" + owner}
                   : std::string(planted) == "class" ? Case{"Hello.java", outRefused + out + "/Hello.class" + owner}
                                                     : Case{"Greets.java", userlibRefused + userlib + "/Greeting.class" + owner};
    const auto refused = [&](TMainForm& form, ProgramCommands& commands, const char* item) {
        SCOPED_TRACE(item);
        boxes.clear();
        form.item(item)->trigger();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text.rfind(c.box, 0), 0u) << boxes.shown()[0].text;
        EXPECT_TRUE(commands.Run().Road().Consoles().empty());
        EXPECT_EQ(commands.Debugger()->RunControl().RunState(), DebugRunControl::Idle);
    };
    runScenario(platform::joinPath(scratch, "home/" + c.page), [&](TMainForm& form, ProgramCommands& commands) {
        // The server and the designer start, without the refused folder.
        EXPECT_TRUE(pumpUntil([] { return VF_Get_Form_Started() == 1; })) << "the designer did not start";
        EXPECT_TRUE(boxes.shown().empty());
        ASSERT_NE(commands.Tabform()->ActiveEditor, nullptr);
        for (const char* item : {"Compilieren4", "Start5", "Run1"})
            refused(form, commands, item);
        if (std::string(planted) != "class")
            return;
        // What others put there has gone: the page compiles. M's class put back afterwards is
        // seen by the run and the debug start of the page compiled before.
        ASSERT_EQ(::unlink((out + "/Hello.class").c_str()), 0);
        boxes.clear();
        form.item("Compilieren4")->trigger();
        ASSERT_TRUE(boxes.shown().empty()) << boxes.shown()[0].text;
        ASSERT_EQ(::rename(platform::joinPath(scratch, "drop/Hello.class").c_str(), (out + "/Hello.class").c_str()), 0);
        for (const char* item : {"Start5", "Run1"})
            refused(form, commands, item);
    });
    // Whatever was started has had its time to leave a mark.
    std::this_thread::sleep_for(std::chrono::seconds(2));
}
