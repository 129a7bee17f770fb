/*
 * Builds the dialog and carries one run from the choice of a template to the edited Java source.
 * Execute resets the state, fills the list, shows the first page and blocks in exec, while the
 * buttons move on through ShowPage and LoadProperty and leave one line per property in
 * Declarations. ResolveTemplate and then CountProperties must run before a property page is shown,
 * since they set the template and the number of pages. Stepping past the last page reaches Finish,
 * which accepts if a template is known. The host opens the template after that, and Execute cuts
 * and inserts there.
 */
#include "designer/wizard/TAppletwizard.h"

#include "editor/control/TxEditor.h"
#include "notices/Notices.h"
#include "platform/Paths.h"
#include "platform/TextCodec.h"
#include "toolbox/PathNames.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Object name and caption of the colour buttons. The caption is also what Inputs passes on for the
// Java source and what a preset is compared with, so it must remain the exact name of a
// java.awt.Color constant and can't be translated. The first entry becomes the default.
const std::pair<const char*, const char*> kColors[] = {
    {"RadioBlack", "black"},         {"RadioBlue", "blue"},   {"RadioCyan", "cyan"},     {"RadioDarkGray", "darkGray"},
    {"RadioGray", "gray"},           {"RadioGreen", "green"}, {"RadioLightGray", "lightGray"},
    {"RadioMagenta", "magenta"},     {"RadioOrange", "orange"}, {"RadioPink", "pink"},   {"RadioRed", "red"},
    {"RadioWhite", "white"},         {"RadioYellow", "yellow"},
};

// Made hidden, because the panels share one place in the window and ShowPage brings up the one it
// needs.
QWidget* panel(QWidget* parent, const char* name)
{
    auto* made = new QWidget(parent);
    made->setObjectName(name);
    made->hide();
    return made;
}

// The validator stops wrong characters while typing, but the patterns used here also match an
// empty text, and the signed one a lone "-". InputRefused catches those when the user goes on.
QLineEdit* numberEdit(QWidget* parent, const char* name, const char* pattern)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    return edit;
}

// Returns the widget with its own type, so that it can be created, named and assigned in one
// expression.
template <class Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace

