#include "workbench/Files/FileCommands.h"

#include "workbench/Core/FolderToWriteIn.h"
#include "workbench/Core/ProgramDataDirectories.h"
#include "workbench/Core/TempDirectory.h"
#include "workbench/Files/PagePrinter.h"
#include "workbench/Files/PdfPrintout.h"

#include "editor/control/TxEditor.h"
#include "editor/pages/PageControl.h"
#include "editor/pages/TEditor.h"
#include "editor/pages/TFindDialog.h"
#include "editor/pages/TTabform.h"
#include "editor/settings/Init.h"
#include "editor/settings/TVars.h"
#include "notices/Notices.h"
#include "platform/FileIO.h"
#include "platform/Folder.h"
#include "platform/FolderPlace.h"
#include "platform/Paths.h"
#include "platform/UserFiles.h"
#include "toolbox/Toolbox.h"

#include <QBuffer>
#include <QDir>
#include <QPrinter>
#include <QPointer>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace workbench {

namespace {

std::string tempPath()
{
    return Vars ? Vars->Dirs.TEMP_PATH : std::string();
}

} // namespace

FileCommands::FileCommands(TTabform& tabform, MenuStates& menus, FileDialogs& dialogs, EditorToolLinks& tools)
    : tabform_(tabform), menus_(menus), dialogs_(dialogs), tools_(tools)
{
    commands_ = {
        {"FileNewItem", [this] { FileNew(); }},
        {"FileOpenItem", [this] { FileOpen(); }},
        {"Speichern1", [this] { Speichern1Click(); }},
        {"SpeichernUnter1", [this] { SpeichernUnter1Click(); }},
        {"Schlieen1", [this] { Schlieen1Click(); }},
        {"Allesschlieen1", [this] { Allesschlieen1Click(); }},
        {"Drucken1", [this] { Drucken1Click(); }},
        {"Druckereinrichtung1", [this] { Druckereinrichtung1Click(); }},
        {"Ausschneiden1", [this] { Ausschneiden1Click(); }},
        {"Lschen1", [this] { Lschen1Click(); }},
        {"Kopieren1", [this] { Kopieren1Click(); }},
        {"Einfgen1", [this] { Einfgen1Click(); }},
        {"Sourcecodeformatieren1", [this] { Sourcecodeformatieren1Click(); }},
        {"Suchen2", [this] { Suchen2Click(); }},
        {"Weitersuchen1", [this] { Weitersuchen1Click(); }},
        {"Ersetzen1", [this] { Ersetzen1Click(); }},
        {"Lesezeichensetzen1", [this] { Lesezeichensetzen1Click(); }},
        {"GehezuLesezeichen1", [this] { Lesezeichen1Click(); }},
        {"Lesezeichen1", [this] { Lesezeichen1Click(); }},
    };
    for (int n = 1; n <= Init::HistoryCount; ++n)
        commands_.add("History" + std::to_string(n), [this, n] { HistoryClick(n); });
}

FileCommands::~FileCommands() = default;

void FileCommands::SetProjectLink(ProjectLink* project)
{
    project_ = project;
}

ProjectLink& FileCommands::Project() const
{
    if (!project_)
        throw std::logic_error("the file commands have no project controller");
    return *project_;
}

TEditor* FileCommands::ActivePage() const
{
    return tabform_.ActiveEditor;
}

// ---- Opening ---------------------------------------------------------------------------------

bool FileCommands::DateiOeffnen(const std::string& name, bool showErrors)
{
    bool opened = false;
    try {
        opened = OpenIntoPage(name, showErrors);
    } catch (...) {
        // A file that cannot be read leaves its empty page open; the menus must show it.
        menus_.ChooseMenu();
        throw;
    }
    menus_.ChooseMenu();
    return opened;
}

bool FileCommands::Readable(const std::string& name, bool showErrors) const
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(name, error);
    if (!std::filesystem::exists(status)) {
        if (showErrors)
            notices::messageShow(platform::MB_OK, notices::ER_M_CANTOPENFILE, "", notices::ER_T_ERROR);
        return false;
    }
    // A directory, FIFO, socket or device is no text to edit; reading a FIFO or a device would
    // wait for ever.
    if (!std::filesystem::is_regular_file(status)) {
        if (showErrors)
            notices::messageShow(platform::MB_OK, notices::ER_M_CANTOPENFILE, name + ": ", notices::ER_T_ERROR);
        return false;
    }
    return true;
}

