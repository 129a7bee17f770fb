#pragma once
// The main window's file, edit and search commands on the editor pages: the File menu with its
// history, the Edit and Search menus and their speed buttons, and DateiOeffnen, the one routine
// that opens a file into a new page. Commands that act on the open file take the active page
// and do nothing while no page is open.
#include "workbench/Core/EditorToolLinks.h"
#include "workbench/Core/FileDialogs.h"
#include "workbench/Core/FileLink.h"
#include "workbench/Core/FolderToWriteIn.h"
#include "workbench/Core/MenuStates.h"
#include "workbench/Core/ProjectLink.h"
#include "workbench/Core/CommandTable.h"
#include "platform/FileIO.h"
#include "platform/Folder.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class QPrinter;
class TEditor;
class TTabform;

namespace workbench {

class FileCommands : public FileLink {
public:
    FileCommands(TTabform& tabform, MenuStates& menus, FileDialogs& dialogs, EditorToolLinks& tools);
    ~FileCommands() override;

    // The project controller, made after the pages window, through which pages close and
    // projects open; null once it is gone.
    void SetProjectLink(ProjectLink* project);

    // Opens a file into a new page, which becomes the active one; an empty name lets the user
    // choose it. A file that already has its page is not opened again: that page becomes the
    // active one (its text as it is). True when the file's page is the active page then; false
    // when nothing was opened (cancelled, missing, or no regular file). The menu state follows
    // in every case.
    bool DateiOeffnen(const std::string& name, bool showErrors) override;
    // Opens the text of a file (the applet assistant's template) into a new page, which becomes
    // the active one: not named, proposed as the file's name in the temporary directory like
    // other new pages, so saving asks for a name and the file itself is never written. False
    // when it could not be read (the user has been told). The menu state follows.
    bool OpenAsNewPage(const std::string& name);
    // An OpeningSeries (FileLink) makes DateiOeffnen look at each open page's file on disk once.
    void FileNew() override;
    void FileOpen();

    void Speichern1Click();
    void SpeichernUnter1Click();
    // Save: a named page under its name with a backup, any other through save as. A file of the
    // program's WIZARD or DATA directory is not written: the user is told and chooses another
    // place. False when the page was not saved (save as cancelled, or a project page).
    bool SavePage(TEditor& page);
    bool SaveAsPage(TEditor& page);
    // Yes to the closing question: a named page writes its file and nothing more (no history,
    // no warning); any other goes through save as. False when it was not saved.
    bool SaveBeforeClosing(TEditor& page);
    // Closes a page with the question ER_M_SAVEFILECHANGES (Yes saves, No discards, Cancel keeps
    // the page); false when it stays. A page already being asked about or closed is not asked
    // about again: that close counts as cancelled.
    bool ClosePage(TEditor& page) override;
    // Closes every page, the active one first, until one stays; false then.
    bool CloseAllPages() override;
    void Schlieen1Click();
    void Allesschlieen1Click();
    bool CloseAllFiles();
    // Print prints the active page on the printer chosen in the print dialog, or into a PDF
    // file named through the workbench's own chooser and written like a page that is saved
    // (something standing under the name only after a question); the printer set-up's choices
    // hold for the prints after it.
    void Drucken1Click();
    void Druckereinrichtung1Click();
    void HistoryClick(int n);
    // Rebuilds the File menu's history items (after the project controller wrote the history).
    void ShowHistory();
    void OpenHistoryEntry(const std::string& entry);

    void Ausschneiden1Click();
    void Lschen1Click();
    void Kopieren1Click();
    void Einfgen1Click();
    void Sourcecodeformatieren1Click();

    void Suchen2Click();
    void Weitersuchen1Click();
    void Ersetzen1Click();
    void Lesezeichensetzen1Click();
    void Lesezeichen1Click();

    // The menu items and speed buttons of these commands, by component name.
    const CommandTable& Commands() const { return commands_; }

private:
    void BeginOpeningSeries() override;
    void EndOpeningSeries() override;
    bool OpenIntoPage(std::string name, bool showErrors);
    bool CopyIntoNewPage(const std::string& name);
    // Whether the name is a regular file to read into a page; otherwise the user is told when
    // showErrors is set.
    bool Readable(const std::string& name, bool showErrors) const;
    // Tells the user that nothing is written in the program's own directories; true when the
    // file lies there.
    bool RefusedProgramData(const std::string& fileName) const;
    // A name chosen, with the folder it is written in.
    struct Choice {
        FolderOfWrite target;
        std::string name; // the file's path in the folder where it really lies
    };
    // The folder of the name a chooser gave, held from its answer on and judged there: where it
    // is the program's WIZARD or DATA directory (or the name is also refused by refusedToo), the
    // user is told and chooseAgain asks for another name, given the one refused. Then, where the
    // path chosen does not lead to the folder by the user's own links, the question of
    // FolderToWriteIn. Nothing when cancelled or answered No.
    std::optional<Choice> FolderOfChoice(std::string name,
                                         const std::function<std::string(const std::string& refused)>& chooseAgain,
                                         const std::function<bool(const std::string&)>& refusedToo = {});
    // The named page of that file (by name or as the same file on disk); null when none.
    TEditor* PageOfFile(const std::string& fileName) const;
    TEditor* SeriesPageOfFile(const platform::FileIdentity& file) const;
    void WarnWhenInTempDirectory(const std::string& fileName);
    void Remember(const std::string& fileName);
    void RememberDirectory(const std::string& fileName);
    // Where the save dialog of a new page starts: the directory of the file last opened or
    // saved, else the home directory; never the temporary directory nor the program's WIZARD
    // and DATA directories.
    std::string SaveDirectory() const;
    TEditor* ActivePage() const;
    ProjectLink& Project() const;
    QPrinter& Printer();
    void PrintIntoPdfFile(TEditor& page);

    TTabform& tabform_;
    MenuStates& menus_;
    FileDialogs& dialogs_;
    EditorToolLinks& tools_;
    ProjectLink* project_ = nullptr;
    std::vector<const TEditor*> asking_; // pages whose closing question is up
    // While an opening series lives: the named pages by the file they show, taken at the series'
    // first look for a file under another name, and the pages opened since.
    int openingSeries_ = 0;
    mutable std::optional<std::unordered_map<platform::FileIdentity, std::vector<QPointer<TEditor>>,
                                             platform::FileIdentity::Hash>> seriesFiles_;
    CommandTable commands_;
    std::string lastDirectory_;
    std::unique_ptr<QPrinter> printer_; // made at the first print command
    std::string lastPrintout_;          // the PDF file printed into last
};

} // namespace workbench
