#pragma once
// The compiler options dialog "Options | Compiler": the javac switches and the additional class
// path, and with a project open the order in which its sources are compiled. It edits the
// project's options while a project is open, else the workbench-wide ones.
#include "workbench/Core/CompileController.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace build {

class TCompileroptions : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxClasspathLength = 254; // characters

    explicit TCompileroptions(QWidget* parent = nullptr);

    QCheckBox* CheckBox1; // Debug
    QCheckBox* CheckBox2; // Debug info
    QCheckBox* CheckBox3; // Depend
    QCheckBox* CheckBox4; // Disable compiler warnings
    QCheckBox* CheckBox5; // Optimize Output
    QCheckBox* CheckBox6; // No write
    QCheckBox* CheckBox7; // Verbose Output
    QCheckBox* CheckBox8; // Deprecated
    QLabel* Label2;
    // Additional class path, as typed: an edit that would lengthen it beyond the limit is refused;
    // one longer already can be shortened, and OK keeps only the entries that fit.
    QLineEdit* Edit1;
    QLabel* ClasspathNote; // why an edit of Edit1 was refused, or that it is too long; else hidden
    QLabel* Label1;
    QListWidget* ListBox1; // the project's sources but the main one, in compile order
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // Shows the dialog and stores what was confirmed through the controller.
    void Execute(CompileController& controller);
    void SpeedButton1Click();
    void SpeedButton2Click();

    void ShowOptions(const TCompilerOptionsRec& options);
    // The options as the dialog shows them (Classpath: what fits of Edit1).
    TCompilerOptionsRec ShownOptions() const;
    std::vector<std::string> CompileOrder() const;

private:
    void MoveSelection(int step);
    void ClasspathRefused();
    void UpdateClasspathNote();

    class WholeTextLimit;
    WholeTextLimit* classpathLimit_ = nullptr;
};

} // namespace build