bool FileCommands::OpenIntoPage(std::string name, bool showErrors)
{
    if (name.empty())
        name = dialogs_.OpenFileName();
    if (name.empty() || !Readable(name, showErrors))
        return false;
    // The examples are opened as Java sources; the file on disk keeps its name.
    const std::string pageName = toolbox::extractFileExt(name) == ".bsp"
        ? toolbox::extractFilePath(name) + toolbox::getFilenameBody(name) + ".java"
        : name;
    // A file has one page: a second one would overwrite the other's edits when saved.
    if (TEditor* open = PageOfFile(pageName)) {
        tabform_.ChooseEditor(open);
        tabform_.show();
        tabform_.raise();
        return true;
    }
    TEditor* page = tabform_.NewEditor(name);
    page->LoadFile(name);
    if (seriesFiles_)
        if (const auto shown = platform::fileIdentity(name))
            (*seriesFiles_)[*shown].push_back(page);
    if (pageName != name)
        page->SetFilename(pageName);
    page->xEditor->Modified = false;
    page->Named = true;
    page->UpdateCursorXY();
    tabform_.NotifyActivePageChanged();
    RememberDirectory(name);
    WarnWhenInTempDirectory(name);
    return true;
}

bool FileCommands::OpenAsNewPage(const std::string& name)
{
    bool opened = false;
    try {
        opened = CopyIntoNewPage(name);
    } catch (...) {
        menus_.ChooseMenu();
        throw;
    }
    menus_.ChooseMenu();
    return opened;
}

bool FileCommands::CopyIntoNewPage(const std::string& name)
{
    if (!Readable(name, true))
        return false;
    TEditor* page = tabform_.NewEditor(platform::joinPath(tempPath(), toolbox::extractFileName(name)));
    try {
        page->LoadFile(name);
    } catch (...) {
        // A copy that could not be read is no page to keep.
        tabform_.CloseEditor(page);
        throw;
    }
    page->xEditor->Modified = false;
    page->UpdateCursorXY();
    tabform_.NotifyActivePageChanged();
    return true;
}

namespace {

// Only a named page stands for its file; a new page merely carries a proposed name.
bool standsForItsFile(const TEditor& page)
{
    return page.Named && !page.Closing();
}

} // namespace

TEditor* FileCommands::PageOfFile(const std::string& fileName) const
{
    for (TEditor* page : tabform_.PagesNamed(fileName))
        if (standsForItsFile(*page))
            return page;
    // The same file under another name (links, "./" and the like).
    const std::optional<platform::FileIdentity> file = platform::fileIdentity(fileName);
    if (!file)
        return nullptr;
    if (openingSeries_ > 0)
        return SeriesPageOfFile(*file);
    for (int32_t i = 0; i < tabform_.EditorCount(); ++i)
        if (TEditor* page = tabform_.GetEditorByIdent(i); standsForItsFile(*page) && platform::fileIdentity(page->Filename) == file)
            return page;
    return nullptr;
}

TEditor* FileCommands::SeriesPageOfFile(const platform::FileIdentity& file) const
{
    if (!seriesFiles_) {
        seriesFiles_.emplace();
        for (int32_t i = 0; i < tabform_.EditorCount(); ++i)
            if (TEditor* page = tabform_.GetEditorByIdent(i); standsForItsFile(*page))
                if (const auto shown = platform::fileIdentity(page->Filename))
                    (*seriesFiles_)[*shown].push_back(page);
    }
    const auto found = seriesFiles_->find(file);
    if (found == seriesFiles_->end())
        return nullptr;
    // A page may have closed or taken another file since it was looked at.
    for (const QPointer<TEditor>& page : found->second)
        if (page && standsForItsFile(*page) && platform::fileIdentity(page->Filename) == file)
            return page;
    return nullptr;
}

void FileCommands::BeginOpeningSeries()
{
    ++openingSeries_;
}

