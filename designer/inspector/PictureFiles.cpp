/*
 * Lets the user pick one existing picture file, with the dialog's setup kept apart from running it
 * so that it can be applied to any QFileDialog.
 */
#include "designer/inspector/PictureFiles.h"

#include <QFileDialog>

void ConfigurePictureDialog(QFileDialog& dialog)
{
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Extensions match in any case: a.gif and B.GIF are both images.
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    dialog.setNameFilters({QStringLiteral("Images (*.GIF)"), QStringLiteral("All files (*)")});
}

std::string QtPictureFiles::ChoosePicture(QWidget* parent)
{
    QFileDialog dialog(parent);
    ConfigurePictureDialog(dialog);
    // An accepted dialog without a selection counts as cancelled, so first() below never meets an
    // empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first().toStdString();
}
