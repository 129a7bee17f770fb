#pragma once
// The main window's file and printer dialogs: OpenDialog, SaveDialog, PrintDialog and
// PrintSetupDialog. The program shows Qt's dialogs; tests answer from a script.
#include <QStringList>

#include <string>

class QFileDialog;
class QPrinter;
class QWidget;

namespace workbench {

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The file chosen to open (it exists); empty when the user cancelled.
    virtual std::string OpenFileName() = 0;
    // The name chosen to save under, preset with the page's name; empty when cancelled.
    virtual std::string SaveFileName(const std::string& preset) = 0;
    // The print dialog on the printer (which keeps what the printer set-up chose); true when
    // the user chose to print.
    virtual bool Print(QPrinter& printer) = 0;
    // The printer set-up dialog; its choices stay with the printer.
    virtual void PrintSetup(QPrinter& printer) = 0;
};

class QtFileDialogs : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* owner) : owner_(owner) {}

    std::string OpenFileName() override;
    std::string SaveFileName(const std::string& preset) override;
    bool Print(QPrinter& printer) override;
    void PrintSetup(QPrinter& printer) override;

    // The dialogs' filters; extensions match in any letter case.
    static QStringList OpenFilters();
    static QStringList SaveFilters();
    // "<label> (<pattern>)" with the pattern's letters in every case, for the program's other
    // file dialogs; Prepare gives a dialog the filters and the program's look.
    static QString NameFilter(const char* label, const char* pattern);
    static void Prepare(QFileDialog& dialog, const QStringList& filters);

private:
    QWidget* owner_;
};

} // namespace workbench
