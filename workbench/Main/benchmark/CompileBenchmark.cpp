// meridole_compile_benchmark: the compile road against bare javac. It makes a small project (a
// main source and four others) and a 20-file project, opens each with the program's project
// controller (through the Project menu) and compiles it through the compile road (offscreen,
// with the program tree's redirector and the installed javac), and runs javac by itself with
// the same arguments, one call per source in the same order. A first road run warms the caches;
// then road and bare javac take turns, so a machine growing busier weighs on both sides alike.
// It prints the medians of the wall times, their ratio against the goal of 1.10, and, for
// information, one javac call over all 20 files.
//
//   meridole_compile_benchmark [--small N] [--repeat R] [--large N] [--large-repeat R]
//   (--large 0 leaves the 20-file project out; CTest runs --small 2 --repeat 1 --large 0)
#include "BenchmarkScratch.h"
#include "workbench/Build/CompileBatch.h"
#include "workbench/Build/CompileRoad.h"
#include "workbench/Core/ClassPath.h"
#include "workbench/Core/TMainForm.h"
#include "workbench/Core/tests/MainWindowTestLinks.h"
#include "workbench/Main/ProgramCommands.h"
#include "workbench/Main/tests/ProjectForms.h"
#include "workbench/Project/TProjects.h"

#include "editor/pages/TEditor.h"
#include "editor/pages/TTabform.h"
#include "editor/settings/TVars.h"
#include "platform/FileIO.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/ProgramDirs.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Measured {
    double road = 0;
    double bare = 0;
};

// The program's main window, pages window and project controller, offscreen; the projects are
// opened and compiled through the controller as the Project menu and the compile command do.
class Benchmark {
public:
    explicit Benchmark(const std::string& scratch) : scratch_(scratch)
    {
        Vars->Dirs.OUT_PATH = platform::joinPath(scratch, "OUTPUT");
        mainForm_ = std::make_unique<workbench::TMainForm>(links_);
        tabform_.reset(commands_.CreateTabform(*mainForm_));
        project_.emplace(commands_, *mainForm_);
    }

    // Writes a project of `count` files (the main source among them, listed last) and opens it.
    void makeProject(const std::string& name, int count)
    {
        if (!project_->projects->CloseProject())
            fail("the last project did not close");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const std::string location = platform::joinPath(scratch_, name);
        fs::create_directories(location);
        files_.clear();
        std::string uses;
        for (int i = 1; i < count; ++i) {
            const std::string unit = name + "Part" + std::to_string(i);
            platform::writeFileAtomically(platform::joinPath(location, unit + ".java"),
                                          "public class " + unit + " {\n    static int value() { return " +
                                              std::to_string(i) + "; }\n}\n");
            files_.push_back(unit + ".java");
            uses += " + " + unit + ".value()";
        }
        platform::writeFileAtomically(platform::joinPath(location, name + ".java"),
                                      "#define START 0\npublic class " + name +
                                          " {\n    public static void main(String[] args) {\n        System.out.println(START" +
                                          uses + ");\n    }\n}\n");
        files_.push_back(name + ".java");
        project_->open(location, name, 0, files_);
        if (!Vars->Project.Open || tabform_->EditorCount() != count)
            fail("the project " + name + " did not open");
    }

    // One compile of the whole project through the road, every source compiled anew.
    double compileThroughRoad()
    {
        for (int i = 0; i < tabform_->EditorCount(); ++i)
            tabform_->GetEditorByIdent(i)->xEditor->Compiled = false;
        const Clock::time_point start = Clock::now();
        if (!commands_.Build().Road().Compile(tabform_->GetEditorByIdent(0), false))
            fail("the compile road failed on " + Vars->Project.Name);
        return secondsSince(start);
    }

    // The same javac calls, by themselves: one per source in the road's order.
    double compileBare()
    {
        const Clock::time_point start = Clock::now();
        for (const std::string& file : files_)
            if (runJavac({file}) != 0)
                fail("javac failed on " + file);
        return secondsSince(start);
    }

