#pragma once
// The language dialog: English or German. OK writes the language and puts the new texts on
// the main window, its dialogs and the message boxes at once; Cancel changes nothing.
#include <QDialog>

#include <functional>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace workbench {

class TSetLanguage : public QDialog {
    Q_OBJECT
public:
    // updateLanguage reads the language anew and puts its texts everywhere.
    TSetLanguage(QWidget* owner, std::function<void()> updateLanguage);

    QGroupBox* GroupBox1;
    QRadioButton* RadioButton1; // English
    QRadioButton* RadioButton2; // German
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // Selects the language in use and shows the dialog modally; true after OK.
    bool Start();
    void OKBtnClick();

    // The texts of a language (1 German, 2 English); any other changes nothing.
    void SetLanguage(int language);

private:
    std::function<void()> updateLanguage_;
};

} // namespace workbench
