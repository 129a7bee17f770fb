#include "workbench/Project/TProjects.h"

#include "editor/control/qt/TxEditorWidget.h"
#include "editor/pages/PageControl.h"
#include "editor/pages/TEditor.h"
#include "editor/pages/TTabform.h"
#include "editor/settings/Init.h"
#include "editor/settings/TVars.h"
#include "notices/NameNowText.h"
#include "notices/Notices.h"
#include "platform/FileIO.h"
#include "platform/FileWriteSteps.h"
#include "platform/FolderPlace.h"
#include "platform/Paths.h"
#include "platform/ProgramDirs.h"
#include "platform/StringList.h"
#include "platform/TextCodec.h"
#include "platform/UserFiles.h"
#include "support/ingest/Ingest.h"
#include "toolbox/Toolbox.h"
#include "workbench/Core/BringToFront.h"
#include "workbench/Core/FileLink.h"
#include "workbench/Core/FolderToWriteIn.h"
#include "workbench/Core/InspectorLink.h"
#include "workbench/Core/MenuStates.h"
#include "workbench/Core/ProgramDataDirectories.h"
#include "workbench/Core/TMainForm.h"
#include "workbench/Core/TWindowBar.h"
#include "workbench/Project/ListedPage.h"
#include "workbench/Project/PageLines.h"
#include "workbench/Project/ProjectDialogs.h"
#include "workbench/Project/ProjectNames.h"
#include "workbench/Project/ProjectTemplates.h"
#include "workbench/Project/TProjectFile.h"
#include "workbench/Project/TProjectOverview.h"

#include <QAction>
#include <QCoreApplication>
#include <QVBoxLayout>

#include <filesystem>
#include <ranges>

namespace workbench {

namespace {

namespace fs = std::filesystem;

TProjectdata& project()
{
    return Vars->Project;
}

// Project commands are refused from the start of making or opening a project to its end, also
// when that ends in a failure.
class OpeningScope {
public:
    OpeningScope() { project().FullyOpened = false; }
    ~OpeningScope() { project().FullyOpened = true; }
    OpeningScope(const OpeningScope&) = delete;
    OpeningScope& operator=(const OpeningScope&) = delete;
};

void letMessagesRun()
{
    QCoreApplication::processEvents();
}

void cantOpen(const std::string& name)
{
    UnopenedFiles file;
    file.Add(name);
    file.Report();
}

bool sameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    return fs::equivalent(a, b, error);
}

} // namespace

TProjects::TProjects(const Links& links) : QWidget(nullptr, Qt::Window), links_(links)
{
    setObjectName(QStringLiteral("Projects"));
    setWindowTitle(QString::fromUtf8(kCaption));
    resize(kWidth, kHeight);

    OutputEditor = new TxEditorWidget(this);
    OutputEditor->setObjectName(QStringLiteral("OutputEditor"));
    OutputEditor->Color = 0xFFFFFF;
    OutputEditor->SetShowLineNumbers(false);
    OutputEditor->CreateBakFiles = false;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(OutputEditor);
    FormCreate();
}

TProjects::~TProjects() = default;

// ---- The window ----------------------------------------------------------------------------------

void TProjects::FormCreate()
{
    move(10, links_.mainForm.ScreenHeight - height() - 50);
}

bool TProjects::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return handled;
}

void TProjects::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (QAction* item = links_.mainForm.item("Output1"))
        item->setVisible(true);
    // Shown again after being minimised: still one button.
    links_.mainForm.WindowBar->RemoveWindow(this);
    links_.mainForm.WindowBar->AddWindow(this, QString::fromUtf8(kWindowBarCaption));
    // Without a window manager nobody activates the window: showing it stands in for that.
    QMetaObject::invokeMethod(this, [this] { MsgApplyFont(); }, Qt::QueuedConnection);
}

void TProjects::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    OutputEditor->hide();
    if (QAction* item = links_.mainForm.item("Output1"))
        item->setVisible(false);
    links_.mainForm.WindowBar->RemoveWindow(this);
}