void FileCommands::EndOpeningSeries()
{
    if (--openingSeries_ == 0)
        seriesFiles_.reset();
}

void FileCommands::FileNew()
{
    tabform_.NewEditor(platform::joinPath(tempPath(), "Noname.java"));
    menus_.ChooseMenu();
}

void FileCommands::FileOpen()
{
    if (DateiOeffnen("", true) && ActivePage())
        Remember(ActivePage()->Filename);
}

void FileCommands::WarnWhenInTempDirectory(const std::string& fileName)
{
    if (IsTempDirectory(toolbox::extractFileDir(fileName)))
        notices::messageShow(platform::MB_OK, notices::ER_M_FINTEMPDIR, "", notices::ER_T_WARNING);
}

void FileCommands::Remember(const std::string& fileName)
{
    Init::AddHistory(fileName);
    menus_.ShowHistory();
    RememberDirectory(fileName);
}

void FileCommands::RememberDirectory(const std::string& fileName)
{
    const std::string directory = toolbox::extractFileDir(fileName);
    if (!directory.empty() && directory != tempPath())
        lastDirectory_ = directory;
}

std::string FileCommands::SaveDirectory() const
{
    // A directory whose files are not written is no place to start in.
    const auto usable = [](const std::string& directory) {
        return !directory.empty() && platform::directoryExists(directory) &&
               !IsProgramDataFile(platform::joinPath(directory, "file"));
    };
    if (usable(lastDirectory_))
        return lastDirectory_;
    // At the start of a run, the directory of the file used last in an earlier one.
    const std::string newest = toolbox::extractFileDir(Init::GetHistory(1, false));
    if (newest != tempPath() && usable(newest))
        return newest;
    return QDir::homePath().toStdString();
}

// ---- Saving and closing ------------------------------------------------------------------------

void FileCommands::Speichern1Click()
{
    if (TEditor* page = ActivePage())
        SavePage(*page);
}

void FileCommands::SpeichernUnter1Click()
{
    if (TEditor* page = ActivePage())
        SaveAsPage(*page);
}

bool FileCommands::RefusedProgramData(const std::string& fileName) const
{
    if (!IsProgramDataFile(fileName))
        return false;
    notices::messageShow(platform::MB_OK, notices::ER_M_PROGRAMDATADIR, "", notices::ER_T_WARNING);
    return true;
}

bool FileCommands::SavePage(TEditor& page)
{
    if (!page.Named || RefusedProgramData(page.Filename))
        return SaveAsPage(page);
    if (!page.SaveAs(page.Filename, true))
        return false;
    page.xEditor->Modified = false;
    page.UpdateCursorXY();
    WarnWhenInTempDirectory(page.Filename);
    Remember(page.Filename);
    return true;
}

bool FileCommands::SaveBeforeClosing(TEditor& page)
{
    if (!page.Named || RefusedProgramData(page.Filename))
        return SaveAsPage(page);
    return page.SaveFile();
}

bool FileCommands::SaveAsPage(TEditor& page)
{
    // A project page changes its name only through the project commands.
    if (page.Projectfile)
        return false;
    // A new page's proposed name lies in the temporary directory, which the session's end may
    // wipe: its dialog starts where the user last kept a file instead (as for a file of the
    // program's own directories, which is not written).
    const auto elsewhere = [this](const std::string& fileName) {
        return platform::joinPath(SaveDirectory(), toolbox::extractFileName(fileName));
    };
    // The page's own name may lead on through a link of the user's to the file it read, which is
    // judged too.
    const std::optional<Choice> chosen = FolderOfChoice(
        dialogs_.SaveFileName(page.Named && !IsProgramDataFile(page.Filename) ? page.Filename : elsewhere(page.Filename)),
        [&](const std::string& refused) { return dialogs_.SaveFileName(elsewhere(refused)); },
        [&page](const std::string& name) { return name == page.Filename && IsProgramDataFile(name); });
    if (!chosen)
        return false;
    const platform::Folder& folder = chosen->target.folder;
    const std::string& name = chosen->name;
    // Saved first: a page that cannot be written keeps its old name. What stands under the name
    // is asked about by the save itself, right where it is written, naming where Yes writes.
    if (!page.SaveAs(name, true, chosen->target.Questions(), folder))
        return false;
    page.SetFilename(name);
    page.xEditor->Modified = false;
    page.Named = true;
    page.UpdateCursorXY();
    Remember(page.Filename);
    WarnWhenInTempDirectory(page.Filename);
    return true;
}

