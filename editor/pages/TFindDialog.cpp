/*
 * Collects a search text and a case option but does no searching itself. A click on the find
 * button is passed on as the Find signal, and the listener then reads the fields. Closing only
 * hides the dialog, so text and option remain for searches made while it is out of sight.
 */
#include "editor/pages/TFindDialog.h"

#include "platform/TextCodec.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFindDialog::TFindDialog(QWidget* parent)
    : QDialog(parent),
      text_(new QLineEdit(this)),
      matchCase_(new QCheckBox(this)),
      findButton_(new QPushButton(this)),
      cancelButton_(new QPushButton(this)),
      label_(new QLabel(this))
{
    setObjectName("FindDialog1");
    setModal(false);
    text_->setObjectName("FindText");
    matchCase_->setObjectName("MatchCase");
    findButton_->setObjectName("FindNext");
    // Enter in the text field therefore starts the search.
    findButton_->setDefault(true);
    // The buddy makes the letter marked in the label move the focus to the text field.
    label_->setBuddy(text_);

    auto* row = new QHBoxLayout;
    row->addWidget(label_);
    row->addWidget(text_);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(findButton_);
    buttons->addWidget(cancelButton_);
    auto* left = new QVBoxLayout;
    left->addLayout(row);
    left->addWidget(matchCase_);
    left->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(buttons);

    connect(findButton_, &QPushButton::clicked, this, &TFindDialog::Find);
    connect(cancelButton_, &QPushButton::clicked, this, &TFindDialog::CloseDialog);
    connect(text_, &QLineEdit::textChanged, this, [this](const QString& text) { findButton_->setEnabled(!text.isEmpty()); });
    // Set by hand, because the empty field has sent no textChanged yet.
    findButton_->setEnabled(false);
    ApplyLanguage(2);
}

void TFindDialog::Execute(int language)
{
    // Labelled anew at each showing, so a changed interface language takes effect without a new
    // dialog.
    ApplyLanguage(language);
    show();
    raise();
    activateWindow();
    text_->setFocus();
    // With the old text selected, typing replaces it.
    text_->selectAll();
}

void TFindDialog::ApplyLanguage(int language)
{
    const bool german = language == 1;
    setWindowTitle(german ? "Suchen" : "Find");
    label_->setText(german ? "&Suchen nach:" : "Fi&nd what:");
    matchCase_->setText(german ? "&Groß-/Kleinschreibung" : "Match &case");
    findButton_->setText(german ? "&Weitersuchen" : "&Find Next");
    cancelButton_->setText(german ? "Abbrechen" : "Cancel");
}

void TFindDialog::CloseDialog()
{
    hide();
}

std::u32string TFindDialog::FindText() const
{
    return platform::toUtf32(text_->text().toStdString());
}

void TFindDialog::SetFindText(const std::string& text)
{
    text_->setText(QString::fromStdString(text));
}

bool TFindDialog::MatchCase() const
{
    return matchCase_->isChecked();
}

void TFindDialog::SetMatchCase(bool on)
{
    matchCase_->setChecked(on);
}
