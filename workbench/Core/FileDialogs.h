#pragma once
// The main window's file and printer dialogs: OpenDialog, SaveDialog, PrintDialog and
// PrintSetupDialog, and the chooser of a PDF file to print into. The program shows Qt's dialogs;
// tests answer from a script.
#include <QStringList>

#include <string>

class QFileDialog;
class QPrinter;
class QWidget;

namespace workbench {

// Where the user chose to print: nowhere (cancelled), on the printer, or into a PDF file whose
// name the workbench asks itself.
enum class PrintChoice { Cancelled, Printer, PdfFile };

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The file chosen to open (it exists); empty when the user cancelled.
    virtual std::string OpenFileName() = 0;
    // The name chosen to save under, preset with the page's name; empty when cancelled.
    virtual std::string SaveFileName(const std::string& preset) = 0;
    // The print dialog on the printer (which keeps what the printer set-up chose, and takes the
    // page range chosen). It offers no printing into a file of its own: a PDF file is a choice
    // of its own, named afterwards through PdfFileName.
    virtual PrintChoice Print(QPrinter& printer) = 0;
    // The name of a PDF file to print into, preset with a name; empty when cancelled. Nothing
    // under the name is opened, made or asked about here: the write asks.
    virtual std::string PdfFileName(const std::string& preset) = 0;
    // The printer set-up dialog; its choices stay with the printer.
    virtual void PrintSetup(QPrinter& printer) = 0;
};

class QtFileDialogs : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* owner) : owner_(owner) {}

    std::string OpenFileName() override;
    std::string SaveFileName(const std::string& preset) override;
    PrintChoice Print(QPrinter& printer) override;
    std::string PdfFileName(const std::string& preset) override;
    void PrintSetup(QPrinter& printer) override;

    // The dialogs' filters; extensions match in any letter case.
    static QStringList OpenFilters();
    static QStringList SaveFilters();
    static QStringList PdfFilters();
    // The text of the print dialog's button that prints into a PDF file.
    static QString PdfButtonText();
    // "<label> (<pattern>)" with the pattern's letters in every case, for the program's other
    // file dialogs; Prepare gives a dialog the filters and the program's look.
    static QString NameFilter(const char* label, const char* pattern);
    static void Prepare(QFileDialog& dialog, const QStringList& filters);

private:
    QWidget* owner_;
};

} // namespace workbench