// An empty listFile falls back to the program's list. The host is kept by reference and must
// outlive the dialog.
TAppletwizard::TAppletwizard(WizardHost& host, std::string listFile, QWidget* parent)
    : QDialog(parent), host_(host), listFile_(listFile.empty() ? wizard::TemplateListFile() : std::move(listFile))
{
    setObjectName("Appletwizard");
    setWindowTitle("Appletwizard");
    setFixedSize(420, 256);

    Descripe1 = named(new QLabel(this), "Descripe1");
    Descripe2 = named(new QLabel(this), "Descripe2");

    // The template list.
    AppletPanel = panel(this, "AppletPanel");
    GroupBox3 = named(new QGroupBox("Available applets:", AppletPanel), "GroupBox3");
    AppletList = named(new QListWidget(GroupBox3), "AppletList");
    (new QVBoxLayout(GroupBox3))->addWidget(AppletList);
    (new QVBoxLayout(AppletPanel))->addWidget(GroupBox3);

    // Colours: four columns of radio buttons.
    ColorPanel = panel(this, "ColorPanel");
    GroupBox1 = named(new QGroupBox("Available colors:", ColorPanel), "GroupBox1");
    auto* colors = new QGridLayout(GroupBox1);
    for (const auto& [name, caption] : kColors) {
        auto* button = named(new QRadioButton(caption, GroupBox1), name);
        // The number of buttons made so far gives the cell, so this must come before push_back:
        // the sixth button finds size 5 and lands in row 1, column 1.
        colors->addWidget(button, static_cast<int>(ColorButtons.size()) / 4, static_cast<int>(ColorButtons.size()) % 4);
        ColorButtons.push_back(button);
    }
    // Radio buttons with the same parent exclude each other, so from here on exactly one colour is
    // checked and Inputs finds one even if the user touches nothing.
    ColorButtons.front()->setChecked(true);
    (new QVBoxLayout(ColorPanel))->addWidget(GroupBox1);

    // Fonts.
    FontPanel = panel(this, "FontPanel");
    GroupBox2 = named(new QGroupBox("Available fonts:", FontPanel), "GroupBox2");
    RadioHelvetica = named(new QRadioButton("Helvetica", GroupBox2), "RadioHelvetica");
    RadioTimesRoman = named(new QRadioButton("TimesRoman", GroupBox2), "RadioTimesRoman");
    RadioSystem = named(new QRadioButton("System", GroupBox2), "RadioSystem");
    // The same rule holds for the fonts within GroupBox2. The style boxes below are independent,
    // so bold and italic can be combined.
    RadioTimesRoman->setChecked(true);
    auto* fonts = new QVBoxLayout(GroupBox2);
    for (QRadioButton* button : {RadioHelvetica, RadioTimesRoman, RadioSystem})
        fonts->addWidget(button);
    CheckboxBold = named(new QCheckBox("BOLD", FontPanel), "CheckboxBold");
    CheckboxItalic = named(new QCheckBox("ITALIC", FontPanel), "CheckboxItalic");
    CheckboxPlain = named(new QCheckBox("PLAIN", FontPanel), "CheckboxPlain");
    CheckboxPlain->setChecked(true);
    Label3 = named(new QLabel("Fontsize", FontPanel), "Label3");
    // Up to four digits and no sign; an empty field is possible while typing and is refused later.
    EditFontSize = numberEdit(FontPanel, "EditFontSize", "[0-9]{0,4}");
    EditFontSize->setText("10");
    auto* styles = new QVBoxLayout;
    for (QWidget* widget : std::initializer_list<QWidget*>{CheckboxBold, CheckboxItalic, CheckboxPlain, Label3, EditFontSize})
        styles->addWidget(widget);
    auto* fontLayout = new QHBoxLayout(FontPanel);
    fontLayout->addWidget(GroupBox2);
    fontLayout->addLayout(styles);

    // A text and a whole number.
    StringPanel = panel(this, "StringPanel");
    Label4 = named(new QLabel("Text", StringPanel), "Label4");
    EditString = named(new QLineEdit(StringPanel), "EditString");
    auto* stringLayout = new QVBoxLayout(StringPanel);
    stringLayout->addWidget(Label4);
    stringLayout->addWidget(EditString);
    stringLayout->addStretch();
    IntegerPanel = panel(this, "IntegerPanel");
    Label5 = named(new QLabel("Value", IntegerPanel), "Label5");
    // Nine digits at most keep the value within a Java int: 999999999 is below 2147483647.
    EditInteger = numberEdit(IntegerPanel, "EditInteger", "-?[0-9]{0,9}");
    auto* integerLayout = new QVBoxLayout(IntegerPanel);
    integerLayout->addWidget(Label5);
    integerLayout->addWidget(EditInteger);
    integerLayout->addStretch();

    TheProgress = named(new QProgressBar(this), "TheProgress");
    TheProgress->setTextVisible(false);
    // A range of 0 to 0 would turn the bar into a busy indicator, so the upper end is at least 1
    // here and in CountProperties.
    TheProgress->setRange(0, 1);
    PreviousButton = named(new QPushButton("< &Previous", this), "PreviousButton");
    NextButton = named(new QPushButton("&Next >", this), "NextButton");
    Button1 = named(new QPushButton("&Help", this), "Button1");
    NextButton->setDefault(true);
    // Without this, a focused Previous or Help button would take over Enter from Next.
    for (QPushButton* button : {PreviousButton, Button1})
        button->setAutoDefault(false);

    auto* pages = new QGridLayout;
    // All pages lie in the same cell, so two visible ones would overlap. ShowPage hides them all
    // before it shows one.
    for (QWidget* page : {AppletPanel, ColorPanel, FontPanel, StringPanel, IntegerPanel})
        pages->addWidget(page, 0, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(TheProgress, 1);
    buttons->addWidget(PreviousButton);
    buttons->addWidget(NextButton);
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Descripe1);
    layout->addWidget(Descripe2);
    layout->addLayout(pages, 1);
    layout->addLayout(buttons);

    connect(NextButton, &QPushButton::clicked, this, &TAppletwizard::NextButtonClick);
    connect(PreviousButton, &QPushButton::clicked, this, &TAppletwizard::PreviousButtonClick);
    connect(Button1, &QPushButton::clicked, this, &TAppletwizard::Button1Click);
    // The list is visible on page 0 alone, so a double click takes the same path as choosing a row
    // and pressing Next.
    connect(AppletList, &QListWidget::itemDoubleClicked, this, &TAppletwizard::NextButtonClick);
}

