#pragma once
// The new-file dialog: name, kind (.java source or .ins insertion file) and base class of a new
// project file. A name the project already lists is refused and the dialog stays open.
#include <QDialog>

#include <string>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace workbench {

class TGetNewProFileName : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "Enter filename...";

    explicit TGetNewProFileName(QWidget* parent = nullptr);

    // Shows the dialog modally with "Frame" chosen; true with the results set when OK was taken.
    bool Execute();
    // What Execute does before the dialog shows, and after OK.
    void Prepare();
    void TakeResults();

    QRadioButton* RadioButton1; // .java
    QRadioButton* RadioButton2; // .ins
    QLineEdit* Edit1;
    QComboBox* ComboBox1;
    QPushButton* Button1; // OK
    QPushButton* Button2; // Cancel

    std::string FileName;  // name and extension
    std::string Extension; // ".java" or ".ins"
    std::string BaseClass;

    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::string ChosenExtension() const;
};

} // namespace workbench
