#pragma once
// The console of one started application: a window captioned with the class, 80 x 25
// characters at 10,150, with a tab stop every 8 characters, that shows what the program writes
// to its standard output and error as it comes, and sends each line typed into its input line to
// the program's standard input; Ctrl+D there ends the program's input, as in a terminal. It
// shows the last lines only, with a line above them that says earlier ones were dropped. When
// the program ends, the window says so and stays; closing the window ends the program.
#include "workbench/Run/ConsoleSession.h"
#include "workbench/Run/ScrollBack.h"

#include <QWidget>

#include <string>

class QLineEdit;
class QPlainTextEdit;

namespace run {

class ConsoleWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLeft = 10;
    static constexpr int kTop = 150;
    static constexpr int kColumns = 80;
    static constexpr int kRows = 25;
    static constexpr int kTabColumns = 8; // the distance of the tab stops, in characters

    ConsoleWindow(const std::string& caption, workbench::ProcessWatch& watch);
    ~ConsoleWindow() override;

    ConsoleSession& Session() { return session_; }

    QPlainTextEdit* Output = nullptr;
    QLineEdit* Input = nullptr;

    // The line of the input line goes to the program; the input line is emptied.
    void SendInput();
    // What the input line holds goes to the program without a line end, and its input ends.
    void EndInput();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowOutput(const QString& text);
    void ShowEnd(int exitCode);

    ConsoleSession session_;
    ScrollBack shown_; // what Output shows, below the line about dropped lines
    bool droppedLineShown_ = false;
};

} // namespace run
