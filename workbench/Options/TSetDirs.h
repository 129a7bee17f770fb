#pragma once
// The directories dialog: the Java kit, the class output directory, the browser program and the
// reference help, each with a browse button. OK takes the fields (ConfirmDirectories) and writes
// the whole directory record; Cancel changes nothing. It also comes up once at the first start.
#include "workbench/Options/PathChoosers.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace workbench {

class TSetDirs : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 4;

    // openHelpContext opens a page of the program's help by its context number.
    TSetDirs(QWidget* owner, std::function<void(int)> openHelpContext);
    ~TSetDirs() override;

    QLabel* Label1;   // kit
    QLabel* Label2;   // note: set all locations
    QLabel* Label3;   // output
    QLabel* Label4;   // browser
    QLabel* Label5;   // reference help
    QLabel* Label6;   // note: relative paths
    QLabel* Label7;   // note: kit version
    QLineEdit* Edit1; // JAVAC_PATH
    QLineEdit* Edit3; // OUT_PATH
    QLineEdit* Edit4; // NETSCAPE_PATH
    QLineEdit* Edit5; // ZANTRIVER_PATH
    QPushButton* BitBtn1;
    QPushButton* BitBtn3;
    QPushButton* BitBtn4;
    QPushButton* BitBtn5;
    QPushButton* Button1; // Cancel
    QPushButton* Button2; // OK
    QPushButton* Button3; // Help

    // Fills the fields from Vars and shows the dialog modally; true after OK.
    bool Start();
    void OKBtnClick();
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void Button3Click();

    // The texts of a language (1 German, 2 English); any other changes nothing.
    void SetLanguage(int language);

    // Replace the choosers (tests script them); null restores the dialogs.
    void SetPathChoosers(PathChoosers* choosers);

private:
    void BrowseInto(QLineEdit* field);

    std::function<void(int)> openHelpContext_;
    std::unique_ptr<QtPathChoosers> qtChoosers_;
    PathChoosers* choosers_;
};

} // namespace workbench
