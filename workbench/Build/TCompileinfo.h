#pragma once
// The compile-progress window: the project, the file, its size in lines and the error count of
// the compile that runs, and a button that breaks it off ("Cancel") or, once it has ended,
// closes the window ("OK"). Shown modeless; it has no close box. It comes to the front without
// ever being activated, so keys typed meanwhile stay with the window they were typed in, and
// never above a modal dialog, which stays on top while the user works in it.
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
    QPushButton* Button1;
    QTimer* Timer1; // raises the window every five seconds, but never above a modal dialog

    bool Finished = false;
    int32_t Errors = 0;
    bool UserBreak = false;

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
};

} // namespace build
