#pragma once
// The applet wizard: the list of applet templates, then one page per property of the chosen
// template on which the user picks a text, a whole number, a colour or a font; on the last page
// the template opens in an editor page, its marked block is cut and one Java declaration per
// property goes in after the class header. Started from the Tools menu, or for a wizard file
// named on the command line (then without the list).
#include "designer/wizard/WizardFiles.h"
#include "designer/wizard/WizardHost.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

class TAppletwizard : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* ChooseCaption = "Choose the apllettype:";

    // host: the workbench; listFile: the template list (empty: the program tree's).
    explicit TAppletwizard(WizardHost& host, std::string listFile = {}, QWidget* parent = nullptr);

    QPushButton* NextButton;
    QPushButton* PreviousButton;
    QWidget* ColorPanel;
    QGroupBox* GroupBox1;
    std::vector<QRadioButton*> ColorButtons; // RadioBlack ... RadioYellow
    QLabel* Descripe1;
    QLabel* Descripe2;
    QWidget* FontPanel;
    QGroupBox* GroupBox2;
    QRadioButton* RadioHelvetica;
    QRadioButton* RadioTimesRoman;
    QRadioButton* RadioSystem;
    QLineEdit* EditFontSize;
    QLabel* Label3;
    QCheckBox* CheckboxBold;
    QCheckBox* CheckboxItalic;
    QCheckBox* CheckboxPlain;
    QWidget* StringPanel;
    QLineEdit* EditString;
    QLabel* Label4;
    QWidget* IntegerPanel;
    QLabel* Label5;
    QLineEdit* EditInteger;
    QProgressBar* TheProgress;
    QWidget* AppletPanel;
    QGroupBox* GroupBox3;
    QListWidget* AppletList;
    QPushButton* Button1;

    std::vector<std::string> Declarations;
    std::string PropertyName;
    std::string PropertyType;
    int Page = 0;
    std::string TemplateFile;
    std::string TemplateDir;
    std::string WizardFile;
    int PropertyCount = 0;

    // Runs the wizard; an empty wizard file starts at the template list. True when the
    // declarations went into an opened template.
    bool Execute(const std::string& wizardFile);

    void NextButtonClick();
    void PreviousButtonClick();
    void Button1Click();

    // The inputs as the pages hold them.
    wizard::PageInputs Inputs() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void LoadTemplateList();
    bool ResolveTemplate();
    void CountProperties();
    void ShowPage(int n);
    void LoadProperty(int n);
    void StoreDeclaration(int n);
    // The input of a number page holds no whole number: it keeps the focus.
    bool InputRefused();
    void Finish();
    void ChooseStart();
    std::string TemplateWizardFile() const;

    WizardHost& host_;
    std::string listFile_;
    bool finished_ = false;
    int result_ = QDialog::Rejected;
};