void TAppletwizard::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    host_.WindowShown(this, "Applet assistant");
}

void TAppletwizard::hideEvent(QHideEvent* event)
{
    // Closing the dialog hides it, so the host hears of this before Execute asks it to open the
    // template.
    QDialog::hideEvent(event);
    host_.WindowHidden(this);
}

// ---- a run

bool TAppletwizard::Execute(const std::string& wizardFile)
{
    PreviousButton->hide();
    WizardFile = wizardFile;
    // Must be 0 before ShowPage(0), or a count left from an earlier run could affect the page.
    PropertyCount = 0;
    TheProgress->setValue(0);
    ChooseStart();
    Declarations.clear();
    TemplateFile.clear();
    // The same dialog can run again, so the outcome of the last run is cleared before anything
    // here can call Finish.
    finished_ = false;
    result_ = QDialog::Rejected;
    LoadTemplateList();
    if (!WizardFile.empty()) {
        PreviousButton->show();
        if (ResolveTemplate()) {
            // With no properties ShowPage(1) finds 1 > 0 and finishes at once. As the template is
            // known, the result is Accepted: it is opened and cut without the window, and no line
            // is inserted.
            CountProperties();
            ShowPage(1);
        }
    } else {
        ShowPage(0);
    }
    // A missing template, or a wizard file without properties, ends the wizard before it shows.
    if (!finished_)
        result_ = exec();
    // Closing the window by any way other than Finish also arrives here as Rejected, before a
    // template has been opened.
    if (result_ != QDialog::Accepted)
        return false;

    TxEditor* page = host_.OpenTemplate(TemplateDir + TemplateFile);
    if (!page)
        return false;
    const wizard::WizardFile file(TemplateWizardFile());
    // The cut comes before the search for the class, because removing lines above the insertion
    // place would shift it.
    wizard::CutBlock(*page, file.CutFrom(), file.CutTo());
    const int32_t at = wizard::ClassStartLine(*page, file.ClassStart());
    page->BeginUpdate();
    // Counting up from the start keeps the page order. With the brace on the fourth line the start
    // is 4, and four declarations go to 4, 5, 6 and 7; inserting them all at 4 would reverse them.
    for (size_t i = 0; i < Declarations.size(); ++i)
        page->InsertLine(at + static_cast<int32_t>(i), platform::toUtf32(Declarations[i]));
    page->EndUpdate();
    // A new applet: not the template, not compiled.
    page->Modified = true;
    page->Compiled = false;
    page->RepaintLine = -1;
    page->Paint();
    return true;
}

// Also needed on the way back to the list, since LoadProperty has put a property's description
// into these labels.
void TAppletwizard::ChooseStart()
{
    Descripe1->setText(ChooseCaption);
    Descripe2->clear();
}

