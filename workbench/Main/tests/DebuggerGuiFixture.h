#pragma once
// What the debugger's whole-program tests share: scratch settings that find the kit and show no
// dialog, a scenario run once the start-up is over (the main window closed after it), and the
// watch tree read as texts. One program per test process: the program's debug link stays with
// the temporary directory of its first start.
#include "workbench/Debugger/tests/DebuggerTestSupport.h"

#include "bridges/debuglink/DebugLinkSession.h"
#include "editor/pages/TTabform.h"
#include "editor/settings/Init.h"
#include "editor/settings/KitLocator.h"
#include "platform/testing/ScratchDir.h"
#include "platform/testing/TestApplication.h"
#include "workbench/Core/TMainForm.h"
#include "workbench/Debugger/DebuggerCommands.h"
#include "workbench/Debugger/TJavaClient.h"
#include "workbench/Debugger/TWatch.h"
#include "workbench/Main/WorkbenchProgram.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace workbench::testing {

inline std::vector<std::string> childrenOf(QTreeWidgetItem* node)
{
    std::vector<std::string> texts;
    for (int i = 0; node && i < node->childCount(); ++i)
        texts.push_back(node->child(i)->text(0).toStdString());
    return texts;
}

inline QTreeWidgetItem* childNamed(QTreeWidgetItem* node, const std::string& text)
{
    for (int i = 0; node && i < node->childCount(); ++i)
        if (node->child(i)->text(0).toStdString() == text)
            return node->child(i);
    return nullptr;
}

inline bool contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// What a scenario works with: the run control, the watch window, the page in front, the menus.
struct Workbench {
    Workbench(TMainForm& form, ProgramCommands& commands)
        : form(form), commands(commands), control(commands.Debugger()->RunControl()), watch(*commands.Watch()),
          pages(*commands.Tabform()), page(pages.ActiveEditor)
    {
    }
    void menu(const char* item) { form.item(item)->trigger(); }
    std::string printed() const { return watch.PrintMemo->toPlainText().toStdString(); }
    std::string callbacks() const { return watch.CallbackMemo->toPlainText().toStdString(); }

    TMainForm& form;
    ProgramCommands& commands;
    DebugRunControl& control;
    TWatch& watch;
    TTabform& pages;
    TEditor* page;
};

class DebuggerGuiTest : public ::testing::Test {
protected:
    DebuggerGuiTest()
    {
        testing_support::application();
        setenv("MERIDOLE_SEARCH_ROOTS", roots.path().c_str(), 1);
        Init::SetShowTutorial(false);
        TDirectories dirs;
        dirs.JAVAC_PATH = findJavaKit();
        dirs.OUT_PATH = out.path();
        Init::SetDirs(dirs);
        Init::SetDirsSet();
    }
    ~DebuggerGuiTest() override { unsetenv("MERIDOLE_SEARCH_ROOTS"); }

    // Runs the program on the argument, the scenario once start-up is over and the debugger
    // server runs, then closes the main window. The server's process group is gone afterwards.
    void runScenario(const std::string& argument, const std::function<void(TMainForm&, ProgramCommands&)>& scenario)
    {
        WorkbenchProgram program(argument);
        pid_t serverGroup = 0;
        QTimer starter;
        starter.setInterval(10);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        QObject::connect(&starter, &QTimer::timeout, [&] {
            TMainForm* form = program.mainForm();
            if (!form)
                return;
            const bool late = std::chrono::steady_clock::now() > deadline;
            if ((!form->StartupDone || form->Busy) && !late)
                return;
            starter.stop();
            ProgramCommands& commands = program.programCommands();
            if (late) {
                ADD_FAILURE() << "the start-up did not end";
            } else if (!commands.Debugger()) {
                ADD_FAILURE() << "no debugger";
            } else if (!pumpUntil([] { return debuglink::processSession().serverStarted() == 1; })) {
                ADD_FAILURE() << "the debugger server did not start";
            } else {
                serverGroup = commands.JavaClient()->ServerProcess().id();
                scenario(*form, commands);
            }
            form->close();
        });
        starter.start();
        EXPECT_EQ(program.run(), 0);
        // The client ended the server with the program.
        EXPECT_NE(serverGroup, 0);
        for (int i = 0; i < 100 && groupAlive(serverGroup); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(groupAlive(serverGroup));
    }

    // The scenario on the workbench once start-up is over, the file's page in front.
    void runOn(const std::string& file, const std::function<void(Workbench&)>& scenario)
    {
        runScenario(file, [&](TMainForm& form, ProgramCommands& commands) {
            Workbench workbench(form, commands);
            ASSERT_NE(workbench.page, nullptr);
            scenario(workbench);
        });
    }

    testing_support::ScratchEnvironment environment;
    testing_support::ScratchDir roots;
    testing_support::ScratchDir project;
    testing_support::ScratchDir out;
};

} // namespace workbench::testing
