#pragma once
// The compile road's fixture (real main window and pages window offscreen, the program's
// commands, real javac through the redirector) with the run road of the program, and a kit
// whose javac is the installed one and whose java is a recording program: each run leaves a
// record of its working directory, CLASSPATH, locale and arguments.
#include "CompileFixture.h"
#include "workbench/Core/tests/ProcessEventsUntil.h"

#include "java/appletviewer/AppletHost.h"
#include "workbench/Core/ClassPath.h"
#include "workbench/Run/RunRoad.h"

#include <algorithm>

namespace run_testing {

namespace fs = std::filesystem;

// A browser program that writes its arguments, one a line, into the record file (which appears
// whole).
inline std::string writeRecordingBrowser(const testing_support::ScratchDir& files, const std::string& name,
                                         const std::string& record)
{
    const std::string program = files.write(name, "#!/bin/sh\nprintf '%s\\n' \"$@\" >\"$0.part\"; mv \"$0.part\" " +
                                                      build::ShellQuoted(record) + "\n");
    fs::permissions(program, fs::perms::owner_all);
    return program;
}

class RunFixture : public compile_testing::CompileFixture {
protected:
    RunFixture()
    {
        realKit = Vars->Dirs.JAVAC_PATH;
        recordingKit = files.file("kit");
        fs::create_directories(recordingKit + "/bin");
        fs::create_symlink(platform::joinPath(realKit, "bin", "javac"), recordingKit + "/bin/javac");
        fs::create_directories(files.file("java-runs"));
        const std::string records = build::ShellQuoted(files.file("java-runs"));
        files.write("kit/bin/java",
                    "#!/bin/sh\n"
                    "{ echo \"pwd=$(pwd)\"; echo \"CLASSPATH=${CLASSPATH-}\"; echo \"LC_ALL=${LC_ALL-}\";\n"
                    "  for a in \"$@\"; do echo \"arg=$a\"; done; } >" + records + "/run.$$.part\n"
                    "mv " + records + "/run.$$.part " + records + "/run.$$\n");
        fs::permissions(recordingKit + "/bin/java", fs::perms::owner_all);
        Vars->Dirs.JAVAC_PATH = recordingKit;
    }
    ~RunFixture() override
    {
        for (run::ConsoleWindow* console : road().Consoles())
            delete console;
    }

    run::RunRoad& road() { return commands.Run().Road(); }

    // The records of the java runs so far, each as its lines.
    std::vector<std::vector<std::string>> javaRuns() const
    {
        std::vector<std::vector<std::string>> result;
        for (const auto& entry : fs::directory_iterator(files.file("java-runs")))
            if (entry.path().extension() != ".part")
                result.push_back(compile_testing::linesOf(platform::readFileBytes(entry.path()).value_or("")));
        return result;
    }
    void forgetJavaRuns() const
    {
        for (const auto& entry : fs::directory_iterator(files.file("java-runs")))
            fs::remove(entry.path());
    }
    // Waits for the next java run (at most a few seconds); its record, empty when none came.
    std::vector<std::string> nextJavaRun() const
    {
        workbench::testing::processEventsUntil([&] { return !javaRuns().empty(); });
        std::vector<std::vector<std::string>> runs = javaRuns();
        forgetJavaRuns();
        return runs.empty() ? std::vector<std::string>() : runs.front();
    }
    // No java run comes within a short while.
    bool noJavaRun() const
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        while (std::chrono::steady_clock::now() < end) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            if (!javaRuns().empty())
                return false;
        }
        return true;
    }

    std::string classPath() const
    {
        return build::GetClasspath(Vars->Dirs, Init::GetCompilerOptions(), platform::programDirectory());
    }
    std::vector<std::string> applicationRun(const std::string& className) const
    {
        return {"pwd=" + Vars->Dirs.TEMP_PATH, "CLASSPATH=", "LC_ALL=C.UTF-8", "arg=-classpath", "arg=" + classPath(),
                "arg=" + className};
    }
    // The viewer's: its own classes first, then the rest of the user's programs' class path.
    std::string viewerClassPath() const
    {
        const std::string lib = platform::programPath("lib");
        std::string rest = classPath();
        rest.erase(rest.find(":" + lib), lib.size() + 1);
        return lib + ":" + rest;
    }
    std::vector<std::string> viewerRun(const std::string& page) const
    {
        return {"pwd=" + Vars->Dirs.TEMP_PATH, "CLASSPATH=" + viewerClassPath(), "LC_ALL=C.UTF-8",
                "arg=" + std::string(applethost::MainClass), "arg=" + applethost::PageUrl(page)};
    }

    void closeAllPages()
    {
        while (tabform->EditorCount() > 0)
            tabform->CloseEditor(tabform->GetEditorByIdent(0));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::string realKit;
    std::string recordingKit;
};

} // namespace run_testing
