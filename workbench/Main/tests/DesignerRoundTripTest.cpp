// The whole design road under a display of its own, through the workbench's own commands: a new
// applet project opens its form in the real designer, the Button speed button and a click place
// Button1, then Button2, the project's form description holds both, a new Frame file opens its
// form too; the project saved, closed and opened again from the file history loads both buttons
// back into the designer; closing the workbench ends the designer at once. The screen with the
// reloaded form is kept as screenshots/designer-project.png beside the test program.
#include "designer/tests/DesignerWorkbench.h"

#include "designer/client/TVisualForms.h"
#include "designer/controller/TVForms.h"
#include "editor/filetypes/RecordingFileTypes.h"
#include "editor/pages/TEditor.h"
#include "editor/pages/TTabform.h"
#include "editor/settings/Init.h"
#include "editor/settings/TVars.h"
#include "editor/settings/TxInifile.h"
#include "java/appletviewer/testing/X11Windows.h"
#include "platform/MessageBox.h"
#include "platform/ProgramDirs.h"
#include "platform/testing/ScratchDir.h"
#include "platform/testing/TestApplication.h"
#include "workbench/Core/TMainForm.h"
#include "workbench/Main/WorkbenchProgram.h"
#include "workbench/Project/TProjectFile.h"
#include "workbench/Project/tests/ScriptedProjectDialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace design_testing;

namespace {

// The project's form description: the working copy of the open project.
TxInifile description()
{
    return TxInifile(workbench::TProjectFile::WorkingCopy());
}

} // namespace

TEST(DesignerRoundTrip, AProjectFormKeepsItsButtonsAcrossSaveCloseAndOpen)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    testing_support::ScratchEnvironment environment;
    ProgramTree tree;
    testing_support::ScratchDir files;
    const std::string demoDir = files.file("Demo project");
    fs::create_directories(demoDir);
    testing_support::application();
    filetypes::RecordingFileTypes registry;
    filetypes::ScopedFileTypeRegistry registryScope(registry);
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedMessageBoxPresenter presenter(boxes);
    Init::SetShowTutorial(false);
    Init::SetDirsSet(); // the first start's directories dialog is modal

    workbench::testing::ScriptedProjectDialogs dialogs;
    workbench::WorkbenchProgram program("");
    double closeSeconds = -1;
    std::chrono::steady_clock::time_point closing;
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        workbench::TMainForm* form = program.mainForm();
        if (!form || !form->StartupDone || form->Busy)
            return;
        driver.stop();
        // Whatever fails below, the workbench closes at the end.
        struct Closer {
            workbench::TMainForm* form;
            std::chrono::steady_clock::time_point& closing;
            ~Closer()
            {
                closing = std::chrono::steady_clock::now();
                form->close();
            }
        } closer{form, closing};
        auto run = [form](const char* item) { form->item(item)->trigger(); };
        dialogs.newProject = dynamic_cast<workbench::TNewProject*>(program.forms().form("TNewProject"));
        dialogs.newProPath = dynamic_cast<workbench::TNewProPath*>(program.forms().form("TNewProPath"));
        dialogs.newFileName = dynamic_cast<workbench::TGetNewProFileName*>(program.forms().form("TGetNewProFileName"));
        ASSERT_TRUE(dialogs.newProject && dialogs.newProPath && dialogs.newFileName);
        program.programCommands().Project().SetDialogs(&dialogs);
        TVisualForms* designer = program.programCommands().Designer().Client();
        ASSERT_NE(designer, nullptr);

        // A new applet project: its main source's form opens in the designer.
        dialogs.newProjects.push_back(
            workbench::testing::newProjectEntries("Demo", demoDir, &workbench::TNewProject::RadioButton1));
        run("New1");
        ASSERT_TRUE(Vars->Project.Open);
        ASSERT_TRUE(x11testing::waitForWindow("Demo"));

        // The Button speed button, then a click into the form, twice.
        for (int placed = 1; placed <= 2; ++placed) {
            form->speedButton("SpeedButton46")->click();
            robot({"click", std::to_string(kFormLeft + 40 * placed), std::to_string(kFormTop + 40 * placed)});
            pumpUntil([&] { return description().readSection("Demo.Visuals").size() == static_cast<size_t>(placed); });
        }
        EXPECT_EQ(description().readSection("Demo.Visuals"), (std::vector<std::string>{"Button1", "Button2"}));
        for (const char* button : {"Button1", "Button2"}) {
            EXPECT_EQ(description().readSection(std::string("Demo.") + button),
                      (std::vector<std::string>{"Name", "Owner", "Left", "Top", "Width", "Height"}))
                << button;
            EXPECT_EQ(description().readString(std::string("Demo.") + button, "Owner", ""), "Demo");
        }
        EXPECT_EQ(description().readString("Demo.Button2", "Left", ""), "80");
        EXPECT_EQ(description().readString("Demo.Button2", "Top", ""), "80");

        // A new Frame file of the project opens its own form.
        dialogs.newFiles.push_back(workbench::testing::newFileEntries("MainFrame", "Frame"));
        run("Hinzufgen1");
        EXPECT_TRUE(x11testing::waitForWindow("MainFrame"));

        // Saved, closed, and opened again from the file history: both buttons are loaded back.
        run("Save1");
        run("Close1");
        ASSERT_FALSE(Vars->Project.Open);
        EXPECT_TRUE(x11testing::waitUntilGone("Demo"));
        // The designer reports each closed form; its objects leave the list.
        pumpUntil([] { return VForms->Objects.empty(); });
        EXPECT_TRUE(VForms->Objects.empty());
        EXPECT_EQ(Init::GetHistory(1, false), demoDir + "/Demo.qnp");
        run("History1");
        ASSERT_TRUE(Vars->Project.Open);
        EXPECT_TRUE(x11testing::waitForWindow("Demo"));
        EXPECT_TRUE(x11testing::waitForWindow("MainFrame"));
        designer->Button1Click();
        EXPECT_EQ(designer->Reply, 2); // the designer's own count of its objects
        EXPECT_EQ(VForms->Objects,
                  (std::vector<TObjectListItem>{{"Demo", "Button1", "Button"}, {"Demo", "Button2", "Button"}}));
        // The picture: the Frame's window, opened last and on top, closed to hide, so the project's
        // form shows its two buttons.
        EXPECT_TRUE(x11testing::closeWindow("MainFrame"));
        EXPECT_TRUE(x11testing::waitUntilGone("MainFrame"));
        pumpUntil([] { return false; }, 1s);
        const std::string shots = QCoreApplication::applicationDirPath().toStdString() + "/screenshots";
        fs::create_directories(shots);
        EXPECT_TRUE(x11testing::saveScreenshot(shots + "/designer-project.png"));
        EXPECT_TRUE(boxes.shown().empty()) << boxes.shown().front().text;
    });
    driver.start();
    EXPECT_EQ(program.run(), 0);
    closeSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - closing).count();
    EXPECT_LT(closeSeconds, 3.0);
    // No designer is left behind.
    EXPECT_NE(std::system(("pgrep -P " + std::to_string(::getpid()) + " java > /dev/null").c_str()), 0);
}
