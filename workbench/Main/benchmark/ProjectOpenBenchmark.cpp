// meridole_project_open_benchmark: opening project files of many entries. For each size it
// writes a project whose Files section lists that many sources (all present in the project
// directory, the main source last), opens it through the Project menu's "Open..." of the
// program's project controller (offscreen), and closes it again. It prints the median wall time
// of the openings per size, the time per entry, and how the time per entry of each size
// compares with that of the smallest: opening grows linearly when the ratios stay near 1.
//
//   meridole_project_open_benchmark [--sizes 200,800,5000] [--repeat R]
#include "BenchmarkScratch.h"
#include "workbench/Core/TMainForm.h"
#include "workbench/Core/tests/MainWindowTestLinks.h"
#include "workbench/Main/ProgramCommands.h"
#include "workbench/Main/tests/ProjectForms.h"
#include "workbench/Project/TProjects.h"

#include "editor/pages/TTabform.h"
#include "editor/settings/TVars.h"
#include "platform/FileIO.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "meridole_project_open_benchmark: %s\n", what.c_str());
    std::exit(1);
}

// The program's main window, pages window and project controller, offscreen; message boxes
// answer No (a project file older than this system's is opened unconverted).
class Benchmark {
public:
    explicit Benchmark(const std::string& scratch) : scratch_(scratch)
    {
        mainForm_ = std::make_unique<workbench::TMainForm>(links_);
        mainForm_->Timer1->stop();
        tabform_.reset(commands_.CreateTabform(*mainForm_));
        project_.emplace(commands_, *mainForm_);
    }
    ~Benchmark()
    {
        project_.reset();
        tabform_.reset();
        mainForm_.reset();
    }

    // Writes the project "Many<count>" with `count` sources.
    void makeProject(int count)
    {
        name_ = "Many" + std::to_string(count);
        location_ = platform::joinPath(scratch_, name_);
        fs::create_directories(location_);
        files_.clear();
        for (int i = 1; i < count; ++i) {
            const std::string unit = name_ + "Part" + std::to_string(i);
            platform::writeFileAtomically(platform::joinPath(location_, unit + ".java"),
                                          "public class " + unit + " {\n}\n");
            files_.push_back(unit + ".java");
        }
        platform::writeFileAtomically(platform::joinPath(location_, name_ + ".java"),
                                      "public class " + name_ + " {\n}\n");
        files_.push_back(name_ + ".java");
    }

    // One opening of the project through the Project menu; the project is closed afterwards.
    double open()
    {
        const Clock::time_point start = Clock::now();
        project_->open(location_, name_, 0, files_);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!Vars->Project.Open || tabform_->EditorCount() != static_cast<int>(files_.size()))
            fail("the project " + name_ + " did not open with its " + std::to_string(files_.size()) + " pages");
        if (!project_->projects->CloseProject())
            fail("the project " + name_ + " did not close");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return seconds;
    }

private:
    std::string scratch_;
    std::string name_;
    std::string location_;
    std::vector<std::string> files_;
    platform::ScriptedMessageBoxes boxes_;
    platform::ScopedMessageBoxPresenter presenter_{boxes_};
    workbench::ProgramCommands commands_;
    workbench::testing::CommandLinks links_{commands_, 2};
    std::unique_ptr<workbench::TMainForm> mainForm_;
    // The forms go before the main window, the project's before the pages window.
    std::unique_ptr<TTabform> tabform_;
    std::optional<workbench::testing::ProjectForms> project_;
};

// The pages window comes to the front once as a project opens and once as it closes (each a
// series of pages); the offscreen platform cannot stack windows and says so at every raise. The
// figures stay readable without that line; every other message of Qt passes.
QtMessageHandler qtHandler = nullptr;

void withoutRaiseNotices(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message == QLatin1String("This plugin does not support raise()"))
        return;
    qtHandler(type, context, message);
}

std::string textArgument(int argc, char** argv, const std::string& name, const std::string& fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (argv[i] == name)
            return argv[i + 1];
    return fallback;
}

std::vector<int> sizesOf(const std::string& text)
{
    std::vector<int> sizes;
    std::istringstream list(text);
    for (std::string item; std::getline(list, item, ',');)
        if (const int size = std::atoi(item.c_str()); size > 0)
            sizes.push_back(size);
    if (sizes.empty())
        fail("no sizes in \"" + text + "\"");
    return sizes;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<int> sizes = sizesOf(textArgument(argc, argv, "--sizes", "200,800,5000"));
    const int repeat = std::max(1, std::atoi(textArgument(argc, argv, "--repeat", "3").c_str()));

    const workbench::testing::BenchmarkScratch scratch;
    qtHandler = qInstallMessageHandler(withoutRaiseNotices);
    QApplication application(argc, argv);
    workbench::testing::BenchmarkScratch::UseProgramSettings();
    {
        Benchmark benchmark(scratch.path());
        std::printf("opening a project file, median of %d openings\n", repeat);
        std::printf("  %8s %10s %16s %8s\n", "entries", "seconds", "ms per entry", "ratio");
        double firstPerEntry = 0;
        for (const int size : sizes) {
            benchmark.makeProject(size);
            std::vector<double> times;
            for (int i = 0; i < repeat; ++i)
                times.push_back(benchmark.open());
            const double seconds = median(times);
            const double perEntry = seconds * 1000 / size;
            if (firstPerEntry == 0)
                firstPerEntry = perEntry;
            std::printf("  %8d %10.2f %16.3f %8.2f\n", size, seconds, perEntry, perEntry / firstPerEntry);
            std::fflush(stdout);
        }
        std::printf("  (ratio: time per entry against the first size; linear opening keeps it near 1)\n");
    }
    return 0;
}