void TProjects::FormActivate()
{
    OutputEditor->SetMarks2enabled(false);
    QMetaObject::invokeMethod(this, [this] { MsgApplyFont(); }, Qt::QueuedConnection);
}

void TProjects::MsgApplyFont()
{
    OutputEditor->ApplyFont(EditorFontOf(Init::GetFont()));
    OutputEditor->show();
}

// ---- Debugging -----------------------------------------------------------------------------------

int32_t TProjects::RunState() const
{
    return debugRun_ ? debugRun_->RunState() : run::DebugRun::Idle;
}

// ---- Guards and lookups --------------------------------------------------------------------------

bool TProjects::IsFullyOpened()
{
    if (!project().FullyOpened)
        notices::messageShow(platform::MB_OK, notices::ER_M_NOTFULLYOPENED, "", notices::ER_T_ERROR);
    return project().FullyOpened;
}

bool TProjects::CommandAllowed()
{
    if (refuseWhileCompiling_ && refuseWhileCompiling_())
        return false;
    return IsFullyOpened();
}

TEditor* TProjects::FindEditor(const std::string& fileName)
{
    return ListedPage(links_.tabform, fileName);
}

TEditor* TProjects::MainEditor()
{
    return FindEditor(platform::joinPath(project().Location, project().Name + ".java"));
}

// ---- The compile road's controller ---------------------------------------------------------------

TProjectdata TProjects::Project() const
{
    return project();
}

std::vector<std::string> TProjects::ProjectFiles()
{
    // Only names of the project directory reach the compile road.
    return project().Open ? TProjectFile::GetPlainFiles() : std::vector<std::string>();
}

TCompilerOptionsRec TProjects::CompilerOptions()
{
    return project().Open ? TProjectFile::ReadCompilerOptions() : Init::GetCompilerOptions();
}

void TProjects::WriteCompilerOptions(const TCompilerOptionsRec& options)
{
    if (project().Open)
        TProjectFile::WriteCompilerOptions(options);
    else
        Init::SetCompilerOptions(options);
}

void TProjects::WriteFileOrder(const std::vector<std::string>& files)
{
    TProjectFile::WriteFileOrder(files);
}

TEditor* TProjects::OpenMainSource()
{
    const std::string path = platform::joinPath(project().Location, project().Name + ".java");
    if (TEditor* page = FindEditor(path))
        return page;
    TEditor* page = OpenListedFile(path);
    if (page)
        TakeListedPage(*page, path, TProjectFile::ReadFileTime(path), TProjectFile::IsVisualForm(path));
    else
        cantOpen(path);
    return page;
}

void TProjects::SerializeBeans()
{
    // Without a designer in the program no page has a visual form, and there is nothing to do.
    if (serialiseBeans_)
        serialiseBeans_();
}

// ---- The compiler output -------------------------------------------------------------------------

TxEditor& TProjects::Pane()
{
    return *OutputEditor;
}

void TProjects::ShowOutput()
{
    bringToFront(this);
}

void TProjects::HideOutput()
{
    hide();
}

bool TProjects::OutputVisible() const
{
    return isVisible();
}

bool TProjects::ProjectModified()
{
    if (links_.tabform.EditorCount() == 0)
        return false;
    for (const std::string& key : TProjectFile::GetPlainFiles())
        if (TEditor* page = FindEditor(platform::joinPath(project().Location, key)); page && page->xEditor->Modified)
            return true;
    return false;
}

bool TProjects::MayTakeName(const std::string& target, const std::string& source)
{
    std::optional<platform::Folder> folder;
    try {
        folder.emplace(platform::Folder::holding(target));
    } catch (const platform::FileError&) {
        // No folder there, so no file to ask about: the save that makes it says what fails.
        return true;
    }
    return MayTakeName(*folder, target, source);
}

