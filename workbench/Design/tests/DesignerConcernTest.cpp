// The designer's commands in the workbench: the Visuals page, "Remove component", the grid and
// the "Visual" button, with a scripted designer at the other end of the design link; and no
// designer start from a program folder that other users may write.
#include "designer/tests/ScriptedDesigner.h"

#include "designer/client/TVisualForms.h"
#include "designer/controller/TVForms.h"
#include "designer/inspector/TInspector.h"
#include "designer/wizard/TAppletwizard.h"
#include "notices/Notices.h"
#include "platform/MessageBox.h"
#include "platform/testing/ScopedVariables.h"
#include "platform/testing/ScratchDir.h"
#include "editor/settings/TVars.h"
#include "platform/testing/TestApplication.h"
#include "workbench/Design/DesignerConcern.h"

#include <QComboBox>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

using design_testing::Received;
using design_testing::ScriptedDesigner;
using workbench::DesignerConcern;

TEST(DesignerConcern, ButtonsAndMenuItemsReachTheDesigner)
{
    design_testing::linkEnvironment();
    testing_support::application();
    TVars vars;
    TVars* saved = Vars;
    Vars = &vars;
    {
        DesignerConcern concern;
        concern.CreateFormController(nullptr);
        EXPECT_EQ(VForms, concern.Controller());
        EXPECT_EQ(concern.FormLink(), concern.Controller());
        TVisualForms* client = concern.CreateClient();
        ASSERT_NE(concern.Window(), 0u);
        VF_Initialize_DLL(concern.Window());
        {
            ScriptedDesigner designer;
            for (const char* item : {"SpeedButton46", "SpeedButton63", "SpeedButton52", "SetGrid"})
                EXPECT_TRUE(concern.Commands().run(item)) << item;
            EXPECT_FALSE(concern.Commands().has("SpeedButton56")); // a button without a class
            vars.Visual = TVisualdata{"Form1", "Visualmain", "Form1"};
            concern.Commands().run("Deletecomponent1"); // the form itself is not removed here
            vars.Visual = TVisualdata{"Button1", "Button", "Form1"};
            concern.Commands().run("Deletecomponent1");
            concern.ShowVisualForm();
            EXPECT_EQ(designer.received(), (std::vector<Received>{{1, "Button", "Button", ""},
                                                                  {1, "FindDialog", "FindDialog", ""},
                                                                  {1, "Rectangle", "Rectangle", ""},
                                                                  {9, "true 8 8", "Rectangle", ""},
                                                                  {8, "Form1 Button Button1", "Rectangle", ""},
                                                                  {13, "Form1 Button Button1", "Rectangle", ""}}));
        }
        VF_Initialize_DLL(0); // nobody is left to answer the quit
        delete client;
        // The controller sends nothing once the client is gone.
        concern.Controller()->CloseForm("Form1");
    }
    EXPECT_EQ(VForms, nullptr);
    Vars = saved;
}

TEST(DesignerConcern, InspectorItemsAndTheAppletAssistant)
{
    testing_support::application();
    TVars vars;
    TVars* saved = Vars;
    Vars = &vars;
    {
        DesignerConcern concern;
        concern.CreateFormController(nullptr);
        TInspector* inspector = concern.CreateInspector(nullptr);
        ASSERT_NE(inspector, nullptr);
        EXPECT_EQ(concern.Inspector(), inspector);
        // The form controller shows its objects in the inspector.
        concern.Controller()->Objects = {{"Form1", "Button1", "Button"}};
        vars.Visual = TVisualdata{"Button1", "Button", "Form1"};
        concern.Controller()->UpdateObjectList();
        EXPECT_EQ(inspector->ObjectListCombo->currentText(), "Button Button1");

        EXPECT_TRUE(concern.Commands().run("Inspector1"));
        EXPECT_TRUE(inspector->isVisible());
        EXPECT_TRUE(concern.Commands().run("Inspector2"));
        EXPECT_TRUE(concern.Commands().run("Inspector1"));
        EXPECT_FALSE(inspector->isVisible());

        // A wizard file of the command line whose template is missing: the box, and no window.
        std::vector<std::string> opened;
        TAppletwizard* wizard = concern.CreateAppletwizard(
            nullptr, [&](const std::string& name) { opened.push_back(name); return false; }, {});
        ASSERT_EQ(concern.Appletwizard(), wizard);
        platform::ScriptedMessageBoxes boxes;
        platform::ScopedMessageBoxPresenter scope(boxes);
        testing_support::ScratchDir files;
        concern.ExecuteWizard(files.write("Gone.wiz", "[Properties]\nText=String\n"));
        EXPECT_EQ(boxes.shown().size(), 1u);
        EXPECT_TRUE(opened.empty());
        EXPECT_TRUE(concern.Commands().has("Appletwizard1"));
    }
    Vars = saved;
}

// A program tree whose lib every user may write: the designer is not started, and the box names
// the folder. The kit's java here only notes that it ran.
TEST(DesignerConcern, NoDesignerStartsFromALibOthersMayWrite)
{
    design_testing::linkEnvironment();
    testing_support::application();
    notices::update();
    testing_support::ScratchDir files;
    const std::string tree = files.file("tree");
    std::filesystem::create_directories(tree + "/lib");
    std::filesystem::permissions(tree + "/lib", std::filesystem::perms::all);
    const std::string java = files.write("kit/bin/java", "#!/bin/sh\ntouch '" + files.file("java-ran") + "'\n");
    std::filesystem::permissions(java, std::filesystem::perms::owner_all);
    testing_support::ScopedVariables programDirectory("MERIDOLE_PROGRAM_DIR", tree);
    TVars vars;
    vars.Dirs.JAVAC_PATH = files.file("kit");
    TVars* saved = Vars;
    Vars = &vars;
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedMessageBoxPresenter scope(boxes);
    {
        DesignerConcern concern;
        concern.CreateFormController(nullptr);
        std::unique_ptr<TVisualForms> client(concern.CreateClient());
        concern.Start();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_NE(boxes.shown()[0].text.find(tree + "/lib is put on no class path"), std::string::npos)
            << boxes.shown()[0].text;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_FALSE(std::filesystem::exists(files.file("java-ran")));
    }
    Vars = saved;
}
