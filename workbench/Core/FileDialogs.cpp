#include "workbench/Core/FileDialogs.h"

#include "notices/Notices.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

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

QStringList QtFileDialogs::PdfFilters()
{
    return {NameFilter("PDF File", "*.pdf"), QStringLiteral("All Files (*)")};
}

QString QtFileDialogs::PdfButtonText()
{
    return notices::language() == 1 ? QStringLiteral("In PDF-&Datei...") : QStringLiteral("Into PDF &File...");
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

std::string QtFileDialogs::PdfFileName(const std::string& preset)
{
    QFileDialog dialog(owner_);
    Prepare(dialog, PdfFilters());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setWindowTitle(notices::language() == 1 ? QStringLiteral("In PDF-Datei drucken")
                                                   : QStringLiteral("Print into PDF File"));
    // The write asks about what stands under the name, right where it writes.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(QString::fromStdString(preset));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front().toStdString();
}

PrintChoice QtFileDialogs::Print(QPrinter& printer)
{
    // The dialog's own printing into a file opens its name (probing a new one by making and
    // removing it, following links, blocking on a FIFO): it is not offered. A PDF file is chosen
    // by this button and named through the workbench's own chooser.
    printer.setOutputFileName(QString());
    QPrintDialog dialog(&printer, owner_);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    bool intoPdf = false;
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        QPushButton* pdf = buttons->addButton(PdfButtonText(), QDialogButtonBox::ActionRole);
        QObject::connect(pdf, &QPushButton::clicked, &dialog, [&dialog, &intoPdf] {
            intoPdf = true;
            // Accepting takes the page range and copies chosen into the printer.
            dialog.accept();
            if (dialog.result() != QDialog::Accepted)
                intoPdf = false;
        });
    }
    if (dialog.exec() != QDialog::Accepted)
        return PrintChoice::Cancelled;
    return intoPdf ? PrintChoice::PdfFile : PrintChoice::Printer;
}

void QtFileDialogs::PrintSetup(QPrinter& printer)
{
    QPageSetupDialog dialog(&printer, owner_);
    dialog.exec();
}

} // namespace workbench
