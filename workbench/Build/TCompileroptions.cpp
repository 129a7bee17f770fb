/*
 * Fills a dialog from the controller, lets the user edit it, and writes the result back after OK.
 * Execute drives the sequence: it loads the list, calls ShowOptions, runs the dialog, then reads
 * the fields through ShownOptions and CompileOrder. The class path is guarded twice, by a
 * validator that refuses edits which lengthen it past the limit, and by FittingClasspath when the
 * options are read. ClasspathNote is shared by the refusal and the too-long message, so the later
 * of the two decides what it says.
 */
#include "workbench/Build/TCompileroptions.h"

#include "notices/Notices.h"
#include "platform/Beep.h"
#include "workbench/Core/ClassPath.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QValidator>
#include <QVBoxLayout>

namespace build {

namespace {

QCheckBox* checkBox(QWidget* parent, QLayout* layout, const char* name, const char* caption)
{
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromUtf8(name));
    layout->addWidget(box);
    return box;
}

} // namespace

// Takes a text only whole: an edit (a paste, a drop, a key) that would make it longer than the
// limit is refused as a whole, where a maximum length would keep the part that fits and lose
// the rest without a word. A text that stands longer already (from the settings or a project
// file) can always be shortened: an edit that does not lengthen it is taken.
class TCompileroptions::WholeTextLimit : public QValidator {
public:
    // The field is the validator's parent and deletes it. The connection keeps the remembered
    // length in step with the text, so an edit is measured against what stood there just before
    // it.
    WholeTextLimit(int limit, QLineEdit* edit) : QValidator(edit), limit_(limit)
    {
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { Shows(text); });
    }
    // The text the field shows, which edits are measured against; before a text is set.
    void Shows(const QString& text) { shown_ = length(text); }
    State validate(QString& input, int&) const override
    {
        const qsizetype size = length(input);
        if (size <= limit_)
            return Acceptable;
        // With a limit of 254 and 300 characters standing, an edit to 299 is Intermediate and
        // taken, one to 301 is Invalid and refused. Once the text is down to 254 or fewer, a size
        // over the limit is also over shown_, so it is refused.
        return size <= shown_ ? Intermediate : Invalid;
    }

private:
    // Counts code points, so a character that QString stores as a surrogate pair is one, not two;
    // UpdateClasspathNote counts the same way and must agree with it.
    static qsizetype length(const QString& text) { return QStringView(text).toUcs4().size(); }

    int limit_;
    qsizetype shown_ = 0;
};

