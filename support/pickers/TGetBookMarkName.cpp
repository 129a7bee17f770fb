/*
 * Asks for a bookmark name in a small modal dialog. The constructor builds the widgets and picks
 * the texts once from configuredLanguage(), so a later language change shows only in a newly made
 * dialog. execute() can be called repeatedly on the same object, as it replaces the previous text
 * each time.
 */
#include "support/pickers/TGetBookMarkName.h"

#include "support/pickers/NoticesLink.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pickers {

TGetBookMarkName::TGetBookMarkName(QWidget* owner) : QDialog(owner)
{
    setObjectName("GetBookMarkName");
    setWindowTitle("Lesezeichen setzen");
    resize(469, 132);

    auto* bevel1 = new QFrame(this);
    bevel1->setObjectName("Bevel1");
    bevel1->setFrameShape(QFrame::StyledPanel);
    label1_ = new QLabel("Set a short description for your bookmark.", bevel1);
    label1_->setObjectName("Label1");
    label1_->setWordWrap(true);
    edit1_ = new QLineEdit(bevel1);
    edit1_->setObjectName("Edit1");
    // The limit also applies to setText(), so a longer default name is cut to its first 17
    // characters.
    edit1_->setMaxLength(MaxNameLength);
    auto* inner = new QVBoxLayout(bevel1);
    inner->addWidget(label1_);
    inner->addWidget(edit1_);

    auto* okBtn = new QPushButton("OK", this);
    okBtn->setObjectName("OKBtn");
    okBtn->setDefault(true);
    auto* cancelBtn = new QPushButton("Cancel", this);
    cancelBtn->setObjectName("CancelBtn");
    connect(okBtn, &QPushButton::clicked, this, [this] { done(1); });
    connect(cancelBtn, &QPushButton::clicked, this, [this] { done(2); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okBtn);
    buttons->addWidget(cancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bevel1, 1);
    layout->addLayout(buttons);

    // Any value other than 1 and 2 keeps the caption and label set above.
    switch (configuredLanguage()) {
    case 1:
        setWindowTitle("Lesezeichen setzen.");
        label1_->setText("Bitte kurzen Namen/Beschreibung für das neue Lesezeichen eingeben.");
        break;
    case 2:
        setWindowTitle("Set Bookmark");
        label1_->setText("Please enter a short name/description for the new bookmark.");
        break;
    default:
        break;
    }
}

std::string TGetBookMarkName::execute(const std::string& defaultName)
{
    edit1_->setText(QString::fromStdString(defaultName));
    // With the default selected, the first key typed replaces it.
    edit1_->selectAll();
    edit1_->setFocus();
    // OK on an emptied field gives the same empty result as a cancel.
    return exec() == 1 ? edit1_->text().toStdString() : std::string();
}

} // namespace pickers