bool TProjects::MayTakeName(const platform::Folder& folder, const std::string& target, const std::string& source,
                            ChosenFolder place)
{
    // Looked at in the folder held, before the question: the user agrees to the file that stood
    // there then, and the question names the place where Yes writes.
    const std::string name = platform::fileNameOf(target);
    const platform::NameLook look = folder.look(name);
    if (look.kind == platform::NameLook::Kind::Missing || (!source.empty() && sameFile(target, source)))
        return true;
    // Asked as a save asks about a name it never read: a link says where it leads, and Enter
    // answers No unless a file of the user's own stands there.
    const platform::NameNow now{look, look.kind == platform::NameLook::Kind::Link ? folder.linkLeadsTo(name) : std::string(),
                                place == ChosenFolder::LiesElsewhere};
    if (!TEditor::SaveQuestions(TEditor::Asking::User).overwriteExisting(platform::placeToName(folder, name), now))
        return false;
    writes_.Agree(folder, name, look);
    return true;
}

// ---- New projects ------------------------------------------------------------------------------

bool TProjects::NewProject()
{
    CommandScope command(*this);
    // Refused while another project is being made or opened, also before it counts as open.
    if (!CommandAllowed() || !CloseProject())
        return false;
    if (!links_.dialogs.NewProject())
        return false;
    TProjectdata& p = project();
    // The project's folder is held from the user's choice on: its names are asked about there,
    // and its saves write only there. Where the path chosen no longer leads to it by the user's
    // own links, the user is asked first, and the project lies where the folder really lies.
    // Nothing is made until every file the project would write over has been agreed to.
    const std::optional<FolderOfWrite> target =
        FolderToWriteIn(platform::Folder::open(p.Location, p.Location), p.Name + ".java");
    if (!target)
        return false;
    const platform::Folder& folder = target->folder;
    const ChosenFolder place = target->agreedElsewhere ? ChosenFolder::LiesElsewhere : ChosenFolder::LeadsThere;
    p.Location = folder.path();
    writes_.Opened(folder);
    for (const std::string& source : ProjectNames::NewProjectSources(p.Name, p.ProjectType))
        if (!MayTakeName(folder, platform::joinPath(p.Location, source), {}, place))
            return false;

    OpeningScope opening;
    p.Time = 0;
    TProjectFile::CreateNew();
    p.Open = true;
    CreateMainSource();
    letMessagesRun();
    CreateHtmlPage();
    // Each page's first write goes into the folder chosen, and is asked about where its path
    // no longer leads there.
    for (int32_t i = 0; i < links_.tabform.EditorCount(); ++i)
        if (TEditor* page = links_.tabform.GetEditorByIdent(i); page && page->Projectfile)
            page->HoldFolder(folder.again());
    links_.overview.BuildTree();
    links_.inspector.ShowInspector();
    return true;
}

void TProjects::CreateMainSource()
{
    const TProjectdata& p = project();
    TEditor* main = links_.tabform.NewEditor(platform::joinPath(p.Location, p.Name + ".java"));
    if (const std::string mainTemplate = ProjectTemplates::MainTemplate(p.ProjectType); !mainTemplate.empty())
        LoadTemplate(*main, mainTemplate, p.Name);
    if (p.ProjectType == 4) {
        TEditor* beanInfo = links_.tabform.NewEditor(platform::joinPath(p.Location, p.Name + "BeanInfo.java"));
        LoadTemplate(*beanInfo, platform::programPath("DATA/bcbi.pre"), p.Name);
        MakeProjectPage(*beanInfo, beanInfo->Filename);
        beanInfo->xEditor->Modified = true;
        TProjectFile::AddFile(beanInfo->Filename, true);
    }
    if (p.ProjectType == 5) {
        const std::string converted = ingest::convertProject(p.Name, p.Location, p.ConvertSource, this);
        if (!converted.empty()) {
            main->xEditor->LoadText(converted);
            while (ingest::hasNextFile()) {
                const std::string name = ingest::nextFile();
                if (!ProjectNames::IsPlainFileName(name)) {
                    cantOpen(name);
                    continue;
                }
                TEditor* page = links_.tabform.NewEditor(platform::joinPath(p.Location, name));
                page->xEditor->LoadText(page->Filename);
                MakeProjectPage(*page, page->Filename);
                page->xEditor->Modified = true;
                TProjectFile::AddFile(page->Filename, true);
            }
        }
    }
    for (const std::string& line : ProjectTemplates::ImportLines(p) | std::views::reverse)
        InsertFirstLine(*main, line);
    MakeProjectPage(*main, main->Filename);
    main->xEditor->Modified = true;
    TProjectFile::AddFile(main->Filename, true);
    main->OpenVisualForm();
}

