// The whole road under a display of its own: the workbench starts the real designer, a form is
// opened as its page opens it, the Button speed button and a click place Button1 and Button2,
// the form description holds both, the next run loads them back, and closing the workbench ends
// the designer at once. (Opening the form stands in for the project controller.)
#include "JavaKit.h"

#include "designer/client/TVisualForms.h"
#include "designer/controller/TVForms.h"
#include "editor/filetypes/RecordingFileTypes.h"
#include "editor/settings/Init.h"
#include "editor/settings/TVars.h"
#include "editor/settings/TxInifile.h"
#include "platform/ProgramDirs.h"
#include "platform/testing/ScratchDir.h"
#include "platform/testing/TestApplication.h"
#include "workbench/Main/TMainForm.h"
#include "workbench/Main/WorkbenchProgram.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A program tree of links into the real one, so that the runs write nothing there.
class ProgramTree {
public:
    ProgramTree() : real_(platform::programDirectory())
    {
        for (const char* entry : {"lib", "libdesignlink.so", "libdebuglink.so", "userlib", "OUTPUT"})
            fs::create_symlink(real_ + entry, tree_.file(entry));
        fs::create_directories(tree_.file("DATA"));
        for (const auto& file : fs::directory_iterator(real_ + "DATA"))
            fs::create_symlink(file.path(), tree_.file("DATA/" + file.path().filename().string()));
        setenv("MERIDOLE_PROGRAM_DIR", tree_.path().c_str(), 1);
        setenv("MERIDOLE_SEARCH_ROOTS", roots_.path().c_str(), 1);
    }
    ~ProgramTree() { setenv("MERIDOLE_PROGRAM_DIR", real_.c_str(), 1); }

private:
    std::string real_;
    testing_support::ScratchDir tree_;
    testing_support::ScratchDir roots_;
};

void pumpUntil(const std::function<bool()>& done, std::chrono::seconds limit = 30s)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < until) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(10ms);
    }
}

void robot(const std::vector<std::string>& action)
{
    testing_support::ScratchDir scratch;
    std::vector<std::string> arguments = {"-classpath", std::getenv("MERIDOLE_DESIGNER_TEST_CLASSES"), "RobotDriver"};
    arguments.insert(arguments.end(), action.begin(), action.end());
    ASSERT_EQ(design_testing::runKitProgram("java", arguments, scratch.path(), scratch.file("robot.err")), 0);
}

std::vector<std::string> visuals()
{
    return TxInifile(ObjectStore::ForWorkbench().Description()).readSection("Form1.Visuals");
}

// One run of the workbench: body runs once start-up is over, then the main window closes.
// Gives the seconds the close took (the designer is told to end then).
double runWorkbench(const std::function<void(workbench::WorkbenchProgram&)>& body)
{
    workbench::WorkbenchProgram program("");
    std::chrono::steady_clock::time_point closing;
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        workbench::TMainForm* form = program.mainForm();
        if (!form || !form->StartupDone || form->Busy)
            return;
        driver.stop();
        body(program);
        closing = std::chrono::steady_clock::now();
        form->close();
    });
    driver.start();
    EXPECT_EQ(program.run(), 0);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - closing).count();
}

// The designer's first form opens at (640, 180) of a display without a window manager.
constexpr int kFormLeft = 640;
constexpr int kFormTop = 180;

} // namespace

TEST(DesignerRoundTrip, PlacedButtonsAreStoredAndLoadBack)
{
    testing_support::ScratchEnvironment environment;
    ProgramTree tree;
    testing_support::application();
    filetypes::RecordingFileTypes registry;
    filetypes::ScopedFileTypeRegistry registryScope(registry);
    Init::SetShowTutorial(false);
    Init::SetDirsSet(); // the first start's directories dialog is modal

    const double firstClose = runWorkbench([](workbench::WorkbenchProgram& program) {
        ASSERT_NE(VForms, nullptr);
        VForms->OpenForm("Form1");
        TVisualForms* client = program.programCommands().Designer().Client();
        for (int placed = 1; placed <= 2; ++placed) {
            program.programCommands().MenuCommand("SpeedButton46");
            robot({"click", std::to_string(kFormLeft + 40 * placed), std::to_string(kFormTop + 40 * placed)});
            pumpUntil([&] { return visuals().size() == static_cast<size_t>(placed); });
        }
        EXPECT_EQ(visuals(), (std::vector<std::string>{"Button1", "Button2"}));
        // MERIDOLE_DESIGNER_SHOT=<file.png> keeps a picture of the screen at this point.
        if (const char* shot = std::getenv("MERIDOLE_DESIGNER_SHOT"))
            robot({"capture", "0", "0", "1280", "1024", shot});
        client->Button1Click();
        EXPECT_EQ(client->Reply, 2); // the designer's own count of objects
    });
    EXPECT_LT(firstClose, 3.0);

    const ObjectStore store = ObjectStore::ForWorkbench();
    for (const char* button : {"Button1", "Button2"})
        EXPECT_EQ(TxInifile(store.Description()).readSection(std::string("Form1.") + button),
                  (std::vector<std::string>{"Name", "Owner", "Left", "Top", "Width", "Height"}))
            << button;
    EXPECT_EQ(TxInifile(store.Description()).readString("Form1.Button2", "Left", ""), "80");
    EXPECT_EQ(TxInifile(store.Description()).readString("Form1.Button2", "Owner", ""), "Form1");

    // The next run loads both back into the designer.
    runWorkbench([](workbench::WorkbenchProgram& program) {
        VForms->OpenForm("Form1");
        TVisualForms* client = program.programCommands().Designer().Client();
        client->Button1Click();
        EXPECT_EQ(client->Reply, 2);
        EXPECT_EQ(VForms->Objects, (std::vector<TObjectListItem>{{"Form1", "Button1", "Button"}, {"Form1", "Button2", "Button"}}));
    });
    // No designer is left behind.
    EXPECT_NE(std::system(("pgrep -P " + std::to_string(::getpid()) + " java > /dev/null").c_str()), 0);
}
