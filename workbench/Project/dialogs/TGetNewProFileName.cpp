/*
 * Asks for the kind, name and base class of a new file and turns the answers into strings for the
 * caller. Execute prepares the widgets, runs the dialog modally and copies the answers out only
 * after an accept, so a cancel leaves the result fields as they were. The OK button and Enter in
 * the name field lead to the same check, which accepts only a valid name the project does not hold
 * yet. The widgets live as long as the dialog, so a second use starts with the name and kind left
 * by the first.
 */
#include "workbench/Project/dialogs/TGetNewProFileName.h"

#include "notices/Notices.h"
#include "workbench/Project/ProjectNames.h"
#include "workbench/Project/TProjectFile.h"
#include "workbench/Project/dialogs/BaseClassList.h"
#include "workbench/Project/dialogs/NameField.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace workbench {

TGetNewProFileName::TGetNewProFileName(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("GetNewProFileName"));
    setWindowTitle(QString::fromUtf8(kCaption));
    auto* kinds = new QGroupBox(QStringLiteral("Filetype:"), this);
    auto* kindColumn = new QVBoxLayout(kinds);
    RadioButton1 = new QRadioButton(QStringLiteral(".java (java source-file)"), kinds);
    RadioButton2 = new QRadioButton(QStringLiteral(".ins (file to insert in .java-files))"), kinds);
    kindColumn->addWidget(RadioButton1);
    kindColumn->addWidget(RadioButton2);
    RadioButton1->setChecked(true);

    Edit1 = new QLineEdit(QStringLiteral("Noname"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The field's filter consumes Enter after this call, so the default button does not run the
    // check a second time.
    new NameField(Edit1, [this] { Button1Click(); });
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    for (std::string_view entry : BaseClassList)
        ComboBox1->addItem(QString::fromUtf8(entry.data(), static_cast<qsizetype>(entry.size())));

    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button2 = new QPushButton(QStringLiteral("&Cancel"), this);
    // Enter is OK, but on a button that has the keyboard.
    Button1->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(kinds);
    layout->addWidget(new QLabel(QStringLiteral("Please enter a name for the new file:"), this));
    layout->addWidget(Edit1);
    layout->addWidget(new QLabel(QStringLiteral("Base class:"), this));
    layout->addWidget(ComboBox1);
    layout->addStretch(1);
    layout->addLayout(buttons);
    // The designed size, or what the texts need in the fonts at hand.
    setFixedSize(sizeHint().expandedTo(QSize(236, 242)));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

bool TGetNewProFileName::Execute()
{
    Prepare();
    if (exec() != QDialog::Accepted)
        return false;
    TakeResults();
    return true;
}

// Only the base class goes back to its default, "Frame". findText gives -1 for a text not in the
// list, which would leave the box with no choice and BaseClass empty.
void TGetNewProFileName::Prepare()
{
    setResult(0);
    ComboBox1->setCurrentIndex(ComboBox1->findText(QStringLiteral("Frame")));
}

// The name "Demo" with the second kind chosen gives the Extension ".ins" and the FileName
// "Demo.ins".
void TGetNewProFileName::TakeResults()
{
    Extension = ChosenExtension();
    FileName = Edit1->text().toStdString() + Extension;
    BaseClass = ComboBox1->currentText().toStdString();
}

// Both the check for an existing file and the final result take the extension from here, so the
// name checked is the name returned.
std::string TGetNewProFileName::ChosenExtension() const
{
    return RadioButton1->isChecked() ? ".java" : ".ins";
}

void TGetNewProFileName::Button1Click()
{
    // An empty name, or one that cannot be typed (pasted: a '.', a blank, a '/'), is ignored.
    const std::string name = Edit1->text().toStdString();
    if (!ProjectNames::IsIdentifier(name))
        return;
    // A failed lookup is shown in a box and the dialog stays open; an exception must not leave a
    // slot and pass through Qt's event loop.
    try {
        if (TProjectFile::ContainsFile(name + ChosenExtension())) {
            notices::messageShow(platform::MB_OK, notices::ER_M_PROJECTEXISTS, "", notices::ER_T_ERROR);
            return;
        }
    } catch (const std::exception& failure) {
        platform::showMessageBox(this, failure.what(), "MERIDOLE", platform::MB_OK);
        return;
    }
    accept();
}

void TGetNewProFileName::Button2Click()
{
    reject();
}

void TGetNewProFileName::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreOnScreen(this);
    // Each use opens with the keyboard in the name, not on the button it left last time,
    // and typing replaces what the field holds.
    GiveKeyboard(Edit1);
}

} // namespace workbench
