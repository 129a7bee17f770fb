#pragma once
// The project controller and its window, "JAVAC Compiler output", with the output pane the
// compiler's messages are loaded into. It creates projects from the templates, opens a project
// file or makes a project of a single source, opens the project's files as pages, saves the
// project in place or under a new name, removes files, and closes files and projects with
// their save questions. While a project is being made or opened, and while a compile waits for
// javac, project commands are refused.
//
// It is the compile road's project controller (the project, its files in compile order, its
// compiler options, its pages) and this window is the road's compiler output. Its debug
// operations (run state, reset, steps, skip, go to cursor, breakpoint events) are those of the
// debugger concern's debug run control, which it reaches through run::DebugRun.
#include "workbench/Core/CompileController.h"
#include "workbench/Core/DebugRun.h"
#include "workbench/Core/FolderToWriteIn.h"
#include "workbench/Core/ProjectLink.h"
#include "workbench/Project/ProjectSavePlan.h"
#include "workbench/Project/ProjectWrites.h"
#include "workbench/Project/TProjectFile.h"
#include "workbench/Project/UnopenedFiles.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TEditor;
class TTabform;
class TxEditorWidget;

namespace workbench {

class FileLink;
class InspectorLink;
class MenuStates;
class ProjectDialogs;
class TMainForm;
class TProjectOverview;

class TProjects : public QWidget,
                  public ProjectLink,
                  public build::CompileController,
                  public build::CompilerOutput {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "JAVAC Compiler output";
    static constexpr const char* kWindowBarCaption = "Compiler output";
    static constexpr int kWidth = 597;
    static constexpr int kHeight = 142;

    struct Links {
        TMainForm& mainForm;
        TTabform& tabform;
        FileLink& files;
        MenuStates& menus;
        TProjectOverview& overview;
        ProjectDialogs& dialogs;
        InspectorLink& inspector;
    };

    explicit TProjects(const Links& links);
    ~TProjects() override;

    // The output pane: the compiler's messages. Its mouse-up belongs to the compile road.
    TxEditorWidget* OutputEditor;

    // ---- Debugging -----------------------------------------------------------------------------
    // The debug run control, made with the debugger after this controller; null without one.
    void SetDebugRun(run::DebugRun* control) { debugRun_ = control; }
    run::DebugRun* DebugRun() const { return debugRun_; }
    // The debug run state (0 idle, 1 running, 2 halted): the control's, 0 without one.
    int32_t RunState() const;

    // ---- Projects ----------------------------------------------------------------------------
    // The new-project dialog, then a fresh project with its main source (and HTML page). False
    // when the old project stayed open or the dialog was cancelled.
    bool NewProject();
    // A project file (.qnp), or a single source (.java) that becomes a project; an empty name
    // asks with the open dialog.
    void OpenProject(const std::string& fileName) override;
    // Asks to save a modified project, closes its pages; false when cancelled or still opening.
    bool CloseProject();
    // Closes a page with the question to save its changes; false when cancelled.
    bool CloseFile(TEditor& page) override;
    // Closes the project, then every page; false when cancelled or still opening.
    bool CloseAll() override;
    void SaveProject();
    void SaveProjectAs();
    // Saves the project's open pages and the project file, under a new directory and name when
    // given (listed files whose pages are closed are copied there). Files there that are not the
    // project's own are listed in one question first (No writes nothing) and get their backups.
    // Everything is written before the pages and the project take the new place: after a failed
    // write they are as they were. chosen: the new directory, held since the user chose it; where
    // the user agreed to it elsewhere than the path chosen leads, Enter answers No to that question.
    void StoreProject(const std::string& newDir, const std::string& newName,
                      std::optional<FolderOfWrite> chosen = std::nullopt);
    // An auto-save tick: the pages changed since their last save, and the project file when it
    // changed (the work time alone is no change). While a project command is under way (a
    // dialog of it may be up), a compile waits for javac or a project is being opened, it does
    // nothing and says nothing: the next tick saves.
    void AutoSaveProject();
    // Marks a project command as under way for its lifetime.
    class CommandScope {
    public:
        explicit CommandScope(TProjects& projects) : projects_(projects) { ++projects_.commandsUnderWay_; }
        ~CommandScope() { --projects_.commandsUnderWay_; }
        CommandScope(const CommandScope&) = delete;
        CommandScope& operator=(const CommandScope&) = delete;

    private:
        TProjects& projects_;
    };
    // Takes the page's file out of the project and closes the page; the main source stays.
    void RemoveFile(TEditor& page);
    // False, after the error box, while a project is being made or opened.
    bool IsFullyOpened() override;
    // Whether a project command may act now: not while a compile waits for javac (its progress
    // window comes to the front), nor while a project is being made or opened (IsFullyOpened).
    bool CommandAllowed();
    // refuse answers true, after bringing the compile's progress window to the front, while a
    // compile waits for javac; compiling gives the same answer and shows nothing.
    void SetCompileGuard(std::function<bool()> refuse, std::function<bool()> compiling)
    {
        refuseWhileCompiling_ = std::move(refuse);
        compiling_ = std::move(compiling);
    }
    bool ProjectModified();
    // Opens the listed files as project pages in file order. A file is looked for under its key
    // as the project file spells it, then under the key's text; a missing one gets an empty page
    // of its name (the project's HTML page is made anew). Returns the files that could not be
    // opened, for one box.
    UnopenedFiles OpenProjectFiles();
    void CreateMainSource();
    void LoadTemplate(TEditor& page, const std::string& templateFile, const std::string& className);
    // The project's HTML page, as a new page (applets only).
    void CreateHtmlPage();
    // The page becomes a project file of that name, of the kind its extension gives.
    static void MakeProjectPage(TEditor& page, const std::string& path);

    // The page of that file name (of a file made on Windows, also under its name in the
    // Windows code page: ListedPage); null when none.
    TEditor* FindEditor(const std::string& fileName) override;
    // The page of <Location>/<Name>.java; null when none.
    TEditor* MainEditor() override;

    // ---- The compile road's controller ----------------------------------------------------------
    TProjectdata Project() const override;
    std::vector<std::string> ProjectFiles() override;
    // The project file's options while a project is open, else the settings' ones.
    TCompilerOptionsRec CompilerOptions() override;
    void WriteCompilerOptions(const TCompilerOptionsRec& options) override;
    void WriteFileOrder(const std::vector<std::string>& files) override;
    // The main source as a project page (with its form), opened when it is not; null, after the
    // error box, when it cannot be read.
    TEditor* OpenMainSource() override;
    build::CompilerOutput& Output() override { return *this; }
    // Has the form controller serialise the beans of the project's visual forms.
    void SerializeBeans() override;
    void SetBeanSerialiser(std::function<void()> serialise) { serialiseBeans_ = std::move(serialise); }

    // ---- The compiler output ------------------------------------------------------------------
    TxEditor& Pane() override;
    void ShowOutput() override;
    void HideOutput() override;
    bool OutputVisible() const override;

    // Whether a page may take a name in the project directory: yes when no other file has it,
    // else the answer to ER_M_FILEEXISTS. source: the file the page shows now (no question when
    // that is the same file). What the user agreed to is written over by the project's save
    // without a second question while it stays the same file.
    bool MayTakeName(const std::string& target, const std::string& source = {});
    // Whether the path the user chose leads to the folder held, or the user agreed to a folder
    // that lies elsewhere: a file standing there is then asked about with No as the answer Enter gives.
    enum class ChosenFolder { LeadsThere, LiesElsewhere };
    // The same for a name in the folder held since the user chose it.
    bool MayTakeName(const platform::Folder& folder, const std::string& target, const std::string& source = {},
                     ChosenFolder place = ChosenFolder::LeadsThere);

    // The window: the pane takes the editor font and shows (queued after an activation).
    void MsgApplyFont();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FormCreate();
    void FormActivate();
    void OpenSourceAsProject(const std::string& fileName);
    void OpenProjectFileNamed(const std::string& fileName);
    // Opens a listed file as a page; null when it cannot be read (the caller names it).
    TEditor* OpenListedFile(const std::string& path);
    // The page of a listed file becomes its project page, with its work time and its form.
    void TakeListedPage(TEditor& page, const std::string& path, int32_t worktime, bool visual);
    TEditor* AddEmptyPage(const std::string& path);
    ProjectSavePlan PlanSave(const ProjectSavePlan::Place& to, ProjectSavePlan::Pages pages);
    // Whether the save may write into the folder held for it: never into the program's own
    // directories, and in place only into the folder the project lies in. The user is told why
    // not; with nobody to ask, nothing is said.
    bool MayStoreIn(const platform::Folder& folder, const ProjectSavePlan& plan, TEditor::Asking asking);
    // Writes what the plan says into the folder, then the project and its pages take their new
    // place. With nobody to ask, what needs an answer is left for the user's own save.
    void Store(const ProjectSavePlan& plan, const platform::Folder& folder, TEditor::Asking asking);
    // The project file at the plan's place; after a failure the project and its working copy
    // are as they were.
    // False when a question was answered No.
    bool WriteProjectFile(const ProjectSavePlan& plan, const std::vector<ProjectSavePlan::FileWrite>& written,
                          const platform::Folder& folder, const platform::WriteQuestions& questions);
    static void TakeSavedName(const ProjectSavePlan::FileWrite& file);
    // The question before a copy follows another user's link at a closed file's name: it names
    // the link's owner and where it leads; Enter answers No.
    static platform::FollowLinkQuestion FollowLinkQuestion();
    void RememberProject(const std::string& projectFile);

    Links links_;
    ProjectWrites writes_;
    run::DebugRun* debugRun_ = nullptr;
    std::function<void()> serialiseBeans_;
    std::function<bool()> refuseWhileCompiling_;
    std::function<bool()> compiling_;
    int commandsUnderWay_ = 0;
};

} // namespace workbench
