// meridole_end_snapshot_benchmark: what the snapshots of the unsaved pages cost, which the program
// hands every second to the watchdog that keeps them should the window thread get stuck. One page
// of a large Java file (14 MB unless told) in the program's pages window (offscreen), with the
// program's end watchdog and snapshots, first unmodified, then modified: for each, the process's
// CPU time while the window thread idles, and the time of a key typed in the middle of the page
// (its handling and repaint; the snapshot ticks fall among the keys), mean, median and worst. The
// snapshots cost nothing while the figures of the modified page stay those of the unmodified one
// (ratio near 1; the machine's other work moves both).
//
//   meridole_end_snapshot_benchmark [--megabytes M] [--seconds S] [--file <file.java>]
#include "BenchmarkScratch.h"
#include "workbench/Core/TMainForm.h"
#include "workbench/Core/tests/MainWindowTestLinks.h"
#include "workbench/Main/EndWatchdog.h"
#include "workbench/Main/PageSnapshots.h"
#include "workbench/Main/ProgramCommands.h"

#include "editor/pages/TEditor.h"
#include "editor/pages/TTabform.h"
#include "platform/FileIO.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "meridole_end_snapshot_benchmark: %s\n", what.c_str());
    std::exit(1);
}

std::string textArgument(int argc, char** argv, const std::string& name, const std::string& fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (argv[i] == name)
            return argv[i + 1];
    return fallback;
}

// A Java source of about that many bytes: one class of many small methods.
std::string largeSource(size_t bytes)
{
    std::string text = "public class Large {\n";
    for (int n = 0; text.size() < bytes; ++n) {
        const std::string number = std::to_string(n);
        text += "    // Adds the counter " + number + " to the total, as the loop of the caller needs it.\n"
                "    int add" + number + "(int total) {\n"
                "        int counter = " + number + ";\n"
                "        return total + counter * 2; /* \"text\" \\u00fc */\n"
                "    }\n";
    }
    return text + "}\n";
}

double processCpuSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Lets the window thread run its timers for the time, idle otherwise.
void idle(std::chrono::milliseconds time)
{
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Figures {
    double idleCpu = 0;  // seconds of CPU over the idle time
    double keyMean = 0;   // milliseconds
    double keyMedian = 0; // milliseconds
    double keyWorst = 0;  // milliseconds
};

class Benchmark {
public:
    Benchmark(const std::string& scratch, const std::string& file)
        : watchdog_(platform::joinPath(scratch, "recovered"), workbench::EndTimes{})
    {
        mainForm_ = std::make_unique<workbench::TMainForm>(links_);
        mainForm_->Timer1->stop();
        tabform_.reset(commands_.CreateTabform(*mainForm_));
        if (!commands_.DateiOeffnen(file, true) || !tabform_->ActiveEditor)
            fail("cannot open " + file);
        page_ = tabform_->ActiveEditor;
        tabform_->resize(1000, 800);
        tabform_->show();
        snapshots_.emplace([this] { return static_cast<const TTabform*>(tabform_.get()); },
                           [this](std::vector<workbench::KeptPages::PageText> texts) { watchdog_.setTexts(std::move(texts)); });
        page_->xEditor->GotoLine(page_->xEditor->LineCount() / 2);
        page_->xEditor->SetCursorXPos(8);
        page_->EditorView->setFocus();
        QCoreApplication::processEvents();
    }
    ~Benchmark()
    {
        snapshots_.reset();
        page_->xEditor->Modified = false;
        tabform_.reset();
        mainForm_.reset();
    }

    int32_t lines() const { return page_->xEditor->LineCount(); }

    // Idle, then keys among the snapshot ticks, the page kept modified or not.
    Figures measure(bool modified, std::chrono::milliseconds time)
    {
        page_->xEditor->Modified = modified;
        idle(std::chrono::milliseconds(1500)); // the snapshot of the state, taken before
        Figures figures;
        const double cpu = processCpuSeconds();
        idle(time);
        figures.idleCpu = processCpuSeconds() - cpu;

        std::vector<double> keys;
        const Clock::time_point end = Clock::now() + time;
        for (int i = 0; Clock::now() < end; ++i) {
            const bool back = i % 2;
            QKeyEvent press(QEvent::KeyPress, back ? Qt::Key_Backspace : Qt::Key_X, Qt::NoModifier, back ? "\b" : "x");
            QKeyEvent release(QEvent::KeyRelease, back ? Qt::Key_Backspace : Qt::Key_X, Qt::NoModifier, back ? "\b" : "x");
            QElapsedTimer timer;
            timer.start();
            QApplication::sendEvent(page_->EditorView, &press);
            QApplication::sendEvent(page_->EditorView, &release);
            QCoreApplication::processEvents(); // paints what the key changed, and runs a tick that is due
            keys.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            page_->xEditor->Modified = modified;
            idle(std::chrono::milliseconds(40));
        }
        if (keys.empty())
            fail("no key was typed");
        double total = 0;
        for (const double key : keys)
            total += key;
        figures.keyMean = total / static_cast<double>(keys.size());
        std::sort(keys.begin(), keys.end());
        figures.keyMedian = keys[keys.size() / 2];
        figures.keyWorst = keys.back();
        return figures;
    }

private:
    platform::ScriptedMessageBoxes boxes_;
    platform::ScopedMessageBoxPresenter presenter_{boxes_};
    workbench::ProgramCommands commands_;
    workbench::testing::CommandLinks links_{commands_, 2};
    std::unique_ptr<workbench::TMainForm> mainForm_;
    std::unique_ptr<TTabform> tabform_;
    TEditor* page_ = nullptr;
    workbench::EndWatchdog watchdog_;
    std::optional<workbench::PageSnapshots> snapshots_;
};

} // namespace

