#pragma once
// The replace dialog beside the find dialog: the text to find, its replacement and Match case;
// Find Next, Replace, Replace All and Cancel. It works on the page it was opened for, through the
// control's line edits, and goes when that page closes. Not modal.
#include "editor/tools/TextReplace.h"

#include <QDialog>
#include "editor/pages/TEditor.h"

#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TReplaceDialog : public QDialog {
    Q_OBJECT
public:
    explicit TReplaceDialog(QWidget* parent = nullptr);

    // Shows the dialog for the page, labelled in the interface language (1 German, else English).
    void Execute(TEditor& page, int language);
    // The page is closing: the dialog forgets it and goes.
    void PageClosing(TEditor* page);

    QLineEdit* FindText;
    QLineEdit* ReplaceText;
    QCheckBox* MatchCase;
    QPushButton* FindNextButton;
    QPushButton* ReplaceButton;
    QPushButton* ReplaceAllButton;
    QPushButton* CancelButton;
    QLabel* Result;  // what the last Replace All did

    void FindNext();
    void ReplaceOne();
    void ReplaceAll();

private:
    edtools::ReplaceRequest Request() const;
    void ApplyLanguage(int language);
    void NotFound();

    QLabel* findLabel_;
    QLabel* replaceLabel_;
    QPointer<TEditor> page_;
    int language_ = 2;
};