void TProjects::LoadTemplate(TEditor& page, const std::string& templateFile, const std::string& className)
{
    AppendLines(page, ProjectTemplates::Load(templateFile, className, ProjectTemplates::Replace::EveryOccurrence));
}

void TProjects::CreateHtmlPage()
{
    const TProjectdata& p = project();
    if (p.ProjectType != 1 && p.ProjectType != 2)
        return;
    TEditor* page = links_.tabform.NewEditor(platform::joinPath(p.Location, p.Name + ".html"));
    AppendLines(*page, ProjectTemplates::HtmlPage(p.Name, p.Name, Vars->AppletWidth, Vars->AppletHeight));
    MakeProjectPage(*page, page->Filename);
    page->xEditor->Modified = true;
    TProjectFile::AddFile(page->Filename, false);
}

void TProjects::MakeProjectPage(TEditor& page, const std::string& path)
{
    page.SetProjectfile(true);
    if (page.Filename != path)
        page.SetFilename(path);
    page.FileKind = FileKindOf(path);
    page.Named = true;
}

// ---- Opening -------------------------------------------------------------------------------------

void TProjects::OpenProject(const std::string& fileName)
{
    CommandScope command(*this);
    if (!CommandAllowed() || !CloseProject())
        return;
    OpeningScope opening;
    std::string name = fileName.empty() ? links_.dialogs.OpenProjectFileName() : fileName;
    if (name.empty())
        return;
    const std::string extension = platform::asciiLower(toolbox::extractFileExt(name));
    if (extension == ".java")
        OpenSourceAsProject(name);
    else if (extension == ".qnp")
        OpenProjectFileNamed(name);
}

void TProjects::OpenSourceAsProject(const std::string& fileName)
{
    const std::optional<std::string> directory = links_.dialogs.NewProjectPath();
    if (!directory)
        return;
    const std::string fileNamePart = toolbox::extractFileName(fileName);
    const std::string target = platform::joinPath(*directory, fileNamePart);
    if (!ProjectNames::IsPlainFileName(fileNamePart) || !ProjectNames::IsProjectName(toolbox::getFilenameBody(fileNamePart))) {
        cantOpen(fileName);
        return;
    }
    // The chosen folder is held from here on, as for a new project: the question is asked there,
    // and what the user agrees to stays agreed for the project's saves.
    const platform::Folder folder = platform::Folder::open(*directory, *directory);
    writes_.Opened(folder);
    if (!MayTakeName(folder, target, fileName))
        return;
    if (!links_.files.DateiOeffnen(fileName, true))
        return;
    TEditor* page = links_.tabform.ActiveEditor;
    if (!page)
        return;
    project().Open = true;
    MakeProjectPage(*page, target);
    // The file reaches the project directory when the project is saved: until then the page
    // holds what the directory lacks.
    if (!sameFile(target, fileName))
        page->xEditor->Modified = true;
    TProjectFile::NewProject(toolbox::getFilenameBody(target), *directory, 1, 0, TProjectFile::CurrentVersion);
    TProjectFile::AddFile(page->Filename, false);
    links_.overview.BuildTree();
    RememberProject(platform::joinPath(project().Location, project().Name + ".qnp"));
    links_.inspector.ShowInspector();
}