int main(int argc, char** argv)
{
    const double megabytes = std::max(0.1, std::atof(textArgument(argc, argv, "--megabytes", "14").c_str()));
    const int seconds = std::max(1, std::atoi(textArgument(argc, argv, "--seconds", "10").c_str()));
    std::string file = textArgument(argc, argv, "--file", "");

    const workbench::testing::BenchmarkScratch scratch;
    QApplication application(argc, argv);
    workbench::testing::BenchmarkScratch::UseProgramSettings();
    if (file.empty()) {
        file = platform::joinPath(scratch.path(), "Large.java");
        platform::writeFileAtomically(file, largeSource(static_cast<size_t>(megabytes * 1024 * 1024)));
    }
    const std::optional<std::string> bytes = platform::readFileBytes(file);
    {
        Benchmark benchmark(scratch.path(), file);
        const std::chrono::milliseconds time = std::chrono::seconds(seconds);
        const Figures unmodified = benchmark.measure(false, time);
        const Figures modified = benchmark.measure(true, time);
        std::printf("end snapshots: %s, %.1f MB, %d lines; snapshots every second, %d s idle and %d s of keys each\n",
                    file.c_str(), static_cast<double>(bytes ? bytes->size() : 0) / (1024 * 1024), benchmark.lines(),
                    seconds, seconds);
        std::printf("  %-22s %12s %12s %8s\n", "", "unmodified", "modified", "ratio");
        const auto row = [](const char* name, double plain, double ours) {
            std::printf("  %-22s %12.3f %12.3f %8.2f\n", name, plain, ours, plain > 0 ? ours / plain : 0.0);
        };
        row("idle CPU (s)", unmodified.idleCpu, modified.idleCpu);
        row("key, mean (ms)", unmodified.keyMean, modified.keyMean);
        row("key, median (ms)", unmodified.keyMedian, modified.keyMedian);
        row("key, worst (ms)", unmodified.keyWorst, modified.keyWorst);
        std::printf("  (the same page, unmodified and then modified; ratio: modified / unmodified)\n");
    }
    return 0;
}
