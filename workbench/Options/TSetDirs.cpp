/*
 * Lets the user edit the four directory and program paths held in Vars->Dirs. Start copies them
 * into the fields and runs the dialog; the browse buttons only change the field texts, and
 * OKBtnClick alone carries the fields back into Vars and on to the settings. The paths are picked
 * through choosers_, which points either to the dialog's own QtPathChoosers or to a replacement.
 * SetLanguage swaps all labels and the title from one of two text tables and can be called at any
 * time after construction.
 */
#include "workbench/Options/TSetDirs.h"

#include "editor/settings/Init.h"
#include "editor/settings/TVars.h"
#include "workbench/Core/FailureBox.h"
#include "workbench/Options/DirectoryChoice.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace workbench {

namespace {

// The examples are Linux paths, and the notes say what holds here: blanks in paths do no harm,
// relative paths are taken from the home directory, and the Java side needs JDK 17.
struct DirsTexts {
    const char* caption;
    const char* kit;
    const char* output;
    const char* browser;
    const char* help;
    const char* setAll;
    const char* relativePaths;
    const char* kitVersion;
};

// The strings are matched to DirsTexts by position alone, so both tables must keep the order of
// its fields; a swapped pair would still compile and put a text on the wrong label. They hold
// umlauts as UTF-8, hence fromUtf8 in SetLanguage.
const DirsTexts kGerman = {
    "Optionen | Verzeichnisse",
    "COMPILER-Verzeichnis (z.B.: /usr/lib/jvm/java-17-openjdk-amd64)",
    "OUPUT-Verzeichnis (Wo compilierte Klassen abzulegen. z.B.: ~/OUTPUT)",
    "BROWSER-Pfad (ein Programm oder ein Befehl auf dem PATH, z.B.: xdg-open)",
    "HILFE-Verzeichnis der Zantriver-Informationshilfe Java-WAYFINDER (z.B.: ~/WAYFINDER)",
    "Damit Meridole richtig arbeitet, tragen Sie hier die Orte aller benötigten Komponenten ein.",
    "Hinweis: Relative Pfade und ~/... gelten ab Ihrem Home-Verzeichnis.",
    "Hinweis: Meridole ist für JDK 17 gemacht und arbeitet nicht mit früheren Versionen.",
};

const DirsTexts kEnglish = {
    "Options | Directories",
    "Location of the JDK (e.g.: /usr/lib/jvm/java-17-openjdk-amd64)",
    "OUPUT-Directory (Where to put compiled classes. e.g.: ~/OUTPUT)",
    "BROWSER-Path (a program or a command on PATH, e.g.: xdg-open)",
    "HELP-Dir...to:Java-WAYFINDER (e.g.: ~/WAYFINDER)",
    "For properly working of Meridole, set here all locations of the required components.",
    "Note: relative paths and ~/... are taken from your home directory.",
    "Note: Meridole is made for JDK 17, it will not work with earlier versions.",
};

QPushButton* browseButton(QWidget* owner, const char* name)
{
    auto* button = new QPushButton(QStringLiteral("Browse"), owner);
    button->setObjectName(QString::fromUtf8(name));
    // Push buttons in a QDialog are auto-default unless told otherwise, and one with the focus
    // would then take the Enter key. With this off, Enter after browsing goes to OK.
    button->setAutoDefault(false);
    return button;
}

QLineEdit* field(QWidget* owner, const char* name)
{
    auto* edit = new QLineEdit(owner);
    edit->setObjectName(QString::fromUtf8(name));
    return edit;
}

QLabel* label(QWidget* owner, const char* name, const char* text = "")
{
    auto* result = new QLabel(QString::fromUtf8(text), owner);
    result->setObjectName(QString::fromUtf8(name));
    result->setWordWrap(true);
    return result;
}

} // namespace