void TAppletwizard::LoadTemplateList()
{
    AppletList->clear();
    for (const std::string& name : wizard::TemplateNames(listFile_))
        AppletList->addItem(QString::fromStdString(name));
    // Preselects a row so that Next has something to work on. With an empty list there is no
    // current item, which NextButtonClick checks for.
    if (AppletList->count() > 0)
        AppletList->setCurrentRow(0);
}

// Sets TemplateDir and TemplateFile, from the wizard file if one is given and otherwise from the
// chosen row. On failure it reports the path, ends the run and returns false, and callers must not
// go on to a page.
bool TAppletwizard::ResolveTemplate()
{
    wizard::TemplatePlace place;
    if (!WizardFile.empty()) {
        place = wizard::PlaceOfWizardFile(WizardFile);
    } else {
        const QListWidgetItem* chosen = AppletList->currentItem();
        const std::string source = chosen ? wizard::TemplateSource(listFile_, chosen->text().toStdString()) : "";
        // Relative entries count from the directory of the list in use, which need not be the
        // program's own.
        place = wizard::PlaceOfListEntry(source, platform::withTrailingSeparator(toolbox::extractFileDir(listFile_)));
    }
    TemplateDir = place.Directory;
    TemplateFile = place.File;
    if (TemplateFile.empty() || !platform::fileExists(TemplateDir + TemplateFile)) {
        // The path is kept for the message before TemplateFile is cleared; the empty name is what
        // makes Finish reject.
        const std::string missing = TemplateDir + TemplateFile;
        TemplateFile.clear();
        notices::messageShow(platform::MB_OK, notices::ER_M_CANTOPENFILE, missing + ": ", notices::ER_T_ERROR);
        Finish();
        return false;
    }
    return true;
}

std::string TAppletwizard::TemplateWizardFile() const
{
    return wizard::WizardFileOf({TemplateDir, TemplateFile});
}

void TAppletwizard::CountProperties()
{
    PropertyCount = static_cast<int>(wizard::WizardFile(TemplateWizardFile()).Properties().size());
    TheProgress->setRange(0, std::max(PropertyCount, 1));
    // Drops the lines of a template chosen earlier and makes one empty slot per property, which
    // StoreDeclaration fills by page number.
    Declarations.assign(static_cast<size_t>(PropertyCount), std::string());
}

void TAppletwizard::ShowPage(int n)
{
    // Going past the end applies: with four properties, Next on page 4 asks for page 5 and
    // finishes, leaving Page at 4. Page 0 passes even when the count is 0.
    if (n > PropertyCount) {
        Finish();
        return;
    }
    TheProgress->setValue(n);
    for (QWidget* page : {AppletPanel, ColorPanel, FontPanel, StringPanel, IntegerPanel})
        page->hide();
    if (n == 0) {
        PreviousButton->hide();
        AppletPanel->show();
        AppletList->setFocus();
    } else {
        PreviousButton->show();
        LoadProperty(n);
    }
    // The second condition keeps the list page from reading "&Apply" at the start, when both n and
    // the count are 0.
    NextButton->setText(n == PropertyCount && PropertyCount >= 1 ? "&Apply" : "&Next >");
    Page = n;
}

void TAppletwizard::LoadProperty(int n)
{
    const wizard::WizardFile file(TemplateWizardFile());
    const auto properties = file.Properties();
    // The wizard file is read again for each page, so the number is checked against this reading
    // and not against PropertyCount. Pages count from 1, the vector from 0.
    if (n < 1 || n > static_cast<int>(properties.size()))
        return;
    PropertyName = properties[static_cast<size_t>(n - 1)].first;
    PropertyType = properties[static_cast<size_t>(n - 1)].second;
    Descripe1->setText(QString::fromStdString(file.Description(n, 1)));
    Descripe2->setText(QString::fromStdString(file.Description(n, 2)));
    const QString preset = QString::fromStdString(file.Preset(PropertyName));
    // The font page takes no preset and keeps the choices made before. Text and integer fields are
    // set to their preset on every visit, which replaces what was typed there earlier. A type
    // other than these four shows no panel.
    if (PropertyType == "Font") {
        FontPanel->show();
    } else if (PropertyType == "String") {
        EditString->setText(preset);
        StringPanel->show();
        EditString->setFocus();
    } else if (PropertyType == "Integer") {
        EditInteger->setText(preset);
        IntegerPanel->show();
        EditInteger->setFocus();
    } else if (PropertyType == "Color") {
        // An exact caption; another preset leaves the choice as it was.
        for (QRadioButton* button : ColorButtons)
            if (!preset.isEmpty() && button->text() == preset)
                button->setChecked(true);
        ColorPanel->show();
    }
}