void TProjects::OpenProjectFileNamed(const std::string& fileName)
{
    // The project lies where its file lies, wherever it was made: Location is the file's
    // directory, whatever the file says. Name names the main source and stays.
    const std::string file = ProjectNames::NormalPath(fileName);
    TProjectFile::ReadProject(file);
    TProjectdata& p = project();
    if (!ProjectNames::IsProjectName(p.Name) || !platform::fileExists(file)) {
        p.Open = false;
        cantOpen(file);
        return;
    }
    p.Location = platform::parentDirectory(file);
    p.Open = true;
    if (p.Version < TProjectFile::CurrentVersion &&
        notices::messageShow(platform::MB_YESNO, notices::ER_M_CONVERTPROJECT, "", notices::ER_T_OLDERVERSION) ==
            platform::IDYES) {
        p.Convertfrom = p.Version == 0 ? TProjectFile::OldestVersion : p.Version;
        p.Convertto = TProjectFile::CurrentVersion;
        p.Version = TProjectFile::CurrentVersion;
    }
    try {
        // The project file is read as the file its saves will write over.
        const platform::ReadUserFile read = platform::readUserFile(file);
        writes_.Opened(p.Location, read.opened);
        platform::writeFileAtomically(TProjectFile::WorkingCopy(), read.bytes, platform::NewFileMode::Private);
        TProjectFile::WriteLocation(p.Location);
    } catch (...) {
        p.Open = false;
        throw;
    }
    // However many there are, the files that could not be opened are named in one box, once the
    // pages are shown.
    OpenProjectFiles().Report();
    p.Convertfrom = 0;
    p.Convertto = 0;
    links_.overview.BuildTree();
    RememberProject(file);
    links_.inspector.ShowInspector();
}

UnopenedFiles TProjects::OpenProjectFiles()
{
    const TProjectdata& p = project();
    // However many files the project lists, each costs about the same: the project file is read
    // once, the open pages' files are looked at once, the page control is laid out and painted
    // once, at the end.
    FileLink::OpeningSeries opening(links_.files);
    TTabform::PageSeries pages(links_.tabform);
    UnopenedFiles unopened;
    for (const TProjectFile::ListedFile& listed : TProjectFile::GetListedFiles()) {
        // A key that is no plain file name would reach outside the project directory.
        if (!ProjectNames::IsPlainFileName(listed.key)) {
            unopened.Add(listed.key);
            continue;
        }
        std::string path = ListedFilePath(p.Location, listed);
        TEditor* page = FindEditor(path);
        if (page) {
            // Open already, perhaps under the other spelling of its name: the page keeps its file.
            path = page->Filename;
            links_.tabform.ChooseEditor(page);
        } else if (std::error_code error; fs::exists(path, error)) {
            page = OpenListedFile(path);
            if (!page) {
                // Never replaced by an empty page that a save would write over it.
                unopened.Add(path);
                continue;
            }
        } else if (platform::sameTextIgnoringCase(listed.key, p.Name + ".html") && (p.ProjectType == 1 || p.ProjectType == 2)) {
            CreateHtmlPage();
            continue;
        } else {
            // Named, so that a file the project has lost is not mistaken for an empty one; the
            // page lets it be written anew.
            unopened.Add(path);
            page = AddEmptyPage(path);
        }
        TakeListedPage(*page, path, listed.time, listed.visual);
        letMessagesRun();
    }
    return unopened;
}

void TProjects::TakeListedPage(TEditor& page, const std::string& path, int32_t worktime, bool visual)
{
    MakeProjectPage(page, path);
    page.Worktime = worktime;
    if (visual)
        page.OpenVisualForm();
}

TEditor* TProjects::OpenListedFile(const std::string& path)
{
    std::error_code error;
    if (!fs::is_regular_file(path, error) || !platform::readFileBytes(path))
        return nullptr;
    const int32_t pagesBefore = links_.tabform.EditorCount();
    try {
        if (!links_.files.DateiOeffnen(path, false))
            return nullptr;
    } catch (const std::exception&) {
        // The empty page left for a file that could not be read must not stand in for it.
        if (links_.tabform.EditorCount() > pagesBefore && links_.tabform.ActiveEditor &&
            links_.tabform.ActiveEditor->Filename == path)
            links_.tabform.CloseEditor(links_.tabform.ActiveEditor);
        return nullptr;
    }
    // The file's page: a new one, or the one that showed it already under another spelling.
    return links_.tabform.ActiveEditor;
}

TEditor* TProjects::AddEmptyPage(const std::string& path)
{
    links_.files.FileNew();
    TEditor* page = links_.tabform.ActiveEditor;
    page->SetFilename(path);
    return page;
}

