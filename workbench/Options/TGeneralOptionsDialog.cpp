/*
 * Edits a TGeneralOption record through check boxes, a spin box and two digit fields. A table ties
 * each check box to a bool member of the record; the constructor turns it into widgets and fills
 * boxes_, and ToControls and FromControls walk that list in opposite directions. Execute runs the
 * whole round: it loads the main window's record, shows the dialog and, after OK, merges, applies,
 * saves and sends the result. The OK button itself only closes the dialog, so code that skips
 * Execute changes no options.
 */
#include "workbench/Options/TGeneralOptionsDialog.h"

#include "editor/settings/Init.h"
#include "workbench/Core/AutoSaveTiming.h"
#include "workbench/Core/DesignerLink.h"
#include "workbench/Core/TMainForm.h"
#include "workbench/Options/GeneralOptionsEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QValidator>
#include <QVBoxLayout>

namespace workbench {

namespace {

enum BoxGroup { Editor, Shrink, Associate, AutoSaving, Grid };

// One row per check box: its object name, its group, its caption and, as a pointer to member, the
// bool it edits. A new bool option needs just a row here, as loading and reading go through the
// pointer.
struct BoxEntry {
    const char* name;
    BoxGroup group;
    const char* caption;
    bool TGeneralOption::*field;
};

// The boxes in their order on the dialog, each in its group.
const BoxEntry kBoxes[] = {
    {"CheckBox6", Editor, "Show tab bar", &TGeneralOption::Showtaskswitch},
    {"CheckBox7", Editor, "Show line-numbers", &TGeneralOption::Showlinenumbers},
    {"CheckBox8", Editor, "Create BAcKup files", &TGeneralOption::Createbakfiles},
    {"CheckBox9", Editor, "Show status-line", &TGeneralOption::Showstatusline},
    {"CheckBox16", Editor, "Supplement brackets", &TGeneralOption::supplementBrackets},
    {"CheckBox1", Shrink, "Visual", &TGeneralOption::Shrinkvisual},
    {"CheckBox2", Shrink, "Inspector", &TGeneralOption::Shrinkinspector},
    {"CheckBox3", Shrink, "Bookmarks", &TGeneralOption::Shrinkbookmark},
    {"CheckBox4", Shrink, "Find procedure", &TGeneralOption::Shrinkfindprocedure},
    {"CheckBox5", Shrink, "Ghostwriter", &TGeneralOption::Shrinkghostwriter},
    {"CheckBox10", Associate, "*.CLASS", &TGeneralOption::AssociateCLASS},
    {"CheckBox11", Associate, "*.JAVA", &TGeneralOption::AssociateJAVA},
    {"CheckBox12", Associate, "*.QNP", &TGeneralOption::AssociateQNP},
    {"CheckBox13", AutoSaving, "Project files", &TGeneralOption::AutoSaveProject},
    {"CheckBox14", AutoSaving, "Non-project files", &TGeneralOption::AutoSaveNonProject},
    {"CheckBox15", Grid, "Use design grid", &TGeneralOption::designGridEnabled},
};

// Digits only, typed or pasted: a text with anything else is refused whole.
class DigitsOnly : public QValidator {
public:
    using QValidator::QValidator;
    // Returning Invalid rather than Intermediate makes the line edit refuse the change at once, so
    // the field keeps its former text instead of showing a half-valid one.
    State validate(QString& input, int&) const override
    {
        return GeneralOptionsEdit::IsDigits(input.toStdString()) ? Acceptable : Invalid;
    }
};

QLineEdit* gridField(QWidget* owner, const char* name)
{
    auto* field = new QLineEdit(owner);
    field->setObjectName(QString::fromUtf8(name));
    field->setValidator(new DigitsOnly(field));
    field->setMaximumWidth(48);
    return field;
}

} // namespace

TGeneralOptionsDialog::TGeneralOptionsDialog(TMainForm& mainForm, DesignerLink& designer)
    : QDialog(&mainForm), mainForm_(mainForm), designer_(designer)
{
    setObjectName(QStringLiteral("GeneralOptionsDialog"));
    setWindowTitle(QStringLiteral("General options..."));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    // Builds one group box and, as a side effect, adds its check boxes to boxes_. Call it once for
    // each group: a second call would make a second set of boxes for the same fields, and a group
    // left out would have no boxes, so FromControls would leave those fields at their defaults.
    // For Shrink it picks the five rows from CheckBox2's neighbours CheckBox1 to CheckBox5 and
    // skips the rest.
    auto group = [this](const char* title, BoxGroup which) {
        auto* box = new QGroupBox(QString::fromUtf8(title), this);
        auto* column = new QVBoxLayout(box);
        for (const BoxEntry& entry : kBoxes) {
            if (entry.group != which)
                continue;
            auto* check = new QCheckBox(QString::fromUtf8(entry.caption), box);
            check->setObjectName(QString::fromUtf8(entry.name));
            column->addWidget(check);
            boxes_.emplace_back(entry.field, check);
        }
        return box;
    };
    QGroupBox* editor = group("Editor:", Editor);
    QGroupBox* shrink = group("Shrink unused windows:", Shrink);
    QGroupBox* associate = group("Auto-associate extensions:", Associate);
    QGroupBox* autoSave = group("Autosave:", AutoSaving);

    auto* interval = new QHBoxLayout;
    SpinEdit1 = new QSpinBox(autoSave);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    // The spin box clamps to this range, so FromControls cannot read an interval outside it.
    SpinEdit1->setRange(AutoSave::kMinInterval, AutoSave::kMaxInterval);
    interval->addWidget(new QLabel(QStringLiteral("Interval:"), autoSave));
    interval->addWidget(SpinEdit1);
    interval->addWidget(new QLabel(QStringLiteral("min."), autoSave));
    interval->addStretch(1);
    // The cast holds because group() gives every box a QVBoxLayout; another layout type there
    // would break it here and for the grid below.
    static_cast<QVBoxLayout*>(autoSave->layout())->addLayout(interval);

    QGroupBox* grid = group("", Grid);
    auto* steps = new QHBoxLayout;
    Edit1 = gridField(grid, "Edit1");
    Edit2 = gridField(grid, "Edit2");
    steps->addWidget(new QLabel(QStringLiteral("x:"), grid));
    steps->addWidget(Edit1);
    steps->addWidget(new QLabel(QStringLiteral("y:"), grid));
    steps->addWidget(Edit2);
    steps->addStretch(1);
    static_cast<QVBoxLayout*>(grid->layout())->addLayout(steps);

    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    // Nothing is saved in this slot. accept() ends exec(), and Execute does the work after that.
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(editor, 0, 0);
    layout->addWidget(shrink, 0, 1);
    layout->addWidget(associate, 1, 0);
    layout->addWidget(autoSave, 1, 1);
    layout->addWidget(grid, 2, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons, 2, 1, Qt::AlignBottom);
    resize(421, 343);
}

// Searches boxes_ by object name and returns null for an unknown one; CheckBox17, for example, is
// not in the table. The names in kBoxes must therefore stay unique, as the first match wins.
QCheckBox* TGeneralOptionsDialog::checkBox(const std::string& name) const
{
    for (const auto& [field, box] : boxes_)
        if (box->objectName().toStdString() == name)
            return box;
    return nullptr;
}

void TGeneralOptionsDialog::ToControls(const TGeneralOption& options)
{
    for (const auto& [field, box] : boxes_)
        box->setChecked(options.*field);
    // The stored interval goes through KeptInterval before it reaches the spin box, so the value
    // shown may differ from the one in the record.
    SpinEdit1->setValue(AutoSave::KeptInterval(options.AutoSaveInterval));
    Edit1->setText(QString::fromStdString(options.designGridX));
    Edit2->setText(QString::fromStdString(options.designGridY));
}

TGeneralOption TGeneralOptionsDialog::FromControls() const
{
    // Starts from a default record, not from the one loaded by ToControls. A member without a
    // control thus has its default here, which is why Execute passes the result to Confirmed
    // together with the main window's record instead of using it directly.
    TGeneralOption options;
    for (const auto& [field, box] : boxes_)
        options.*field = box->isChecked();
    options.AutoSaveInterval = SpinEdit1->value();
    options.designGridX = Edit1->text().toStdString();
    options.designGridY = Edit2->text().toStdString();
    return options;
}

bool TGeneralOptionsDialog::Execute()
{
    // The controls are loaded on every run, so entries left over from a cancelled run do not come
    // back.
    ToControls(mainForm_.Options);
    if (exec() != QDialog::Accepted)
        return false;
    const TGeneralOption options = GeneralOptionsEdit::Confirmed(mainForm_.Options, FromControls());
    mainForm_.ApplyOptions(options);
    // The settings get the main window's own record, not the local one, so ApplyOptions must come
    // first for the new values to be written. The designer takes its grid from the merged local
    // record.
    Init::SetGeneralOptions(mainForm_.Options);
    designer_.SetGrid(options.designGridEnabled, options.designGridX, options.designGridY);
    return true;
}

} // namespace workbench
