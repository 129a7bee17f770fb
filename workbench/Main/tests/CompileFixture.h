#pragma once
// The real main window, pages window and project controller, offscreen, with the build commands
// of the program, scripted message boxes, and the program tree's redirector and the installed
// javac. The
// redirector is reached through a small script that records each run (the batch's javac line
// and the redirector's process id) before it hands over to the real one.
#include "platform/testing/TestApplication.h"

#include "editor/pages/TEditor.h"
#include "editor/pages/TTabform.h"
#include "editor/settings/Init.h"
#include "editor/settings/TVars.h"
#include "notices/Notices.h"
#include "platform/FileIO.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/ProgramDirs.h"
#include "platform/TextCodec.h"
#include "platform/testing/ScratchDir.h"
#include "ProjectForms.h"
#include "workbench/Core/tests/FreshSettings.h"
#include "workbench/Core/tests/MainWindowTestLinks.h"
#include "workbench/Build/BuildCommands.h"
#include "workbench/Build/CompileBatch.h"
#include "workbench/Build/TCompileinfo.h"
#include "workbench/Main/ProgramCommands.h"
#include "workbench/Core/TMainForm.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace compile_testing {

// Some process runs javac on the copy.
inline bool javacRuns(const std::string& copy)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        std::ifstream file(entry.path() / "cmdline");
        std::string commandLine((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (commandLine.find("javac") != std::string::npos && commandLine.find(copy) != std::string::npos)
            return true;
    }
    return false;
}

// Acts once, as soon as javac runs on the copy: looked for every 5 ms while the command under
// test lets events run. acted() says whether it came to that.
class WhenJavacRuns {
public:
    WhenJavacRuns(std::string copy, std::function<void()> act)
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this, copy = std::move(copy), act = std::move(act)] {
            if (!javacRuns(copy))
                return;
            timer_.stop();
            acted_ = true;
            act();
        });
        timer_.start();
    }
    bool acted() const { return acted_; }

private:
    QTimer timer_;
    bool acted_ = false;
};

inline std::vector<std::string> linesOf(const std::string& text)
{
    return platform::splitLines(text);
}

class CompileFixture : public ::testing::Test {
protected:
    CompileFixture()
    {
        testing_support::application();
        workbench::testing::freshSettings();
        Vars->Dirs.OUT_PATH = files.file("OUTPUT");
        mainForm = std::make_unique<workbench::TMainForm>(links);
        tabform = commands.CreateTabform(*mainForm);
        projectForms.emplace(commands, *mainForm);
        const std::string wrapper = files.file("redirector-recorder");
        platform::writeFileAtomically(
            wrapper,
            "#!/bin/sh\n"
            "head -n 1 \"$TMPDIR/redirector.bat\" >>" + build::ShellQuoted(files.file("runs.log")) + "\n"
            "echo $$ >>" + build::ShellQuoted(files.file("groups.log")) + "\n"
            "exec " + build::ShellQuoted(platform::programPath("DATA/redirector")) + " \"$@\"\n");
        std::filesystem::permissions(wrapper, std::filesystem::perms(0755));
        build().Road().SetRedirector(wrapper);
    }
    ~CompileFixture() override
    {
        projectForms.reset();
        delete tabform;
        mainForm.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete Vars;
        Vars = nullptr;
    }

    workbench::BuildCommands& build() { return commands.Build(); }
    workbench::testing::ProjectForms& project() { return *projectForms; }
    build::TCompileinfo& progress() { return build().Compileinfo(); }
    void run(const char* item) { mainForm->item(item)->trigger(); }
    void click(const char* button) { mainForm->speedButton(button)->click(); }
    std::string temp(const std::string& name) const { return platform::joinPath(Vars->Dirs.TEMP_PATH, name); }
    std::string output(const std::string& name) const { return platform::joinPath(Vars->Dirs.OUT_PATH, name); }

    TEditor* open(const std::string& path)
    {
        return commands.DateiOeffnen(path, true) ? tabform->ActiveEditor : nullptr;
    }

    // The javac lines of the batches run so far.
    std::vector<std::string> runs() const { return linesOf(files.read("runs.log")); }
    // The process groups of the runs (each redirector leads one).
    std::vector<pid_t> groups() const
    {
        std::vector<pid_t> result;
        for (const std::string& line : linesOf(files.read("groups.log")))
            result.push_back(std::stoi(line));
        return result;
    }

    std::vector<std::string> paneLines()
    {
        std::vector<std::string> lines;
        for (const std::u32string& line : build().Road().Controller().Output().Pane().Lines)
            lines.push_back(platform::toUtf8(line));
        return lines;
    }
    bool outputShown() { return build().Road().Controller().Output().OutputVisible(); }

    std::vector<int32_t> errorMarks(const TEditor& page) const
    {
        std::vector<int32_t> lines;
        for (int32_t i = 0; i < page.xEditor->MarkCount(TxEditor::ErrorMark); ++i)
            lines.push_back(page.xEditor->GetMark(TxEditor::ErrorMark, i));
        return lines;
    }

    testing_support::ScratchEnvironment environment;
    testing_support::ScratchDir files;
    workbench::testing::HookedBoxes boxes;
    platform::ScopedMessageBoxPresenter presenter{boxes};
    workbench::ProgramCommands commands;
    workbench::testing::CommandLinks links{commands, 2};
    std::unique_ptr<workbench::TMainForm> mainForm;
    TTabform* tabform = nullptr;
    std::optional<workbench::testing::ProjectForms> projectForms;
};

} // namespace compile_testing
