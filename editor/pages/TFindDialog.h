#pragma once
// The find dialog of an editor page: the text to find and the Match case option. It stays open
// beside the page (not modal); Find next reports through Find, the page closes it on a hit.
#include <QDialog>

#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFindDialog : public QDialog {
    Q_OBJECT
public:
    explicit TFindDialog(QWidget* parent);

    // Shows the dialog, labelled in the interface language (1 German, else English).
    void Execute(int language);
    void CloseDialog();

    std::u32string FindText() const;
    void SetFindText(const std::string& text);
    bool MatchCase() const;
    void SetMatchCase(bool on);

signals:
    void Find();

private:
    void ApplyLanguage(int language);

    QLineEdit* text_;
    QCheckBox* matchCase_;
    QPushButton* findButton_;
    QPushButton* cancelButton_;
    QLabel* label_;
};