std::optional<FileCommands::Choice> FileCommands::FolderOfChoice(
    std::string name, const std::function<std::string(const std::string& refused)>& chooseAgain,
    const std::function<bool(const std::string&)>& refusedToo)
{
    // The folder is held from the user's choice on: the one judged is the one written in,
    // whatever its path leads to later.
    std::optional<platform::Folder> folder;
    while (!name.empty()) {
        folder.emplace(platform::Folder::holding(name));
        if (!IsProgramDataFolder(folder->fd()) && !(refusedToo && refusedToo(name)))
            break;
        notices::messageShow(platform::MB_OK, notices::ER_M_PROGRAMDATADIR, "", notices::ER_T_WARNING);
        folder.reset();
        name = chooseAgain(name);
    }
    if (!folder)
        return std::nullopt;
    const std::string leaf = platform::fileNameOf(name);
    std::optional<FolderOfWrite> target = FolderToWriteIn(std::move(*folder), leaf);
    if (!target)
        return std::nullopt;
    if (target->agreedElsewhere)
        name = target->folder.pathOf(leaf);
    return Choice{std::move(*target), std::move(name)};
}

bool FileCommands::ClosePage(TEditor& page)
{
    if (page.Closing() || std::find(asking_.begin(), asking_.end(), &page) != asking_.end())
        return false;
    QPointer<TEditor> alive(&page);
    if (page.xEditor->Modified) {
        asking_.push_back(&page);
        // The box waits while messages go on; the page may be closed meanwhile.
        const int answer = notices::messageShow(platform::MB_YESNOCANCEL, notices::ER_M_SAVEFILECHANGES,
                                                page.Filename + ": ", notices::ER_T_CLOSING);
        asking_.erase(std::find(asking_.begin(), asking_.end(), &page));
        if (!alive || alive->Closing())
            return true;
        if (answer == platform::IDCANCEL)
            return false;
        if (answer == platform::IDYES && !SaveBeforeClosing(page))
            return false;
    }
    tabform_.CloseEditor(&page);
    return true;
}

bool FileCommands::CloseAllPages()
{
    bool result = true;
    while (result && tabform_.EditorCount() > 0) {
        TEditor* page = tabform_.ActiveEditor ? tabform_.ActiveEditor : tabform_.GetEditorByIdent(0);
        result = ClosePage(*page);
    }
    return result;
}

void FileCommands::Schlieen1Click()
{
    if (TEditor* page = ActivePage())
        Project().CloseFile(*page);
    menus_.ChooseMenu();
}

void FileCommands::Allesschlieen1Click()
{
    CloseAllFiles();
}

bool FileCommands::CloseAllFiles()
{
    const bool closed = Project().CloseAll();
    menus_.ChooseMenu();
    return closed;
}

namespace {
// Printouts put tab stops every eight columns.
constexpr int kPrintTabWidth = 8;
} // namespace

QPrinter& FileCommands::Printer()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void FileCommands::Drucken1Click()
{
    TEditor* page = ActivePage();
    if (!page)
        return;
    QPointer<TEditor> printed(page);
    QPrinter& printer = Printer();
    printer.setDocName(QString::fromStdString(toolbox::extractFileName(page->Filename)));
    PrintChoice choice = dialogs_.Print(printer);
    // A printer that would write a PDF (no printer is installed, or a dialog named a file) never
    // writes by name: the workbench names the file and writes it itself.
    if (choice == PrintChoice::Printer &&
        (printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty()))
        choice = PrintChoice::PdfFile;
    printer.setOutputFileName(QString());
    if (choice == PrintChoice::Cancelled || !printed)
        return;
    if (choice == PrintChoice::PdfFile) {
        PrintIntoPdfFile(*page);
        return;
    }
    if (PagePrinter::Print(printer, PagePrinter::ChosenSheets(printer), page->Filename, page->xEditor->Lines,
                           EditorFontOf(Init::GetFont()), kPrintTabWidth))
        return;
    // The main window's catch point shows why.
    throw std::runtime_error("Cannot print on " + printer.printerName().toStdString() + ".");
}

