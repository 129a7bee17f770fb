/*
 * Builds a row's button and passes its clicks to the row.
 */
#include "designer/inspector/TIButton.h"

#include "designer/inspector/TIPanel.h"

TIButton::TIButton(TIPanel* row, const std::string& property, const std::string& typeName)
    : QPushButton(QStringLiteral("(...)"), row), TypeName(typeName)
{
    setObjectName(QString::fromStdString(property));
    setGeometry(88, 3, 81, 20);
    // In a QDialog, an auto-default button could be pressed by an Enter meant for another field.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, row, [row] { row->ButtonClick(); });
}
