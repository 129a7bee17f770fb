#pragma once
// The workbench program's real main window, forms and commands, offscreen, with scratch
// settings and temporary directories, scripted message boxes and file dialogs, and a recording
// script as the browser. The start-up body does not run (no kit search); the fixture does what
// the tests need of it: settings into Vars, the language's texts, the menu state and the
// palette pages.
#include "platform/testing/ScopedVariables.h"
#include "ModalScript.h"
#include "workbench/Core/tests/ProcessEventsUntil.h"
#include "platform/testing/TestApplication.h"

#include "editor/pages/TEditor.h"
#include "editor/pages/TTabform.h"
#include "editor/settings/Init.h"
#include "editor/settings/TVars.h"
#include "notices/Notices.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/testing/ScratchDir.h"
#include "workbench/Main/StartupSequence.h"
#include "workbench/Core/TMainForm.h"
#include "workbench/Main/WorkbenchProgram.h"
#include "workbench/Core/DesignerLink.h"

#include <QAction>
#include <QCoreApplication>
#include <QToolButton>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace workbench::testing {

// What the commands asked of the visual designer.
class RecordingDesigner : public DesignerLink {
public:
    std::vector<std::string> calls;
    void NewObject(const std::string& objectClass, const std::string& bean) override
    {
        calls.push_back("NewObject:" + objectClass + ":" + bean);
    }
    void SetGrid(bool enabled, const std::string& x, const std::string& y) override
    {
        calls.push_back(std::string("SetGrid:") + (enabled ? "1" : "0") + ":" + x + ":" + y);
    }
};

// A browser that writes each start's arguments as one line "[a][b]" into a file.
class RecordingProgram {
public:
    explicit RecordingProgram(const testing_support::ScratchDir& dir, const std::string& name = "browser")
        : record_(dir.file(name + ".record"))
    {
        // One write per start, so starts that run at the same time do not mix their lines.
        path_ = dir.write(name, "#!/bin/sh\nline=$(printf '[%s]' \"$@\")\nprintf '%s\\n' \"$line\" >> '" + record_ + "'\n");
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    }
    const std::string& path() const { return path_; }
    // The lines recorded so far, after waiting for the expected number of starts.
    std::vector<std::string> lines(size_t expected) const
    {
        processEventsUntil([&] { return read().size() >= expected; });
        return read();
    }

private:
    std::vector<std::string> read() const;
    std::string path_;
    std::string record_;
};

class ProgramFixture : public ::testing::Test {
protected:
    ProgramFixture();
    ~ProgramFixture() override;

    TMainForm& form() const { return *program->mainForm(); }
    MainWindowConcerns& concerns() const { return program->programCommands().MainWindow(); }
    TTabform& pages() const { return *program->programCommands().Tabform(); }
    void run(const char* item) { form().item(item)->trigger(); }
    void click(const char* button) { form().speedButton(button)->click(); }
    // Puts the language's texts everywhere, as the language dialog's OK does.
    void useLanguage(int language);
    TEditor* openPage(const std::string& file);

    testing_support::ScratchEnvironment environment;
    testing_support::ScratchDir files;
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedMessageBoxPresenter presenter{boxes};
    RecordingDesigner designer;
    RecordingProgram browser{files};
    std::unique_ptr<WorkbenchProgram> program;
};

} // namespace workbench::testing