void FileCommands::PrintIntoPdfFile(TEditor& page)
{
    QPointer<TEditor> printed(&page);
    // The chooser starts beside the last printout, else where the user keeps files.
    const std::string directory =
        lastPrintout_.empty() ? SaveDirectory() : toolbox::extractFileDir(lastPrintout_);
    const std::string preset =
        platform::joinPath(directory, toolbox::getFilenameBody(toolbox::extractFileName(page.Filename)) + ".pdf");
    const std::optional<Choice> chosen =
        FolderOfChoice(dialogs_.PdfFileName(preset), [&](const std::string&) { return dialogs_.PdfFileName(preset); });
    if (!chosen || !printed)
        return;
    const platform::Folder& folder = chosen->target.folder;
    const std::string& name = chosen->name;
    QBuffer pdf;
    const bool rendered = PdfPrintout::render(Printer(), [&](QPagedPaintDevice& paper) {
        return PagePrinter::Print(paper, PagePrinter::ChosenSheets(Printer()), page.Filename, page.xEditor->Lines,
                                  EditorFontOf(Init::GetFont()), kPrintTabWidth);
    }, pdf);
    // The main window's catch point shows why.
    if (!rendered)
        throw platform::FileError(platform::FileError::Access::Write, name, 0, "Cannot print to " + name + ".");
    // Like a page saved as a file: something standing under the name only after the question,
    // which names where Yes writes.
    const std::string leaf = platform::fileNameOf(name);
    const QByteArray& bytes = pdf.data();
    if (platform::saveNewFile(folder, leaf, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())),
                              false, platform::NewFileMode::UsersDefault, chosen->target.Questions()))
        lastPrintout_ = name;
}

void FileCommands::Druckereinrichtung1Click()
{
    dialogs_.PrintSetup(Printer());
}

// ---- History -------------------------------------------------------------------------------------

void FileCommands::HistoryClick(int n)
{
    const std::string entry = Init::GetHistory(n, true);
    if (!entry.empty())
        OpenHistoryEntry(entry);
    menus_.ShowHistory();
}

void FileCommands::ShowHistory()
{
    menus_.ShowHistory();
}

void FileCommands::OpenHistoryEntry(const std::string& entry)
{
    if (toolbox::extractFileExt(entry) == ".qnp")
        Project().OpenProject(entry);
    else
        DateiOeffnen(entry, true);
}

// ---- Edit ------------------------------------------------------------------------------------------

void FileCommands::Ausschneiden1Click()
{
    if (TEditor* page = ActivePage())
        page->xEditor->CutSelection();
}

void FileCommands::Lschen1Click()
{
    if (TEditor* page = ActivePage())
        page->xEditor->DeleteSelection();
}

void FileCommands::Kopieren1Click()
{
    if (TEditor* page = ActivePage())
        page->xEditor->CopySelection();
}

void FileCommands::Einfgen1Click()
{
    if (TEditor* page = ActivePage())
        page->xEditor->PasteText();
}

void FileCommands::Sourcecodeformatieren1Click()
{
    if (TEditor* page = ActivePage())
        tools_.FormatSource(*page);
}

// ---- Search ----------------------------------------------------------------------------------------

void FileCommands::Suchen2Click()
{
    if (TEditor* page = ActivePage())
        page->FindDialog1().Execute(Vars ? Vars->Language : 2);
}

void FileCommands::Weitersuchen1Click()
{
    if (TEditor* page = ActivePage())
        page->Weitersuchen();
}

void FileCommands::Ersetzen1Click()
{
    if (TEditor* page = ActivePage())
        tools_.Replace(*page);
}

void FileCommands::Lesezeichensetzen1Click()
{
    if (TEditor* page = ActivePage())
        tools_.AddBookmark(*page);
}

void FileCommands::Lesezeichen1Click()
{
    tools_.ToggleBookmarkList();
}

} // namespace workbench
