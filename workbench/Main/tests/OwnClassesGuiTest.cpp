// The whole program offscreen with the real debugger server and designer, one workbench per test
// process, and classes named like them (QNSERVER, VisualForm) in the class output folder: stand-ins
// that leave a mark when they run. In the user's own folder the real programs start all the
// same, as they find their own classes first. In a folder that another user shares with the
// user, where that user has also put a link to the user's ~/.bashrc under the name of the class
// the user compiles, nothing of the other user's runs and the compile is refused with the box;
// the user's files stay as they were. That case runs this program again as the user (setpriv),
// as root only; skipped otherwise.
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
