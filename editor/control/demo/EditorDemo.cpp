// Shows a Java source in the editor control, coloured by the keyword table.
//   meridole_editor_demo [file.java] [--select] [--marks] [--screenshot out.png]
// Without a file it shows a sample applet. --select selects a few lines, --marks sets a
// breakpoint and an error mark, --screenshot writes the window to a PNG file and quits.
#include "DemoSupport.h"

#include "editor/control/qt/TxEditorWidget.h"

#include "platform/FileIO.h"
#include "platform/qt/QtMessageBoxes.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    platform::installQtPlatform();

    std::string file, screenshot;
    bool select = false, marks = false;
    const QStringList args = QApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == "--screenshot" && i + 1 < args.size())
            screenshot = args[++i].toStdString();
        else if (args[i] == "--select")
            select = true;
        else if (args[i] == "--marks")
            marks = true;
        else
            file = args[i].toStdString();
    }

    buildDemoKeywordTable(); // a condition is shown in a box; the demo goes on uncoloured

    QMainWindow window;
    window.setWindowTitle(QString::fromStdString(file.empty() ? "Counter.java" : file));
    auto* editor = new TxEditorWidget(&window);
    window.setCentralWidget(editor);
    editor->ApplyFont(QFont("DejaVu Sans Mono", 11));
    editor->SetShowLineNumbers(true);
    editor->supplementBrackets = true;
    try {
        if (file.empty())
            for (const std::string& line : platform::splitLines(SampleApplet))
                editor->Lines.push_back(platform::toUtf32(line));
        else
            editor->LoadText(file);
    } catch (const platform::FileError& error) {
        QMessageBox::critical(nullptr, "MERIDOLE", error.what());
        return 1;
    }
    editor->Modified = false;
    window.resize(820, 640);
    window.show();

    // The first line holding a text, or -1.
    const auto lineWith = [&](std::u32string_view text) {
        for (int32_t n = 0; n < editor->LineCount(); ++n)
            if (editor->Lines[static_cast<size_t>(n)].find(text) != std::u32string::npos)
                return n;
        return -1;
    };
    QTimer::singleShot(0, editor, [&] {
        if (marks) {
            editor->AddMark(TxEditor::BreakpointMark, lineWith(U"repaint();"));
            editor->AddMark(TxEditor::ErrorMark, lineWith(U"setColor("));
        }
        const int32_t first = std::max(lineWith(U"setLayout("), 0);
        if (select)
            editor->SelectRange(8, first, 30, first + 3);
        editor->SetCursorYPos(first + 5);
        editor->SetCursorXPos(4);
    });
    if (!screenshot.empty()) {
        QTimer::singleShot(300, &window, [&] {
            const bool saved = window.grab().save(QString::fromStdString(screenshot));
            std::printf("%s %s\n", saved ? "wrote" : "could not write", screenshot.c_str());
            QApplication::exit(saved ? 0 : 1);
        });
    }
    return QApplication::exec();
}
