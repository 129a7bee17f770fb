#include "workbench/Project/dialogs/TNewProPath.h"

#include "platform/Paths.h"
#include "support/pickers/Pickers.h"
#include "workbench/Project/ProjectNames.h"
#include "workbench/Project/dialogs/NameField.h"
#include "workbench/Project/dialogs/ProjectDirectory.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace workbench {

TNewProPath::TNewProPath(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NewProPath"));
    setWindowTitle(QString::fromUtf8(kCaption));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Button1 = new QPushButton(QStringLiteral("&Browse"), this);
    Button2 = new QPushButton(QStringLiteral("&OK"), this);
    Button3 = new QPushButton(QStringLiteral("&Cancel"), this);
    // Enter is OK, but on a button that has the keyboard.
    Button2->setDefault(true);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Choose path for new project:"), this), 0, 0, 1, 3);
    layout->addWidget(Edit1, 1, 0, 1, 2);
    layout->addWidget(Button1, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->addWidget(Button2, 2, 1);
    layout->addWidget(Button3, 2, 2);
    // The designed size, or what the texts need in the fonts at hand.
    setFixedSize(sizeHint().expandedTo(QSize(385, 120)));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
}

bool TNewProPath::Execute()
{
    Prepare();
    if (exec() != QDialog::Accepted)
        return false;
    TakeResults();
    return true;
}

void TNewProPath::Prepare()
{
    setResult(0);
    Path.clear();
}

void TNewProPath::TakeResults()
{
    Path = ProjectNames::NormalPath(Edit1->text().toStdString());
}

void TNewProPath::Button1Click()
{
    const std::string directory = pickers::browseDirectory();
    if (!directory.empty())
        Edit1->setText(QString::fromStdString(directory));
}

void TNewProPath::Button2Click()
{
    const std::string directory = ProjectNames::NormalPath(Edit1->text().toStdString());
    if (!directory.empty() && ProvideDirectory(this, directory))
        accept();
}

void TNewProPath::Button3Click()
{
    reject();
}

void TNewProPath::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreOnScreen(this);
    // Each use opens with the keyboard in the field, not on the button it left last time,
    // and typing replaces what the field holds.
    GiveKeyboard(Edit1);
}

} // namespace workbench
