/*
 * Lets the user choose between English and German with two radio buttons. Start checks the button
 * for the current language and runs the dialog; OKBtnClick stores the choice and then calls
 * updateLanguage_, which spreads it. SetLanguage only changes this dialog's own texts and neither
 * stores a language nor moves the selection.
 */
#include "workbench/Options/TSetLanguage.h"

#include "editor/settings/Init.h"
#include "notices/Notices.h"
#include "workbench/Core/FailureBox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace workbench {

namespace {

// The numbers run against the buttons: RadioButton1 stands for 2 and RadioButton2 for 1, so a
// button's number must not be used as a language.
constexpr int kGerman = 1;
constexpr int kEnglish = 2;

} // namespace

TSetLanguage::TSetLanguage(QWidget* owner, std::function<void()> updateLanguage)
    : QDialog(owner), updateLanguage_(std::move(updateLanguage))
{
    setObjectName(QStringLiteral("SetLanguage"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    RadioButton1 = new QRadioButton(GroupBox1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(GroupBox1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    auto* choices = new QVBoxLayout(GroupBox1);
    choices->addWidget(RadioButton1);
    choices->addWidget(RadioButton2);

    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* column = new QVBoxLayout(this);
    column->addWidget(GroupBox1);
    column->addStretch(1);
    column->addLayout(buttons);
    resize(274, 198);

    connect(OKBtn, &QPushButton::clicked, this, [this] { RunReportingFailures(this, [this] { OKBtnClick(); }); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Gives the title, the group and the buttons their first texts; it needs the widgets made
    // above.
    SetLanguage(kGerman);
}

bool TSetLanguage::Start()
{
    // Any language other than 2 checks the German button, so one of the two is checked whenever
    // the dialog comes up.
    if (notices::language() == kEnglish)
        RadioButton1->setChecked(true);
    else
        RadioButton2->setChecked(true);
    return exec() == QDialog::Accepted;
}

void TSetLanguage::OKBtnClick()
{
    // The dialog is hidden first, but exec() returns only after this method ends, so the new
    // language is stored and spread before Start reports true.
    accept();
    if (RadioButton1->isChecked())
        Init::SetLanguage(kEnglish);
    else if (RadioButton2->isChecked())
        Init::SetLanguage(kGerman);
    else
        return;
    // Must follow Init::SetLanguage, because the callback reads the stored language anew and would
    // otherwise put up the old texts.
    if (updateLanguage_)
        updateLanguage_();
}

void TSetLanguage::SetLanguage(int language)
{
    // Another number keeps the present texts; without this test it would count as English below.
    if (language != kGerman && language != kEnglish)
        return;
    const bool german = language == kGerman;
    setWindowTitle(german ? QStringLiteral("Optionen | Sprache") : QStringLiteral("Options | language"));
    GroupBox1->setTitle(german ? QString::fromUtf8("Bitte wählen:") : QStringLiteral("Please choose:"));
    RadioButton1->setText(german ? QStringLiteral("Englisch") : QStringLiteral("English"));
    RadioButton2->setText(german ? QStringLiteral("Deutsch") : QStringLiteral("German"));
}

} // namespace workbench