    double compileAllAtOnce()
    {
        const Clock::time_point start = Clock::now();
        if (runJavac(files_) != 0)
            fail("javac failed on the whole project");
        return secondsSince(start);
    }

private:
    int runJavac(const std::vector<std::string>& sources)
    {
        build::CompileBatch batch;
        batch.KitDirectory = Vars->Dirs.JAVAC_PATH;
        batch.TempDirectory = Vars->Dirs.TEMP_PATH;
        batch.SourceName = sources.front();
        batch.Options = project_->projects->CompilerOptions();
        batch.Classpath = build::GetClasspath(Vars->Dirs, batch.Options, platform::programDirectory());
        batch.OutputDirectory = Vars->Dirs.OUT_PATH;
        platform::ProcessStart how;
        how.program = platform::joinPath(batch.KitDirectory, "bin", "javac");
        how.arguments = build::JavacArguments(batch);
        for (size_t i = 1; i < sources.size(); ++i)
            how.arguments.push_back(platform::joinPath(batch.TempDirectory, sources[i]));
        how.workingDirectory = batch.TempDirectory;
        how.environment = {{"LC_ALL", "C.UTF-8"}};
        how.standardError = platform::joinPath(scratch_, "bare-javac.txt");
        return platform::Process::start(how).wait();
    }

    [[noreturn]] void fail(const std::string& what)
    {
        std::fprintf(stderr, "meridole_compile_benchmark: %s\n", what.c_str());
        std::exit(1);
    }

    std::string scratch_;
    std::vector<std::string> files_;
    workbench::ProgramCommands commands_;
    workbench::testing::CommandLinks links_{commands_, 2};
    std::unique_ptr<workbench::TMainForm> mainForm_;
    // The forms go before the main window, the project's before the pages window.
    std::unique_ptr<TTabform> tabform_;
    std::optional<workbench::testing::ProjectForms> project_;
};

void printRatio(const Measured& measured)
{
    std::printf("  compile road              %7.2f s\n", measured.road);
    std::printf("  bare javac, same calls    %7.2f s\n", measured.bare);
    std::printf("  ratio                     %7.2f   (goal: at most 1.10)\n", measured.road / measured.bare);
}

int argument(int argc, char** argv, const std::string& name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (argv[i] == name)
            return std::atoi(argv[i + 1]);
    return fallback;
}

} // namespace

int main(int argc, char** argv)
{
    const int smallFiles = std::max(2, argument(argc, argv, "--small", 5));
    const int repeat = std::max(1, argument(argc, argv, "--repeat", 5));
    const int largeFiles = argument(argc, argv, "--large", 20);
    const int largeRepeat = std::max(1, argument(argc, argv, "--large-repeat", 3));

    const workbench::testing::BenchmarkScratch scratch;
    QApplication application(argc, argv);
    workbench::testing::BenchmarkScratch::UseProgramSettings();
    int result = 0;
    {
        Benchmark benchmark(scratch.path());
        benchmark.makeProject("Small", smallFiles);
        std::vector<double> road, bare;
        benchmark.compileThroughRoad(); // a first run warms the file caches for both sides
        for (int i = 0; i < repeat; ++i) {
            road.push_back(benchmark.compileThroughRoad());
            bare.push_back(benchmark.compileBare());
        }
        std::printf("small project: %d files, median of %d runs\n", smallFiles, repeat);
        printRatio({median(road), median(bare)});

        if (largeFiles > 0) {
            benchmark.makeProject("Large", largeFiles);
            road.clear();
            bare.clear();
            benchmark.compileThroughRoad(); // warms the caches for the new sources
            for (int i = 0; i < largeRepeat; ++i) {
                road.push_back(benchmark.compileThroughRoad());
                bare.push_back(benchmark.compileBare());
            }
            std::printf("large project: %d files, median of %d runs\n", largeFiles, largeRepeat);
            printRatio({median(road), median(bare)});
            std::printf("  one javac over all files  %7.2f s   (for information)\n", benchmark.compileAllAtOnce());
        }
    }
    return result;
}