void TProjects::RememberProject(const std::string& projectFile)
{
    Init::AddHistory(projectFile);
    links_.menus.ShowHistory();
}

// ---- Closing -------------------------------------------------------------------------------------

bool TProjects::CloseProject()
{
    TProjectdata& p = project();
    if (!p.Open)
        return true;
    CommandScope command(*this);
    if (!CommandAllowed())
        return false;
    if (ProjectModified()) {
        const int answer = notices::messageShow(platform::MB_YESNOCANCEL, notices::ER_M_SAVEPROJECTCHANGES,
                                                p.Name + ": ", notices::ER_T_CLOSING);
        if (answer == platform::IDCANCEL)
            return false;
        if (answer == platform::IDYES)
            SaveProject();
    }
    {
        TTabform::PageSeries pages(links_.tabform);
        for (const std::string& key : TProjectFile::GetPlainFiles())
            if (TEditor* page = FindEditor(platform::joinPath(p.Location, key)))
                links_.tabform.CloseEditor(page);
    }
    links_.inspector.HideInspector();
    p.Open = false;
    writes_.Closed();
    links_.overview.Stop();
    links_.menus.ChooseMenu();
    return true;
}

bool TProjects::CloseFile(TEditor& page)
{
    return links_.files.ClosePage(page);
}

bool TProjects::CloseAll()
{
    if (!CommandAllowed())
        return false;
    return CloseProject() && links_.files.CloseAllPages();
}

// ---- Saving --------------------------------------------------------------------------------------

void TProjects::SaveProject()
{
    if (CommandAllowed())
        StoreProject("", "");
}

void TProjects::SaveProjectAs()
{
    CommandScope command(*this);
    if (!CommandAllowed() || !project().Open)
        return;
    const std::string fileName =
        links_.dialogs.SaveProjectFileName(platform::joinPath(project().Location, project().Name + ".qnp"));
    if (fileName.empty())
        return;
    const std::string name = toolbox::getFilenameBody(fileName);
    if (!ProjectNames::IsProjectName(name)) {
        cantOpen(fileName);
        return;
    }
    // The folder is held from the choice on; where the path chosen no longer leads there by the
    // user's own links, the project goes there only after the question, and lies where the folder
    // really lies.
    const std::string directory = platform::parentDirectory(ProjectNames::NormalPath(fileName));
    std::optional<FolderOfWrite> target = FolderToWriteIn(platform::Folder::open(directory, directory), name + ".qnp");
    if (!target)
        return;
    const std::string place = target->folder.path();
    StoreProject(place, name, std::move(target));
}

void TProjects::StoreProject(const std::string& newDir, const std::string& newName, std::optional<FolderOfWrite> chosen)
{
    const TProjectdata& p = project();
    if (!p.Open)
        return;
    const ProjectSavePlan plan = PlanSave({newDir.empty() ? p.Location : newDir, newName.empty() ? p.Name : newName},
                                          ProjectSavePlan::Pages::Every);
    // The folder is opened once (or held since the user chose it); it is judged, looked in and
    // written in.
    const platform::Folder folder =
        chosen ? std::move(chosen->folder) : platform::Folder::open(plan.To().Directory, plan.To().Directory);
    const bool agreedElsewhere = chosen && chosen->agreedElsewhere;
    if (!MayStoreIn(folder, plan, TEditor::Asking::User))
        return;
    // Files of someone else are written over only when the user agrees, and then with backups.
    // What the user agrees to is each file as it stood when the list was made.
    const auto projectFile = writes_.KnowsProjectFile() ? ProjectSavePlan::ProjectFile::Own
                                                         : ProjectSavePlan::ProjectFile::NotWrittenYet;
    if (const std::vector<std::string> replaced = plan.Replaced(projectFile); !replaced.empty()) {
        std::vector<platform::NameLook> looks;
        std::string list;
        for (const std::string& file : replaced) {
            looks.push_back(folder.look(platform::fileNameOf(file)));
            list += platform::placeToName(folder, platform::fileNameOf(file)) + "\n";
        }
        if (notices::messageShow(platform::MB_YESNO | (agreedElsewhere ? platform::MB_DEFBUTTON2 : 0),
                                 notices::ER_M_FILESEXIST, list, notices::ER_T_WARNING) != platform::IDYES)
            return;
        for (size_t i = 0; i < replaced.size(); ++i)
            writes_.Agree(folder, platform::fileNameOf(replaced[i]), looks[i]);
    }
    Store(plan, folder, TEditor::Asking::User);
}

