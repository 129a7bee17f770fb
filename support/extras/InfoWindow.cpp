/*
 * Lays out a bold heading, a wrapped text and an OK button in a dialog that owns them all, so they
 * are deleted with it.
 */
#include "support/extras/InfoWindow.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace extras {

InfoWindow::InfoWindow(QWidget* parent, const QString& caption, const QString& heading, const QString& text)
    : QDialog(parent)
{
    setWindowTitle(caption);
    auto* headingLabel = new QLabel(heading, this);
    headingLabel->setObjectName("Heading");
    QFont bigger = headingLabel->font();
    bigger.setBold(true);
    // Scaled from the label's own font: 10 points become 13.
    bigger.setPointSizeF(bigger.pointSizeF() * 1.3);
    headingLabel->setFont(bigger);
    auto* textLabel = new QLabel(text, this);
    textLabel->setObjectName("Text");
    // Keeps the line breaks and shows angle brackets as they are, not as markup.
    textLabel->setTextFormat(Qt::PlainText);
    textLabel->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLabel);
    layout->addWidget(textLabel, 1);
    layout->addWidget(buttons);
    setMinimumWidth(380);
}

} // namespace extras