// Reads the widgets of all pages, shown or not; wizard::Declaration picks what the type of the
// property calls for.
wizard::PageInputs TAppletwizard::Inputs() const
{
    wizard::PageInputs inputs;
    inputs.Text = EditString->text().toStdString();
    inputs.Integer = EditInteger->text().toStdString();
    for (const QRadioButton* button : ColorButtons)
        if (button->isChecked())
            inputs.Color = button->text().toStdString();
    for (const QRadioButton* button : {RadioHelvetica, RadioTimesRoman, RadioSystem})
        if (button->isChecked())
            inputs.FontName = button->text().toStdString();
    inputs.Bold = CheckboxBold->isChecked();
    inputs.Italic = CheckboxItalic->isChecked();
    inputs.Plain = CheckboxPlain->isChecked();
    inputs.FontSize = EditFontSize->text().toStdString();
    return inputs;
}

// Works with the name and type that LoadProperty set last, so it must run before ShowPage moves on
// and overwrites them.
void TAppletwizard::StoreDeclaration(int n)
{
    if (n >= 1 && n <= static_cast<int>(Declarations.size()))
        Declarations[static_cast<size_t>(n - 1)] = wizard::Declaration(PropertyType, PropertyName, Inputs());
}

bool TAppletwizard::InputRefused()
{
    // Text and colour pages have no number to check and are never refused.
    QLineEdit* number = PropertyType == "Integer" ? EditInteger : PropertyType == "Font" ? EditFontSize : nullptr;
    // A minus is allowed for the integer but not for the font size: "-3" passes on one page and is
    // refused on the other.
    if (!number || wizard::IsWholeNumber(number->text().toStdString(), number == EditInteger))
        return false;
    // Focus and selection let the next keystroke replace the refused text.
    number->setFocus();
    number->selectAll();
    return true;
}

void TAppletwizard::Finish()
{
    finished_ = true;
    // A known template file is the sign of success, as ResolveTemplate clears the name when it
    // fails.
    result_ = TemplateFile.empty() ? QDialog::Rejected : QDialog::Accepted;
    // Before the window is shown there is nothing to close; finished_ then tells Execute to skip
    // exec.
    if (isVisible())
        done(result_);
}

// ---- the buttons

void TAppletwizard::NextButtonClick()
{
    if (Page == 0) {
        // Without templates there is nothing to go on to.
        if (!AppletList->currentItem())
            return;
        // On failure ResolveTemplate has already closed the window through Finish.
        if (!ResolveTemplate())
            return;
        // Has to come before ShowPage(1), which compares the page with the new count.
        CountProperties();
        ShowPage(1);
        return;
    }
    if (InputRefused())
        return;
    StoreDeclaration(Page);
    ShowPage(Page + 1);
}

void TAppletwizard::PreviousButtonClick()
{
    if (Page <= 0)
        return;
    // ShowPage updates Page, so the test below sees the page just reached. Nothing is stored on
    // the way back.
    ShowPage(Page - 1);
    if (Page == 0) {
        // ResolveTemplate prefers a wizard file to the list, so it must be forgotten for the
        // user's choice of a row to count.
        WizardFile.clear();
        ChooseStart();
    }
}

void TAppletwizard::Button1Click()
{
    host_.ShowHelp();
}