TCompileroptions::TCompileroptions(QWidget* parent) : QDialog(parent)
{
    setObjectName("Compileroptions");
    setWindowTitle("Options | Compiler");
    setFixedSize(298, 384);
    auto* layout = new QVBoxLayout(this);

    auto* switches = new QVBoxLayout;
    CheckBox1 = checkBox(this, switches, "CheckBox1", "Debug");
    CheckBox2 = checkBox(this, switches, "CheckBox2", "Debug info");
    CheckBox3 = checkBox(this, switches, "CheckBox3", "Depend");
    CheckBox4 = checkBox(this, switches, "CheckBox4", "Disable compiler warnings");
    CheckBox5 = checkBox(this, switches, "CheckBox5", "Optimize Output");
    CheckBox6 = checkBox(this, switches, "CheckBox6", "No write");
    CheckBox7 = checkBox(this, switches, "CheckBox7", "Verbose Output");
    CheckBox8 = checkBox(this, switches, "CheckBox8", "Deprecated");
    layout->addLayout(switches);

    Label2 = new QLabel("additional classpaths (e.g.: /opt/mine:/opt/more.jar)", this);
    Label2->setObjectName("Label2");
    Label2->setWordWrap(true);
    layout->addWidget(Label2);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    classpathLimit_ = new WholeTextLimit(MaxClasspathLength, Edit1);
    Edit1->setValidator(classpathLimit_);
    layout->addWidget(Edit1);
    ClasspathNote = new QLabel(this);
    ClasspathNote->setObjectName("ClasspathNote");
    ClasspathNote->setWordWrap(true);
    ClasspathNote->hide();
    layout->addWidget(ClasspathNote);
    // A refused edit leaves the text as it was, so the note from ClasspathRefused stands until the
    // next edit that is taken, when UpdateClasspathNote hides or replaces it.
    connect(Edit1, &QLineEdit::inputRejected, this, &TCompileroptions::ClasspathRefused);
    connect(Edit1, &QLineEdit::textChanged, this, &TCompileroptions::UpdateClasspathNote);

    Label1 = new QLabel("Compileorder (Project)", this);
    Label1->setObjectName("Label1");
    layout->addWidget(Label1);
    auto* order = new QHBoxLayout;
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    order->addWidget(ListBox1);
    auto* moves = new QVBoxLayout;
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setArrowType(Qt::UpArrow);
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName("SpeedButton2");
    SpeedButton2->setArrowType(Qt::DownArrow);
    moves->addWidget(SpeedButton1);
    moves->addWidget(SpeedButton2);
    moves->addStretch();
    order->addLayout(moves);
    layout->addLayout(order);
    connect(SpeedButton1, &QToolButton::clicked, this, &TCompileroptions::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TCompileroptions::SpeedButton2Click);

    auto* buttons = new QHBoxLayout;
    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("Cancel", this);
    CancelBtn->setObjectName("CancelBtn");
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TCompileroptions::ShowOptions(const TCompilerOptionsRec& options)
{
    CheckBox1->setChecked(options.Debug);
    CheckBox2->setChecked(options.Debuginfo);
    CheckBox3->setChecked(options.Depend);
    CheckBox4->setChecked(options.Nowarn);
    CheckBox5->setChecked(options.Optimize);
    CheckBox6->setChecked(options.Nowrite);
    CheckBox7->setChecked(options.Verbose);
    CheckBox8->setChecked(options.Deprecated);
    const QString classpath = QString::fromStdString(options.Classpath);
    // The limit learns the new length before the field gets the text, so that a stored path of 300
    // characters is measured against 300 and not against what stood there before.
    classpathLimit_->Shows(classpath);
    Edit1->setText(classpath);
    // Called directly, since setText sends no textChanged when the text is the same as before, and
    // a note from an earlier refusal would stay.
    UpdateClasspathNote();
}

TCompilerOptionsRec TCompileroptions::ShownOptions() const
{
    TCompilerOptionsRec options;
    options.Debug = CheckBox1->isChecked();
    options.Debuginfo = CheckBox2->isChecked();
    options.Depend = CheckBox3->isChecked();
    options.Nowarn = CheckBox4->isChecked();
    options.Optimize = CheckBox5->isChecked();
    options.Nowrite = CheckBox6->isChecked();
    options.Verbose = CheckBox7->isChecked();
    options.Deprecated = CheckBox8->isChecked();
    options.Classpath = FittingClasspath(Edit1->text().toStdString(), MaxClasspathLength);
    return options;
}

std::vector<std::string> TCompileroptions::CompileOrder() const
{
    std::vector<std::string> order;
    for (int i = 0; i < ListBox1->count(); ++i)
        order.push_back(ListBox1->item(i)->text().toStdString());
    return order;
}

void TCompileroptions::Execute(CompileController& controller)
{
    // Both are copies taken before the dialog runs, so the tests of project.Open and the
    // comparison with old below refer to the state the user was shown.
    const TProjectdata project = controller.Project();
    const TCompilerOptionsRec old = controller.CompilerOptions();
    for (QWidget* part : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(ListBox1),
                          static_cast<QWidget*>(SpeedButton1), static_cast<QWidget*>(SpeedButton2)})
        part->setEnabled(project.Open);
    if (project.Open) {
        ListBox1->clear();
        // The main source is kept out of the list, so CompileOrder does not return it either: for
        // a project named Demo, Demo.java is skipped.
        const std::string mainSource = project.Name + ".java";
        for (const std::string& file : controller.ProjectFiles())
            if (file != mainSource)
                ListBox1->addItem(QString::fromStdString(file));
    }
    ShowOptions(old);
    if (exec() != QDialog::Accepted)
        return;

    const TCompilerOptionsRec options = ShownOptions();
    // What did not fit is named, one entry a line: missing, it would show only as a class not found.
    const std::vector<std::string> shown = ClasspathEntries(Edit1->text().toStdString());
    // Comparing counts relies on the kept entries being the first ones in the same order: with
    // five shown and three kept, those at index 3 and 4 are listed as left out.
    if (const size_t kept = ClasspathEntries(options.Classpath).size(); kept < shown.size()) {
        std::string leftOut;
        for (size_t i = kept; i < shown.size(); ++i)
            leftOut += "\n" + shown[i];
        notices::messageShow(platform::MB_OK, notices::ER_M_CLASSPATHLEFTOUT, "", notices::ER_T_ATTENTION, leftOut);
    }
    // The debugger server and the designer keep the class path they were started with.
    if (options.Classpath != old.Classpath)
        notices::messageShow(platform::MB_OK, notices::ER_M_PLEASERESTART, "", notices::ER_T_ATTENTION);
    // Reached after OK alone; Cancel has returned above, with nothing written.
    controller.WriteCompilerOptions(options);
    if (project.Open)
        controller.WriteFileOrder(CompileOrder());
}

void TCompileroptions::ClasspathRefused()
{
    // As the editor at its line limit: a beep, and the field stays as it was.
    platform::beep();
    ClasspathNote->setText(QString::fromStdString(notices::messageText(notices::ER_M_CLASSPATHTOOLONG)));
    ClasspathNote->show();
}

void TCompileroptions::UpdateClasspathNote()
{
    // A class path too long already says at once what OK would keep.
    if (QStringView(Edit1->text()).toUcs4().size() <= MaxClasspathLength) {
        ClasspathNote->hide();
        return;
    }
    ClasspathNote->setText(QString::fromStdString(notices::messageText(notices::ER_M_CLASSPATHCUT)));
    ClasspathNote->show();
}

void TCompileroptions::SpeedButton1Click()
{
    MoveSelection(-1);
}

void TCompileroptions::SpeedButton2Click()
{
    MoveSelection(1);
}

void TCompileroptions::MoveSelection(int step)
{
    const int row = ListBox1->currentRow();
    // currentRow is -1 without a current item, and a step of 1 would make that 0, a valid row;
    // hence row is tested as well as target. In a list of three, moving row 2 down gives 3 and
    // does nothing.
    const int target = row + step;
    if (row < 0 || target < 0 || target >= ListBox1->count())
        return;
    // takeItem hands the item over without deleting it, and insertItem gives it back to the list.
    // Making target the current row afterwards lets repeated clicks carry the same entry on.
    QListWidgetItem* item = ListBox1->takeItem(row);
    ListBox1->insertItem(target, item);
    ListBox1->setCurrentRow(target);
}

} // namespace build