TSetDirs::TSetDirs(QWidget* owner, std::function<void(int)> openHelpContext)
    : QDialog(owner), openHelpContext_(std::move(openHelpContext))
{
    setObjectName(QStringLiteral("SetDirs"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    // Made with this dialog as owner, so the program chooser opens above it. The object lives as
    // long as the dialog, which lets SetPathChoosers go back to it.
    qtChoosers_ = std::make_unique<QtPathChoosers>(this);
    choosers_ = qtChoosers_.get();

    Label2 = label(this, "Label2");
    Label1 = label(this, "Label1");
    Label3 = label(this, "Label3");
    Label4 = label(this, "Label4");
    Label5 = label(this, "Label5");
    Label6 = label(this, "Label6");
    Label7 = label(this, "Label7");
    // Qt's tab order follows the order of creation: the four edits come first, then the browse
    // buttons, then OK, Cancel and Help.
    Edit1 = field(this, "Edit1");
    Edit3 = field(this, "Edit3");
    Edit4 = field(this, "Edit4");
    Edit5 = field(this, "Edit5");
    BitBtn1 = browseButton(this, "BitBtn1");
    BitBtn3 = browseButton(this, "BitBtn3");
    BitBtn4 = browseButton(this, "BitBtn4");
    BitBtn5 = browseButton(this, "BitBtn5");
    Button2 = new QPushButton(QStringLiteral("&Ok"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setDefault(true);
    Button1 = new QPushButton(QStringLiteral("&Cancel"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button3 = new QPushButton(QStringLiteral("&Help"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setAutoDefault(false);

    auto* column = new QVBoxLayout(this);
    column->addWidget(Label2);
    auto* grid = new QGridLayout;
    // rows and captions run in parallel, so entry n of one belongs to entry n of the other. Each
    // pair takes two grid rows: for row 2, Label4 spans both columns of grid row 4, and Edit4 and
    // BitBtn4 share grid row 5.
    const std::pair<QLineEdit*, QPushButton*> rows[] = {{Edit1, BitBtn1}, {Edit3, BitBtn3}, {Edit4, BitBtn4}, {Edit5, BitBtn5}};
    QLabel* captions[] = {Label1, Label3, Label4, Label5};
    for (int row = 0; row < 4; ++row) {
        grid->addWidget(captions[row], 2 * row, 0, 1, 2);
        grid->addWidget(rows[row].first, 2 * row + 1, 0);
        grid->addWidget(rows[row].second, 2 * row + 1, 1);
    }
    column->addLayout(grid);
    column->addWidget(Label6);
    column->addWidget(Label7);
    column->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    buttons->addWidget(Button3);
    column->addLayout(buttons);
    resize(523, 341);

    // Each handler that does more than close the dialog runs inside RunReportingFailures with this
    // dialog as its first argument, since Qt does not support exceptions that leave a slot. Cancel
    // only rejects and is connected directly.
    connect(Button2, &QPushButton::clicked, this, [this] { RunReportingFailures(this, [this] { OKBtnClick(); }); });
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, [this] { RunReportingFailures(this, [this] { Button3Click(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { RunReportingFailures(this, [this] { BitBtn1Click(); }); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { RunReportingFailures(this, [this] { BitBtn3Click(); }); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { RunReportingFailures(this, [this] { BitBtn4Click(); }); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { RunReportingFailures(this, [this] { BitBtn5Click(); }); });

    // The texts of the form until the language puts its own.
    SetLanguage(1);
}

TSetDirs::~TSetDirs() = default;

// The fields are filled anew from Vars on each call, so texts typed before a Cancel are dropped
// here and not by the Cancel button.
bool TSetDirs::Start()
{
    const TDirectories& dirs = Vars->Dirs;
    Edit1->setText(QString::fromStdString(dirs.JAVAC_PATH));
    Edit3->setText(QString::fromStdString(dirs.OUT_PATH));
    Edit4->setText(QString::fromStdString(dirs.NETSCAPE_PATH));
    Edit5->setText(QString::fromStdString(dirs.ZANTRIVER_PATH));
    return exec() == QDialog::Accepted;
}

void TSetDirs::OKBtnClick()
{
    // The order is kit, output, browser, help. All four are strings, so the compiler would not
    // notice a swap.
    const DirectoryFields fields{Edit1->text().toStdString(), Edit3->text().toStdString(),
                                 Edit4->text().toStdString(), Edit5->text().toStdString()};
    // The old record goes in beside the fields, and the result replaces the whole of Vars->Dirs.
    // This has to come before Init::SetDirs, which is given that same record.
    Vars->Dirs = ConfirmDirectories(Vars->Dirs, fields);
    // Hides the dialog and sets its result, but does not leave this method. The settings are still
    // written before exec() returns, so they are done by the time Start reports true.
    accept();
    Init::SetDirs(Vars->Dirs);
}

// An empty result means the user cancelled, and the field keeps its text. The choice stays in the
// field until OK; Vars is not touched.
void TSetDirs::BrowseInto(QLineEdit* target)
{
    const std::string chosen = choosers_->BrowseDirectory();
    if (!chosen.empty())
        target->setText(QString::fromStdString(chosen));
}

void TSetDirs::BitBtn1Click() { BrowseInto(Edit1); }
void TSetDirs::BitBtn3Click() { BrowseInto(Edit3); }
void TSetDirs::BitBtn5Click() { BrowseInto(Edit5); }

void TSetDirs::BitBtn4Click()
{
    // Unlike the directory buttons, this one passes the present text along, so the chooser can
    // open where the current program lies.
    const std::string chosen = choosers_->ChooseProgram(Edit4->text().toStdString());
    if (!chosen.empty())
        Edit4->setText(QString::fromStdString(chosen));
}

void TSetDirs::Button3Click()
{
    // Calling an empty std::function would throw, so without a help callback the button does
    // nothing.
    if (openHelpContext_)
        openHelpContext_(kHelpContext);
}

void TSetDirs::SetLanguage(int language)
{
    // The guard makes the two-way choice below sound: 1 takes kGerman and 2 takes kEnglish, while
    // a 3 would otherwise end up as English.
    if (language != 1 && language != 2)
        return;
    const DirsTexts& texts = language == 1 ? kGerman : kEnglish;
    setWindowTitle(QString::fromUtf8(texts.caption));
    Label1->setText(QString::fromUtf8(texts.kit));
    Label3->setText(QString::fromUtf8(texts.output));
    Label4->setText(QString::fromUtf8(texts.browser));
    Label5->setText(QString::fromUtf8(texts.help));
    Label2->setText(QString::fromUtf8(texts.setAll));
    Label6->setText(QString::fromUtf8(texts.relativePaths));
    Label7->setText(QString::fromUtf8(texts.kitVersion));
}

void TSetDirs::SetPathChoosers(PathChoosers* choosers)
{
    // A replacement is not owned: the caller must keep it alive until it is replaced or the dialog
    // is gone.
    choosers_ = choosers ? choosers : qtChoosers_.get();
}

} // namespace workbench
