#include "workbench/Core/FileDialogs.h"

#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace workbench {

namespace {

// "*.java" -> "*.[jJ][aA][vV][aA]": file names are case-sensitive, extensions match in any case.
QString anyCase(const QString& pattern)
{
    QString result;
    for (const QChar c : pattern) {
        if (c.isLetter())
            result += QStringLiteral("[%1%2]").arg(c.toLower(), c.toUpper());
        else
            result += c;
    }
    return result;
}

} // namespace

QString QtFileDialogs::NameFilter(const char* label, const char* pattern)
{
    return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(label), anyCase(QString::fromUtf8(pattern)));
}

void QtFileDialogs::Prepare(QFileDialog& dialog, const QStringList& filters)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The patterns spell every letter case; the list shows the names only.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(filters);
}

QStringList QtFileDialogs::OpenFilters()
{
    return {NameFilter("JAVA Sourcecode", "*.java"), NameFilter("HTML File", "*.html"),
            NameFilter("APPLET ASSISTANT File", "*.wiz"), QStringLiteral("All Files (*)")};
}

QStringList QtFileDialogs::SaveFilters()
{
    return {NameFilter("JAVA Sourcecode", "*.java"), NameFilter("HTML File", "*.html"),
            NameFilter("APPLET ASSISTANT File", "*.wiz"), QStringLiteral("ALL FILES (*)")};
}

std::string QtFileDialogs::OpenFileName()
{
    QFileDialog dialog(owner_);
    Prepare(dialog, OpenFilters());
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front().toStdString();
}

std::string QtFileDialogs::SaveFileName(const std::string& preset)
{
    QFileDialog dialog(owner_);
    Prepare(dialog, SaveFilters());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The command asks itself before it overwrites a file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(QString::fromStdString(preset));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front().toStdString();
}

bool QtFileDialogs::Print(QPrinter& printer)
{
    QPrintDialog dialog(&printer, owner_);
    return dialog.exec() == QDialog::Accepted;
}

void QtFileDialogs::PrintSetup(QPrinter& printer)
{
    QPageSetupDialog dialog(&printer, owner_);
    dialog.exec();
}

} // namespace workbench