void TProjects::AutoSaveProject()
{
    const TProjectdata& p = project();
    // While a project command is under way (its dialog may be up), the next tick saves.
    if (!p.Open || !p.FullyOpened || commandsUnderWay_ > 0 || (compiling_ && compiling_()))
        return;
    const ProjectSavePlan plan = PlanSave({p.Location, p.Name}, ProjectSavePlan::Pages::Changed);
    if (plan.Files().empty() && !TProjectFile::DiffersFromProjectFile())
        return;
    std::optional<platform::Folder> folder;
    try {
        folder.emplace(platform::Folder::open(plan.To().Directory, plan.To().Directory));
    } catch (const platform::FileError&) {
        // The user's own save says why.
        return;
    }
    if (MayStoreIn(*folder, plan, TEditor::Asking::Nobody))
        Store(plan, *folder, TEditor::Asking::Nobody);
}

ProjectSavePlan TProjects::PlanSave(const ProjectSavePlan::Place& to, ProjectSavePlan::Pages pages)
{
    const TProjectdata& p = project();
    std::vector<TProjectFile::ListedFile> listed = TProjectFile::GetListedFiles();
    std::erase_if(listed, [](const TProjectFile::ListedFile& file) { return !ProjectNames::IsPlainFileName(file.key); });
    return ProjectSavePlan({p.Location, p.Name}, to, listed,
                           [this](const std::string& file) { return FindEditor(file); }, pages);
}

bool TProjects::MayStoreIn(const platform::Folder& folder, const ProjectSavePlan& plan, TEditor::Asking asking)
{
    const bool user = asking == TEditor::Asking::User;
    // The folder judged is the one written in, however its path is spelt or mounted: never the
    // program's own directories. Saving in place, it must be the folder the project lies in;
    // auto-save leaves a changed folder to the user's own save, which says so.
    if (IsProgramDataFolder(folder.fd())) {
        if (user)
            notices::messageShow(platform::MB_OK, notices::ER_M_PROGRAMDATADIR, "", notices::ER_T_WARNING);
        return false;
    }
    if (!writes_.MayWriteInto(folder, plan.Moves())) {
        if (user)
            platform::writesteps::failWrite(folder.path(), platform::FileError::FolderChanged);
        return false;
    }
    return true;
}

void TProjects::Store(const ProjectSavePlan& plan, const platform::Folder& folder, TEditor::Asking asking)
{
    const bool user = asking == TEditor::Asking::User;
    const platform::WriteQuestions questions = writes_.Questions(asking, folder);
    const bool backups = links_.mainForm.Options.Createbakfiles;
    // Written first, renamed after: a write that fails leaves the pages and the project as they
    // were, so the next save writes them where they belong. A page written to its own file is
    // saved at once: written again, its backup would take the text just written.
    const std::optional<ProjectSavePlan::Written> written = plan.WriteFiles(
        folder, backups, questions, user ? FollowLinkQuestion() : platform::FollowLinkQuestion(), user,
        [](const ProjectSavePlan::FileWrite& file) {
            if (file.Page && file.Page->Filename == file.Target)
                TakeSavedName(file);
        });
    if (!written || !WriteProjectFile(plan, written->Files, folder, questions))
        return;
    // The project file is written: the project is where it says, whatever fails after it.
    const auto projectSaved = [&] {
        RememberProject(platform::joinPath(project().Location, project().Name + ".qnp"));
        if (plan.Moves())
            links_.overview.BuildTree();
        UnopenedFiles leftOut;
        for (const ProjectSavePlan::FileWrite& file : written->LeftOut)
            leftOut.Add(file.Source);
        leftOut.Report(notices::ER_M_NOTCOPIED, notices::ER_T_WARNING);
    };
    try {
        for (const ProjectSavePlan::FileWrite& file : written->Files)
            TakeSavedName(file);
        // The main source's form took the new name with its page and made its own code under
        // it: the file of that name holds it too. Without a backup, which would take the text
        // just written.
        if (const auto& main = plan.RenamedMain(); main && main->Page && main->Page->xEditor->Modified &&
                                                   main->Page->Filename == main->Target &&
                                                   main->Page->SaveAs(main->Target, false, questions, folder))
            main->Page->xEditor->Modified = false;
    } catch (...) {
        projectSaved();
        throw;
    }
    projectSaved();
}

