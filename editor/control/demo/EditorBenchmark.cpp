// Times the editor control on a 20,000-line Java file: loading it, painting the view, one
// keystroke (handling and repainting its row) and one page down. Runs offscreen unless a
// platform is set.
#include "DemoSupport.h"

#include "editor/control/qt/TxEditorWidget.h"

#include "platform/FileIO.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsOf(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string generatedSource(int lineCount)
{
    const std::vector<std::string> sample = platform::splitLines(SampleApplet);
    std::vector<std::string> lines;
    for (int copy = 0; static_cast<int>(lines.size()) < lineCount; ++copy)
        for (const std::string& line : sample)
            if (static_cast<int>(lines.size()) < lineCount)
                lines.push_back(copy && line.starts_with("public class") ? "class Counter" + std::to_string(copy) + " {" : line);
    return platform::joinLines(lines, platform::LineEnd::LF);
}

void key(QWidget& widget, Qt::Key qtKey, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &press);
    QApplication::sendEvent(&widget, &release);
    QApplication::processEvents(); // paints what the key changed
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr int LineCount = 20000;
    constexpr int Keystrokes = 200;

    if (!buildDemoKeywordTable())
        std::printf("keyword table not built; colouring without keywords\n");
    QTemporaryDir dir;
    const std::string file = dir.filePath("Big.java").toStdString();
    platform::writeFileAtomically(file, generatedSource(LineCount));

    TxEditorWidget editor;
    editor.ApplyFont(QFont("DejaVu Sans Mono", 11));
    editor.SetShowLineNumbers(true);
    editor.resize(1000, 800);
    editor.show();
    QApplication::processEvents(); // first paint
    editor.repaint();

    const double load = millisecondsOf([&] { editor.LoadText(file); });
    const int32_t loadedLines = editor.LineCount();
    const double paint = millisecondsOf([&] { editor.repaint(); });
    editor.GotoLine(LineCount / 2);
    QApplication::processEvents();
    editor.SetCursorXPos(8);
    QApplication::processEvents();
    PaintCounter counter;
    editor.installEventFilter(&counter);
    const double typing = millisecondsOf([&] {
        for (int i = 0; i < Keystrokes; ++i)
            key(editor, Qt::Key_X, QStringLiteral("x"));
    }) / Keystrokes;
    const int typingPaints = counter.paints;
    const double enter = millisecondsOf([&] { key(editor, Qt::Key_Return, QStringLiteral("\r")); });
    const double pageDown = millisecondsOf([&] { key(editor, Qt::Key_PageDown, QString()); });

    std::printf("editor benchmark, %d lines, view %d x %d cells\n", loadedLines, editor.MaxCanvasChars(),
                editor.MaxCanvasLines() + 1);
    std::printf("  load file              %8.2f ms\n", load);
    std::printf("  paint the view         %8.2f ms\n", paint);
    std::printf("  load and paint         %8.2f ms\n", load + paint);
    std::printf("  one keystroke (typed)  %8.3f ms  (mean of %d, handling and repaint; %d paints)\n", typing,
                Keystrokes, typingPaints);
    std::printf("  Enter (line inserted)  %8.3f ms\n", enter);
    std::printf("  Page Down              %8.3f ms\n", pageDown);
    return 0;
}
