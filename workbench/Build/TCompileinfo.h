#pragma once
// The compile-progress window: the project, the file, its size in lines and the error count of
// the compile that runs, and a button that breaks it off ("Cancel") or, once it has ended,
// closes the window ("OK"). Shown modeless; it has no close box. A compile's start shows it with
// the keyboard, so Enter takes its button; when it hides, the keyboard goes back to the widget it
// came from. Its five-second tick and the end of a run only raise it, and never above a modal
// dialog, which stays on top while the user works in it.
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <string>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace build {

class TCompileinfo : public QWidget {
    Q_OBJECT
public:
    explicit TCompileinfo(QWidget* parent = nullptr);

    QFrame* Panel1;
    QLabel* Panel2; // project
    QLabel* Panel3; // file
    QLabel* Panel5; // size
    QLabel* Panel4; // errors, or the break notice
    QPushButton* Button1; // takes Enter while the window has the keyboard
    QTimer* Timer1; // raises the window every five seconds, without the keyboard, never above a modal dialog

    bool Finished = false;
    int32_t Errors = 0;
    bool UserBreak = false;

    // Shows the window with the keyboard (only shows it while a modal dialog is open).
    void Start();
    void Finish();
    void HideInfo();
    void Button1Click();
    // A break that does not come from the button: the page being compiled was closed.
    void BreakOff();
    // 1 compiling, 0 preprocessing; pending events run afterwards.
    void SetMode(int32_t mode);
    void SetProject(const std::string& name);
    void SetFile(const std::string& name);
    void SetSize(int32_t lines);
    void SetErrors(int32_t count);
    void Timer1Timer();
    // Shows and raises the window, without activating it; while a modal dialog of the workbench
    // is shown, the window is only shown and stays below it.
    void BringToFront();

    // A name longer than 35 characters: its first 3, "...", its last 30.
    static std::string ShownFileName(const std::string& name);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void TakeKeyboard();
    // Whether showing the window leaves the keyboard where it is.
    enum class Showing { LeavesTheKeyboard, TakesTheKeyboard };
    void SetShowing(Showing showing);
    // Hides the window; when it had the keyboard, the keyboard goes back where it came from.
    void HideWindow();

    QPointer<QWidget> keyboardOrigin_; // had the keyboard before the window took it
};

} // namespace build