platform::FollowLinkQuestion TProjects::FollowLinkQuestion()
{
    return [](const std::string& file, const platform::NameNow& now) {
        const std::string question = notices::messageText(
            notices::ER_M_COPYOTHERSLINK, {notices::userName(now.look.owner), now.leadsTo.empty() ? "?" : now.leadsTo});
        return notices::messageShow(platform::MB_YESNO | platform::MB_DEFBUTTON2, "", file + ": " + question,
                                    notices::ER_T_WARNING) == platform::IDYES;
    };
}

bool TProjects::WriteProjectFile(const ProjectSavePlan& plan, const std::vector<ProjectSavePlan::FileWrite>& written,
                                 const platform::Folder& folder, const platform::WriteQuestions& questions)
{
    TProjectdata& p = project();
    const TProjectdata before = p;
    const std::optional<std::string> workingCopy = platform::readFileBytes(TProjectFile::WorkingCopy());
    const auto restore = [&] {
        // The project stays where it was, with the working copy it had.
        p = before;
        if (workingCopy)
            platform::writeFileAtomically(TProjectFile::WorkingCopy(), *workingCopy, platform::NewFileMode::Private);
    };
    bool done = false;
    try {
        for (const ProjectSavePlan::FileWrite& file : written)
            if (file.Page)
                TProjectFile::WriteFileState(file.Key, file.Page->Worktime);
        p.Location = plan.To().Directory;
        if (plan.To().Name != p.Name) {
            TProjectFile::Rename(p.Location, plan.To().Name);
            p.Name = plan.To().Name;
        }
        const bool backup = plan.Moves() && links_.mainForm.Options.Createbakfiles;
        done = TProjectFile::WriteProject([&](std::string_view bytes) {
            return writes_.WriteProjectFile(folder, plan.To().Name + ".qnp", bytes, plan.Moves(), backup, questions);
        });
    } catch (...) {
        restore();
        throw;
    }
    if (!done)
        restore();
    return done;
}

void TProjects::TakeSavedName(const ProjectSavePlan::FileWrite& file)
{
    TEditor* page = file.Page;
    if (!page)
        return;
    // The text was written as it stands; a form that follows the page to its new name may
    // change it afterwards.
    page->xEditor->Modified = false;
    if (page->Filename != file.Target)
        page->SetFilename(file.Target);
    page->UpdateCursorXY();
}

// ---- Removing ----------------------------------------------------------------------------------

void TProjects::RemoveFile(TEditor& page)
{
    CommandScope command(*this);
    if (!CommandAllowed() || !project().Open || !page.Projectfile)
        return;
    if (platform::asciiLower(toolbox::extractFileName(page.Filename)) == platform::asciiLower(project().Name + ".java")) {
        notices::messageShow(platform::MB_OK, notices::ER_M_MPROFNOTREMOVABLE, "", notices::ER_T_ERROR);
        return;
    }
    // Unsaved changes are asked about first; Cancel leaves the file in the project.
    if (page.xEditor->Modified) {
        const int answer = notices::messageShow(platform::MB_YESNOCANCEL, notices::ER_M_SAVEFILECHANGES,
                                                page.Filename + ": ", notices::ER_T_CLOSING);
        if (answer == platform::IDCANCEL)
            return;
        if (answer == platform::IDYES && !page.SaveFile())
            return;
    }
    page.SetProjectfile(false);
    TProjectFile::RemoveFile(page.Filename);
    links_.tabform.CloseEditor(&page);
    links_.overview.BuildTree();
}

} // namespace workbench
