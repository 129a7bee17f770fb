#pragma once
// The project-path dialog: the directory of a project made from a single source file. OK (or
// Enter) takes an existing directory, and a missing one once the user agrees to make it.
#include <QDialog>

#include <string>

class QLineEdit;
class QPushButton;

namespace workbench {

class TNewProPath : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "New Project";

    explicit TNewProPath(QWidget* parent = nullptr);

    // Shows the dialog modally; true with Path set when OK was taken.
    bool Execute();
    // What Execute does before the dialog shows, and after OK.
    void Prepare();
    void TakeResults();

    QLineEdit* Edit1;
    QPushButton* Button1; // Browse
    QPushButton* Button2; // OK
    QPushButton* Button3; // Cancel
    std::string Path;     // the chosen directory, absolute, without a trailing separator

    void Button1Click();
    void Button2Click();
    void Button3Click();

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace workbench
