#pragma once
// The main window's file and printer dialogs: OpenDialog, SaveDialog, PrintDialog and
// PrintSetupDialog. The program shows Qt's dialogs; tests answer from a script.
#include <QStringList>

#include <string>

class QWidget;

namespace workbench {

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The file chosen to open (it exists); empty when the user cancelled.
    virtual std::string OpenFileName() = 0;
    // The name chosen to save under, preset with the page's name; empty when cancelled.
    virtual std::string SaveFileName(const std::string& preset) = 0;
    // The print and printer set-up dialogs; nothing is printed, whatever the user chooses.
    virtual void Print() = 0;
    virtual void PrintSetup() = 0;
};

class QtFileDialogs : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* owner) : owner_(owner) {}

    std::string OpenFileName() override;
    std::string SaveFileName(const std::string& preset) override;
    void Print() override;
    void PrintSetup() override;

    // The dialogs' filters; extensions match in any letter case.
    static QStringList OpenFilters();
    static QStringList SaveFilters();

private:
    QWidget* owner_;
};

} // namespace workbench
