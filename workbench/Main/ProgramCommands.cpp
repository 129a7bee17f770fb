#include "workbench/Main/ProgramCommands.h"

#include "designer/client/TVisualForms.h"
#include "editor/control/qt/TxEditorWidget.h"
#include "editor/pages/TEditor.h"
#include "editor/pages/TTabform.h"
#include "editor/settings/Init.h"
#include "editor/settings/TVars.h"
#include "platform/Folder.h"
#include "platform/MessageBox.h"
#include "platform/TextCodec.h"
#include "bridges/debuglink/DebugLinkSession.h"
#include "workbench/Debugger/DebuggerCommands.h"
#include "workbench/Main/RoadsDebugHost.h"
#include "workbench/Debugger/TJavaClient.h"
#include "workbench/Debugger/TWatch.h"
#include "workbench/Files/KeptPages.h"
#include "workbench/Core/TMainForm.h"
#include "designer/controller/TVForms.h"
#include "workbench/Project/TProjects.h"

#include <QAction>

#include <map>

namespace workbench {

namespace {

// The file, search, compile and start items whose keys work in every window of the program (the pages window is
// a window of its own), as the main menu's keys did. The clipboard keys stay with the focused
// control, which handles them itself.
const char* const kProgramWideKeys[] = {"Speichern1", "Suchen2", "Weitersuchen1", "Ersetzen1", "Compilieren4", "Start5"};

} // namespace

// The designer as the palette's beans and the general options reach it.
class ProgramCommands::DesignerForMainWindow : public DesignerLink {
public:
    explicit DesignerForMainWindow(DesignerConcern& designer) : designer_(designer) {}
    void NewObject(const std::string& objectClass, const std::string& bean) override
    {
        if (TVisualForms* client = designer_.Client())
            client->NewObject(objectClass, bean);
    }
    // The designer reads the grid from the main window's options, which OK has just applied.
    void SetGrid(bool, const std::string&, const std::string&) override { designer_.SetGrid(); }

private:
    DesignerConcern& designer_;
};

// The project controller as auto-save reaches it.
class ProgramCommands::ProjectForMainWindow : public ProjectSaveLink {
public:
    explicit ProjectForMainWindow(ProjectCommands& project) : project_(project) {}
    void AutoSaveProject() override
    {
        if (TProjects* projects = project_.Projects())
            projects->AutoSaveProject();
    }

private:
    ProjectCommands& project_;
};

// The dialogs in use: the Qt ones, or those a test put in their place.
class ProgramCommands::DialogSwitch : public FileDialogs {
public:
    FileDialogs* current = nullptr;
    std::string OpenFileName() override { return current->OpenFileName(); }
    std::string SaveFileName(const std::string& preset) override { return current->SaveFileName(preset); }
    PrintChoice Print(QPrinter& printer) override { return current->Print(printer); }
    std::string PdfFileName(const std::string& preset) override { return current->PdfFileName(preset); }
    void PrintSetup(QPrinter& printer) override { current->PrintSetup(printer); }
};

ProgramCommands::ProgramCommands()
    : dialogs_(std::make_unique<DialogSwitch>()),
      tools_(std::make_unique<EditorTools>([this] { UpdateColors(""); })),
      build_(std::make_unique<BuildCommands>()),
      run_(std::make_unique<RunCommands>()),
      designer_(std::make_unique<DesignerConcern>()),
      designerLink_(std::make_unique<DesignerForMainWindow>(*designer_)),
      project_(std::make_unique<ProjectCommands>(*dialogs_)),
      projectLink_(std::make_unique<ProjectForMainWindow>(*project_)),
      mainWindow_(std::make_unique<MainWindowConcerns>(*designerLink_, *projectLink_))
{
    // A new or opened project shows the inspector, closing it hides it.
    project_->SetInspectorLink(&designer_->ProjectInspector());
}

ProgramCommands::~ProgramCommands()
{
    if (TProjects* projects = project_->Projects())
        projects->SetDebugRun(nullptr);
    debugger_.reset();
    // The pages window outlives the commands only in tests that keep it; it must not call back.
    if (tabform_)
        tabform_->SetHost(nullptr);
}

TTabform* ProgramCommands::CreateTabform(TMainForm& mainForm, WorkbenchCommands* commands)
{
    host_ = std::make_unique<MainFormPageHost>(mainForm, commands ? *commands : *this);
    qtDialogs_ = std::make_unique<QtFileDialogs>(&mainForm);
    if (!dialogs_->current)
        dialogs_->current = qtDialogs_.get();
    auto* tabform = new TTabform(host_.get());
    tabform_ = tabform;
    menus_ = std::make_unique<MenuStates>(
        mainForm, [this] { return EditorPageCount(); }, [] { return Vars && Vars->Project.Open; });
    files_ = std::make_unique<FileCommands>(*tabform, *menus_, *dialogs_, *tools_);
    tools_->AttachTabform(tabform);
    build_->Attach(mainForm, *tabform);
    run_->Attach(mainForm, *tabform, build_->Road());
    router_ = CommandRouter();
    router_.add(files_->Commands());
    router_.add(build_->Commands());
    router_.add(run_->Commands());
    router_.add(tools_->Commands());
    router_.add(designer_->Commands());
    tabform->SetVisualFormLink(designer_->FormLink());
    designer_->AttachTabform(tabform);
    mainWindow_->Attach(mainForm, *tabform, *files_);
    mainWindow_->AddTo(router_);
    router_.add(project_->Commands());
    for (const char* name : kProgramWideKeys)
        if (QAction* item = mainForm.item(name))
            item->setShortcutContext(Qt::ApplicationShortcut);
    return tabform;
}

TProjects* ProgramCommands::CreateProjects(TMainForm& mainForm)
{
    if (!tabform_)
        throw std::logic_error("the pages window is made before the project controller");
    TProjects* projects = project_->CreateProjects(mainForm, *tabform_, *files_, *menus_);
    // The file commands close pages and open projects through the controller; the pages window
    // goes after the controller, and until then the file commands close pages without it again.
    FileCommands& files = *files_;
    files.SetProjectLink(projects);
    QObject::connect(projects, &QObject::destroyed, tabform_.data(), [&files] { files.SetProjectLink(nullptr); });
    // The controller compiles the project, and its window shows javac's messages; a click on a
    // message shows its line.
    build_->SetController(projects);
    // While a compile waits for javac, the project stays as it is.
    projects->SetCompileGuard([this] { return build_->RefuseWhileCompiling(); },
                              [this] { return build_->Road().Compiling(); });
    projects->OutputEditor->OnMouseUp = [this](TxEditor&, TMouseButton, TShiftState, int32_t, int32_t line) {
        build_->Road().OutputMouseUp(line);
    };
    // The form controller reads the project's files and serialises its beans before each compile.
    designer_->SetProject(&project_->ForDesigner());
    projects->SetBeanSerialiser([this] {
        if (TVForms* forms = designer_->Controller())
            forms->SerializeBeans();
    });
    QObject::connect(projects, &QObject::destroyed, tabform_.data(), [this] {
        build_->SetController(nullptr);
        designer_->SetProject(nullptr);
    });
    return projects;
}

QWidget* ProgramCommands::CreateWatch()
{
    watch_ = new TWatch;
    return watch_;
}

QWidget* ProgramCommands::CreateJavaClient(TMainForm& mainForm, WorkbenchCommands* commands)
{
    try {
        client_ = new TJavaClient(debuglink::processSession(), timers_);
    } catch (const std::exception& failure) {
        platform::showMessageBox(&mainForm, failure.what(), "MERIDOLE", platform::MB_OK);
        return nullptr;
    }
    if (tabform_ && watch_) {
        debugHost_ = std::make_unique<RoadsDebugHost>(build_->Road(), run_->Road(), *tabform_,
                                                      commands ? *commands : *this);
        debugger_ = std::make_unique<DebuggerCommands>(mainForm, *tabform_, *client_, *watch_, *debugHost_,
                                                       run_->Road());
        // The project controller's debug operations are the debug run control's.
        if (TProjects* projects = project_->Projects())
            projects->SetDebugRun(&debugger_->RunControl());
        router_.add(debugger_->Commands());
    }
    return client_;
}

TJavaClient* ProgramCommands::JavaClient() const
{
    return client_;
}

TWatch* ProgramCommands::Watch() const
{
    return watch_;
}

void ProgramCommands::JavaClientStart()
{
    if (client_)
        client_->Start();
}

void ProgramCommands::SetFileDialogs(FileDialogs* dialogs)
{
    dialogs_->current = dialogs ? dialogs : qtDialogs_.get();
}

void ProgramCommands::ChooseMenu()
{
    if (tabform_)
        menus_->ChooseMenu();
}

void ProgramCommands::UpdateDialogLanguage(int language)
{
    tools_->UpdateLanguage(language);
    mainWindow_->UpdateDialogLanguage(language);
}

void ProgramCommands::BuildPalettes()
{
    mainWindow_->BuildPalettes();
}

bool ProgramCommands::SetDirsStart()
{
    return mainWindow_->SetDirsStart();
}

void ProgramCommands::WWWConnect()
{
    mainWindow_->WWWConnect();
}

bool ProgramCommands::DateiOeffnen(const std::string& name, bool showErrors)
{
    return tabform_ && files_->DateiOeffnen(name, showErrors);
}

bool ProgramCommands::CloseAllFiles()
{
    // Nothing closes the program while a compile waits for javac.
    if (build_->RefuseWhileCompiling())
        return false;
    return !tabform_ || files_->CloseAllFiles();
}

void ProgramCommands::AppletwizardExecute(const std::string& wizardFile)
{
    designer_->ExecuteWizard(wizardFile);
}

std::string ProgramCommands::KeepUnsavedPages()
{
    return tabform_ ? KeptPages::keep(*tabform_) : std::string();
}

int ProgramCommands::EditorPageCount()
{
    return tabform_ ? tabform_->EditorCount() : 0;
}

void ProgramCommands::UpdateColors(const std::string& fileName)
{
    // Every colour key is written back, so all of them exist after the first start.
    std::map<std::string, TColor> colors;
    const auto values = Init::KeepColors();
    for (size_t i = 0; i < values.size(); ++i)
        colors[Init::DefaultColors[i].Key] = values[i];
    if (!tabform_ || tabform_->EditorCount() == 0)
        return;

    auto apply = [&](TEditor* page) {
        if (!page)
            return;
        TxEditor& editor = *page->xEditor;
        editor.BeginUpdate();
        editor.Color_Default = colors["Editor Font Default"];
        editor.SetColor_Zahlen(colors["Editor Font Numbers"]);
        editor.Color = colors["Editor Background"];
        editor.SetColor_Sonderzeichen(colors["Editor Font Special"]);
        editor.EndUpdate();
    };
    if (!fileName.empty()) {
        apply(tabform_->GetEditorByName(fileName));
        return;
    }
    for (int32_t i = 0; i < tabform_->EditorCount(); ++i)
        apply(tabform_->GetEditorByIdent(i));
}

void ProgramCommands::ApplyEditorOptions(bool showLineNumbers, bool createBakFiles, bool supplementBrackets)
{
    if (!tabform_)
        return;
    for (int32_t i = 0; i < tabform_->EditorCount(); ++i) {
        TxEditor& editor = *tabform_->GetEditorByIdent(i)->xEditor;
        editor.SetShowLineNumbers(showLineNumbers);
        editor.CreateBakFiles = createBakFiles;
        editor.supplementBrackets = supplementBrackets;
    }
}

std::vector<std::string> ProgramCommands::ActivePageLines()
{
    std::vector<std::string> lines;
    if (tabform_ && tabform_->ActiveEditor)
        for (const std::u32string& line : tabform_->ActiveEditor->xEditor->Lines)
            lines.push_back(platform::toUtf8(line));
    return lines;
}

void ProgramCommands::SetActivePageFileName(const std::string& name)
{
    if (!tabform_ || !tabform_->ActiveEditor)
        return;
    TEditor& page = *tabform_->ActiveEditor;
    page.SetFilename(name);
    // The folder is held from the answer that named the page: its first write goes there, and
    // is asked about where the path no longer leads there. A folder that is not there yet is
    // opened by that write, which says what fails.
    try {
        page.HoldFolder(platform::Folder::holding(name));
    } catch (const platform::FileError&) {
    }
}

void ProgramCommands::DeleteActivePageLastLine()
{
    if (!tabform_ || !tabform_->ActiveEditor)
        return;
    TxEditor& editor = *tabform_->ActiveEditor->xEditor;
    if (editor.Lines.empty())
        return;
    editor.Lines.pop_back();
    // The text is not saved under the page's new name yet.
    editor.Modified = true;
    editor.RepaintLine = -1;
    editor.Paint();
}

void ProgramCommands::FileNew()
{
    if (tabform_)
        files_->FileNew();
}

void ProgramCommands::FileOpen()
{
    if (tabform_)
        files_->FileOpen();
}

void ProgramCommands::OpenProjectFile(const std::string& name)
{
    project_->OpenProjectFile(name);
}

void ProgramCommands::New1Click()
{
    project_->New1Click();
}

void ProgramCommands::Open1Click()
{
    project_->Open1Click();
}

void ProgramCommands::Timer1Timer()
{
    project_->Timer1Timer();
}

uint32_t ProgramCommands::VisualFormsWindow()
{
    return designer_->Window();
}

void ProgramCommands::VisualFormsStart()
{
    designer_->Start();
}

void ProgramCommands::ShowVisualForm()
{
    designer_->ShowVisualForm();
}

void ProgramCommands::MenuCommand(const std::string& componentName)
{
    if (tabform_)
        router_.run(componentName);
}

} // namespace workbench
