// The Project menu on the real main window and pages window, offscreen, with the real dialogs
// driven by a script and scripted message boxes, in scratch directories: new projects of every
// type (compiled by the kit's javac), saving, closing, reopening, single sources as projects,
// save as, adding and removing files, the guard while a project opens, projects made on Windows,
// and hostile project files.
#include "workbench/Core/tests/FreshSettings.h"
#include "workbench/Core/tests/MainWindowTestLinks.h"
#include "ProjectForms.h"
#include "TwoUsers.h"
#include "platform/testing/TestApplication.h"

#include "editor/control/qt/TxEditorWidget.h"
#include "editor/pages/TEditor.h"
#include "editor/pages/TTabform.h"
#include "editor/settings/Init.h"
#include "editor/settings/KitLocator.h"
#include "editor/settings/TVars.h"
#include "notices/NameNowText.h"
#include "notices/Notices.h"
#include "platform/FileIO.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/ProgramDirs.h"
#include "platform/TextCodec.h"
#include "platform/testing/ActingAsUser.h"
#include "platform/testing/LocalUsers.h"
#include "platform/testing/ScopedVariables.h"
#include "platform/testing/ScratchDir.h"
#include "designer/client/TVisualForms.h"
#include "workbench/Main/ProgramCommands.h"
#include "workbench/Main/MainWindowConcerns.h"
#include "workbench/Core/TMainForm.h"
#include "workbench/Core/TWindowBar.h"
#include "workbench/Core/WindowMessages.h"
#include "workbench/Main/WorkbenchProgram.h"
#include "workbench/Project/ProjectCommands.h"
#include "workbench/Project/TProjectFile.h"
#include "workbench/Project/TProjectOverview.h"
#include "workbench/Project/TProjects.h"
#include "workbench/Project/dialogs/TGetNewProFileName.h"
#include "workbench/Project/dialogs/TNewProPath.h"
#include "workbench/Project/dialogs/TNewProject.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <chrono>
#include <deque>
#include <map>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

using namespace workbench;
using namespace workbench::testing;
namespace fs = std::filesystem;

namespace {

std::string text(const TEditor& page)
{
    std::string result;
    for (const auto& line : page.xEditor->Lines)
        result += platform::toUtf8(line) + "\n";
    return result;
}

std::string read(const std::string& path)
{
    return platform::readFileBytes(path).value_or("<missing>");
}


class ProjectCommandsTest : public ::testing::Test {
protected:
    ProjectCommandsTest()
    {
        testing_support::application();
        freshSettings();
        mainForm = std::make_unique<TMainForm>(links);
        // Time is counted by the test itself.
        mainForm->Timer1->stop();
        tabform = commands.CreateTabform(*mainForm);
        forms.emplace(commands, *mainForm);
        overview = forms->overview;
        projects = forms->projects;
        commands.Project().SetInspectorLink(&inspector);
    }
    ~ProjectCommandsTest() override
    {
        forms.reset();
        delete tabform;
        mainForm.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Vars->Project = {};
    }

    void run(const char* name) { mainForm->item(name)->trigger(); }
    bool shown(const char* name) const { return mainForm->item(name)->isVisible(); }
    TEditor* page(const std::string& path) const { return tabform->GetEditorByName(path); }
    TEditor* active() const { return tabform->ActiveEditor; }
    std::vector<std::string> boxTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : boxes.shown())
            texts.push_back(box.text);
        return texts;
    }
    std::vector<std::string> pageNames() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < tabform->EditorCount(); ++i)
            names.push_back(tabform->GetEditorByIdent(i)->Filename);
        return names;
    }
    std::vector<std::string> listedFiles() const { return TProjectFile::GetFiles(); }
    static std::string message(std::string_view id, const std::vector<std::string>& values = {})
    {
        return notices::messageText(id, values);
    }
    // One tick of the auto-save timer with the project's option set.
    void autoSaveTick()
    {
        TGeneralOption options;
        options.AutoSaveProject = true;
        commands.MainWindow().AutoSave()->AutoSaveTimerTimer(options);
    }

    static constexpr uid_t M = TwoUsers::M;
    static constexpr uid_t A = TwoUsers::A;

    // A's applet project "Demo" in the folder, made through the menu, with Helper.java added,
    // saved, and its page closed.
    void demoOfAWithAClosedHelper(const std::string& folder)
    {
        testing_support::ActingAsUser asA(A);
        forms->dialogs.newProjects.push_back(newProjectEntries("Demo", folder, &TNewProject::RadioButton1));
        run("New1");
        ASSERT_TRUE(Vars->Project.Open);
        forms->dialogs.newFiles.push_back(newFileEntries("Helper", "(None)"));
        run("Hinzufgen1");
        run("Save1");
        tabform->CloseEditor(page(folder + "/Helper.java"));
    }

    // A new applet project "Demo" in <scratch>/demo, made through the menu.
    void newDemoProject()
    {
        forms->dialogs.newProjects.push_back(newProjectEntries("Demo", demoDir, &TNewProject::RadioButton1));
        run("New1");
        ASSERT_TRUE(Vars->Project.Open);
        boxes.clear(); // the question to make the directory
    }

    testing_support::ScratchEnvironment environment;
    testing_support::ScratchDir files;
    TwoUsers users{files, environment};
    const std::string demoDir = files.file("demo");
    workbench::testing::HookedBoxes boxes;
    platform::ScopedMessageBoxPresenter presenter{boxes};
    RecordingInspector inspector;
    ProgramCommands commands;
    workbench::testing::CommandLinks links{commands};
    std::unique_ptr<TMainForm> mainForm;
    TTabform* tabform = nullptr;
    std::optional<ProjectForms> forms;
    TProjectOverview* overview = nullptr;
    TProjects* projects = nullptr;
};

} // namespace

TEST_F(ProjectCommandsTest, NewAppletProjectSaveCloseAndReopenFromTheHistory)
{
    // The directory is missing: agreeing makes it.
    forms->dialogs.newProjects.push_back(newProjectEntries("Demo", demoDir, &TNewProject::RadioButton1));
    boxes.script({platform::IDOK});
    run("New1");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{message(notices::ER_M_CREATEDIR)});
    EXPECT_TRUE(fs::is_directory(demoDir));
    const std::string main = demoDir + "/Demo.java";
    const std::string html = demoDir + "/Demo.html";
    EXPECT_EQ(pageNames(), (std::vector<std::string>{main, html}));
    TEditor* mainPage = page(main);
    TEditor* htmlPage = page(html);
    ASSERT_TRUE(mainPage && htmlPage);
    // AWT, applet and beans are chosen at first; an applet gets no applet import line.
    EXPECT_TRUE(text(*mainPage).starts_with("import java.awt.*;\nimport java.beans.*;\nimport java.lang.*;\n"
                                            "public class Demo extends java.applet.Applet\n"));
    EXPECT_TRUE(text(*mainPage).ends_with("}\n//Please do not alter this remark! [QNV5.0tds]\n"));
    for (TEditor* p : {mainPage, htmlPage}) {
        EXPECT_TRUE(p->Projectfile);
        EXPECT_TRUE(p->Named);
        EXPECT_TRUE(p->xEditor->Modified);
    }
    EXPECT_EQ(mainPage->FileKind, TEditor::JavaSource);
    EXPECT_EQ(htmlPage->FileKind, TEditor::HtmlPage);
    EXPECT_TRUE(mainPage->HasVisualForm);
    EXPECT_EQ(text(*htmlPage), "<HTML>\n<HEAD>\n<TITLE>Demo</TITLE>\n</HEAD>\n<BODY>\n"
                               "<APPLET code=Demo.class width=300 height=150>\n</APPLET>\n</BODY>\n</HTML>\n");
    EXPECT_EQ(listedFiles(), (std::vector<std::string>{"Demo.java", "Demo.html"}));
    EXPECT_TRUE(TProjectFile::IsVisualForm("Demo.java"));
    EXPECT_EQ(inspector.calls, std::vector<std::string>{"show"});
    EXPECT_TRUE(Vars->Project.FullyOpened);
    // Menus: files open, with the visual components and the inspector entry of a project.
    EXPECT_EQ(mainForm->UIState, 1);
    EXPECT_TRUE(mainForm->speedButton("SpeedButton4")->isEnabled());
    EXPECT_TRUE(shown("Inspector1"));

    // The overview lists the files.
    run("Overview1");
    EXPECT_TRUE(overview->isVisible());
    EXPECT_TRUE(shown("Projectoverview1"));
    ASSERT_EQ(overview->TreeView1->topLevelItemCount(), 1);
    EXPECT_EQ(overview->TreeView1->topLevelItem(0)->text(0).toStdString(), "Demo.qnp");
    EXPECT_EQ(overview->TreeView1->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(overview->Edit3->text().toStdString(), "Type: Applet");

    // Save: the sources, the project file in key order, the history.
    Vars->Project.Time = 3725;
    mainPage->Worktime = 61;
    htmlPage->Worktime = 2;
    run("Save1");
    EXPECT_EQ(read(main), text(*mainPage));
    EXPECT_EQ(read(html), text(*htmlPage));
    EXPECT_FALSE(mainPage->xEditor->Modified);
    EXPECT_EQ(read(demoDir + "/Demo.qnp"),
              "[PROJECT]\nName=Demo\nLocation=" + demoDir + "\nApplet=1\nUnitcount=2\nTime=3725\nVersion=610\n"
              "Convertfrom=0\nConvertto=0\n\n[Files]\nDemo.java=1\nDemo.html=1\n\n[Visualforms]\nDemo.java=1\n"
              "Demo.html=0\n\n[Demo.java]\nTime=61\nHeight=150\nWidth=300\n\n[Demo.html]\nTime=2\nHeight=150\nWidth=300\n");
    EXPECT_EQ(Init::GetHistory(1, false), demoDir + "/Demo.qnp");
    EXPECT_EQ(mainForm->item("History1")->text().toStdString(), "&1. " + demoDir + "/Demo.qnp");
    // Saved again after a change: the backup holds the text before.
    const std::string before = read(main);
    mainPage->xEditor->Lines.push_back(U"// more");
    mainPage->xEditor->Modified = true;
    run("Save1");
    EXPECT_EQ(read(main + ".BAK"), before);

    // Close: Cancel keeps everything, No closes without saving.
    mainPage->xEditor->Lines.push_back(U"// unsaved");
    mainPage->xEditor->Modified = true;
    boxes.clear();
    boxes.script({platform::IDCANCEL});
    run("Close1");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Demo: " + message(notices::ER_M_SAVEPROJECTCHANGES));
    EXPECT_EQ(boxes.shown()[0].caption, notices::titleText(notices::ER_T_CLOSING));
    EXPECT_EQ(boxes.shown()[0].style, platform::MB_YESNOCANCEL);
    EXPECT_TRUE(Vars->Project.Open);
    EXPECT_EQ(tabform->EditorCount(), 2);

    boxes.script({platform::IDNO});
    run("Close1");
    EXPECT_FALSE(Vars->Project.Open);
    EXPECT_EQ(tabform->EditorCount(), 0);
    EXPECT_EQ(read(main).find("// unsaved"), std::string::npos);
    EXPECT_FALSE(overview->isVisible());
    EXPECT_EQ(mainForm->UIState, 0);
    EXPECT_EQ(inspector.calls.back(), "hide");

    // Reopened from the history: the pages, their kinds and work times, the project's time.
    Vars->Project.Time = 0;
    boxes.clear();
    run("History1");
    EXPECT_TRUE(Vars->Project.Open);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(Vars->Project.Time, 3725);
    EXPECT_EQ(Vars->Project.Location, demoDir);
    ASSERT_EQ(pageNames(), (std::vector<std::string>{main, html}));
    EXPECT_EQ(page(main)->FileKind, TEditor::JavaSource);
    EXPECT_EQ(page(html)->FileKind, TEditor::HtmlPage);
    EXPECT_EQ(page(main)->Worktime, 61);
    EXPECT_EQ(page(html)->Worktime, 2);
    EXPECT_FALSE(page(main)->xEditor->Modified);
    EXPECT_TRUE(page(main)->Projectfile);
    EXPECT_TRUE(page(main)->HasVisualForm);
    EXPECT_EQ(read(TProjectFile::WorkingCopy()), read(demoDir + "/Demo.qnp"));

    // Yes saves on the way out.
    page(main)->xEditor->Lines.push_back(U"// kept");
    page(main)->xEditor->Modified = true;
    boxes.script({platform::IDYES});
    run("Close1");
    EXPECT_FALSE(Vars->Project.Open);
    EXPECT_NE(read(main).find("// kept"), std::string::npos);

    // A new project after this one starts with no work time.
    Vars->Project.Time = 99;
    forms->dialogs.newProjects.push_back(newProjectEntries("Second", files.file("second"), &TNewProject::RadioButton2));
    boxes.script({platform::IDOK});
    run("New1");
    EXPECT_EQ(Vars->Project.Time, 0);
    EXPECT_EQ(Vars->Project.ProjectType, 0);
}

// The status line shows the active page only: Project | Save, which saves every page of the
// project, leaves it with the active one, whichever page is saved last.
TEST_F(ProjectCommandsTest, AfterASaveTheStatusLineShowsTheActivePage)
{
    newDemoProject();
    TEditor* mainPage = page(demoDir + "/Demo.java");
    TEditor* htmlPage = page(demoDir + "/Demo.html");
    ASSERT_TRUE(mainPage && htmlPage);
    const std::pair<TEditor*, TEditor*> turns[] = {{mainPage, htmlPage}, {htmlPage, mainPage}};
    for (const auto& [shown, behind] : turns) {
        SCOPED_TRACE(shown->Filename);
        tabform->ChooseEditor(shown);
        ASSERT_EQ(active(), shown);
        shown->xEditor->GotoLine(0);
        // The page behind: changed, with its caret elsewhere.
        behind->xEditor->Lines.push_back(U"// more");
        behind->xEditor->GotoLine(3);
        behind->xEditor->Modified = true;
        ASSERT_NE(behind->StatusText(), shown->StatusText());
        run("Save1");
        EXPECT_FALSE(behind->xEditor->Modified);
        EXPECT_EQ(active(), shown);
        EXPECT_EQ(mainForm->StatusLine->text().toStdString(), shown->StatusText());
    }
}

TEST_F(ProjectCommandsTest, WorkTimeCountsOnlyWhileAProjectIsOpen)
{
    commands.Timer1Timer();
    EXPECT_EQ(Vars->Project.Time, 0);
    newDemoProject();
    mainForm->Timer1Timer();
    mainForm->Timer1Timer();
    EXPECT_EQ(Vars->Project.Time, 2);
    EXPECT_EQ(mainForm->Timer1->interval(), 1000);
}

// With a file of no project open, the "Visuals" buttons follow the project as it is made and
// closed: the designer's components can be placed at once, and not after the project is gone.
TEST_F(ProjectCommandsTest, VisualsFollowTheProjectWhileOtherPagesStayOpen)
{
    const std::string loose = files.write("Loose.java", "class Loose {}\n");
    ASSERT_TRUE(commands.DateiOeffnen(loose, false));
    auto visuals = [&] {
        return std::pair{mainForm->speedButton("SpeedButton4")->isEnabled(), shown("Inspector1")};
    };
    EXPECT_EQ(visuals(), std::pair(false, false));

    forms->dialogs.newProjects.push_back(newProjectEntries("Demo", demoDir, &TNewProject::RadioButton2));
    boxes.script({platform::IDOK});
    run("New1");
    ASSERT_TRUE(Vars->Project.Open);
    EXPECT_TRUE(page(demoDir + "/Demo.java")->HasVisualForm);
    EXPECT_EQ(visuals(), std::pair(true, true)); // Label, and the inspector's entry
    EXPECT_FALSE(mainForm->speedButton("SpeedButton60")->isEnabled()); // Image: never

    boxes.script({platform::IDNO});
    run("Close1");
    ASSERT_FALSE(Vars->Project.Open);
    EXPECT_EQ(pageNames(), std::vector<std::string>{loose});
    EXPECT_EQ(visuals(), std::pair(false, false));
}

// The longest name the new-project dialog takes makes a project whose files, their backups and
// the temporary files of their saves all fit the file system; a longer one is refused.
TEST_F(ProjectCommandsTest, TheLongestNameTheDialogTakesSaves)
{
    mainForm->Options.Createbakfiles = true;
    fs::create_directories(demoDir);
    for (QRadioButton* TNewProject::*type : {&TNewProject::RadioButton1, &TNewProject::RadioButton5}) {
        std::string name(260, 'L');
        int refused = 0;
        do {
            name.pop_back();
            boxes.clear();
            forms->dialogs.newProjects.push_back(newProjectEntries(name, demoDir, type));
            run("New1");
            refused += Vars->Project.Open ? 0 : 1;
        } while (!Vars->Project.Open && name.size() > 200);
        ASSERT_TRUE(Vars->Project.Open);
        EXPECT_GT(refused, 0);
        EXPECT_TRUE(boxes.shown().empty());
        run("Save1");
        for (const std::string& file : pageNames())
            page(file)->xEditor->Modified = true;
        run("Save1"); // with the backups of the files the first save wrote
        EXPECT_TRUE(boxes.shown().empty()) << boxTexts().front();
        EXPECT_TRUE(fs::exists(demoDir + "/" + name + ".java.BAK"));
        EXPECT_TRUE(fs::exists(demoDir + "/" + name + ".qnp"));
        run("Close1");
    }
}

TEST_F(ProjectCommandsTest, NewProjectAsksBeforeTakingTheNameOfAnotherFile)
{
    files.write("demo/Demo.html", "mine\n");
    forms->dialogs.newProjects.push_back(newProjectEntries("Demo", demoDir, &TNewProject::RadioButton1));
    boxes.script({platform::IDNO});
    run("New1");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{demoDir + "/Demo.html: " + message(notices::ER_M_FILEEXISTS)});
    EXPECT_FALSE(Vars->Project.Open);
    EXPECT_EQ(tabform->EditorCount(), 0);

    boxes.clear();
    forms->dialogs.newProjects.push_back(newProjectEntries("Demo", demoDir, &TNewProject::RadioButton1));
    boxes.script({platform::IDYES});
    run("New1");
    EXPECT_TRUE(Vars->Project.Open);
    run("Save1");
    EXPECT_NE(read(demoDir + "/Demo.html"), "mine\n");
}

// A link under a name of the new project: the question says it is a link and where it leads, and
// Enter answers No.
TEST_F(ProjectCommandsTest, NewProjectsQuestionSaysWhereALinkLeads)
{
    const std::string bashrc = files.write("home/.bashrc", "alias ll='ls -l'\n");
    fs::create_directories(demoDir);
    fs::create_symlink(bashrc, demoDir + "/Demo.html");
    forms->dialogs.newProjects.push_back(newProjectEntries("Demo", demoDir, &TNewProject::RadioButton1));
    run("New1");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text.find(demoDir + "/Demo.html: " + message(notices::ER_M_FILEEXISTS)), 0u);
    EXPECT_NE(boxes.shown()[0].text.find("link to " + bashrc), std::string::npos) << boxes.shown()[0].text;
    EXPECT_TRUE(boxes.shown()[0].style & platform::MB_DEFBUTTON2);
    EXPECT_FALSE(Vars->Project.Open);
    EXPECT_TRUE(fs::is_symlink(demoDir + "/Demo.html"));
    EXPECT_EQ(read(bashrc), "alias ll='ls -l'\n");
}

TEST_F(ProjectCommandsTest, ASingleSourceBecomesAProject)
{
    const std::string source = files.write("elsewhere/Single.java", "public class Single {}\n");
    fs::create_directories(files.file("single"));
    forms->dialogs.openNames.push_back(source);
    forms->dialogs.paths.push_back(pathEntry(files.file("single")));
    run("Open1");
    ASSERT_TRUE(Vars->Project.Open);
    const std::string target = files.file("single/Single.java");
    // No template and no HTML page: the source as it is, under its name in the project directory.
    EXPECT_EQ(pageNames(), std::vector<std::string>{target});
    EXPECT_EQ(text(*active()), "public class Single {}\n");
    EXPECT_TRUE(active()->Projectfile);
    EXPECT_TRUE(active()->xEditor->Modified);
    EXPECT_EQ(Vars->Project.Name, "Single");
    EXPECT_EQ(Vars->Project.Location, files.file("single"));
    EXPECT_EQ(Vars->Project.ProjectType, 1);
    EXPECT_EQ(listedFiles(), std::vector<std::string>{"Single.java"});
    EXPECT_FALSE(TProjectFile::IsVisualForm("Single.java"));
    EXPECT_EQ(Init::GetHistory(1, false), files.file("single/Single.qnp"));
    EXPECT_FALSE(fs::exists(target));
    run("Save1");
    EXPECT_EQ(read(target), "public class Single {}\n");
    EXPECT_TRUE(fs::exists(files.file("single/Single.qnp")));
    EXPECT_EQ(read(source), "public class Single {}\n");

    // Another file of that name in the chosen directory is asked about; No changes nothing.
    run("Close1");
    ASSERT_FALSE(Vars->Project.Open);
    files.write("other/Single.java", "theirs\n");
    forms->dialogs.openNames.push_back(source);
    forms->dialogs.paths.push_back(pathEntry(files.file("other")));
    boxes.clear();
    boxes.script({platform::IDNO});
    run("Open1");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{files.file("other/Single.java") + ": " + message(notices::ER_M_FILEEXISTS)});
    EXPECT_FALSE(Vars->Project.Open);
    EXPECT_EQ(tabform->EditorCount(), 0);
    EXPECT_EQ(read(files.file("other/Single.java")), "theirs\n");

    // A cancelled path dialog opens nothing either.
    forms->dialogs.openNames.push_back(source);
    forms->dialogs.paths.push_back([](TNewProPath& dialog) { dialog.Button3->click(); });
    run("Open1");
    EXPECT_FALSE(Vars->Project.Open);
    EXPECT_TRUE(Vars->Project.FullyOpened);
}

// A single source made a project where the user agreed to write over a file of its name: the
// agreement holds for that folder however its path is spelt later, so Project | Save as into it
// asks nothing more. A project file standing at the place of a project that never wrote one is
// someone else's: it is asked about with the rest before anything is written, so No leaves every
// file as it was.
TEST_F(ProjectCommandsTest, ASingleSourceProjectAsksOnceAndItsNoLeavesEveryFile)
{
    const std::string source = files.write("elsewhere/Single.java", "public class Single {}\n");
    files.write("real/single/Single.java", "theirs\n");
    fs::create_directory_symlink(files.file("real"), files.file("lnk"));
    forms->dialogs.openNames.push_back(source);
    forms->dialogs.paths.push_back(pathEntry(files.file("lnk/single")));
    boxes.script({platform::IDYES});
    run("Open1");
    ASSERT_TRUE(Vars->Project.Open);
    ASSERT_EQ(boxes.shown().size(), 1u);
    boxes.clear();
    boxes.script({platform::IDNO});
    forms->dialogs.saveNames.push_back(files.file("real/single/Single.qnp"));
    run("Speichernunter2");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{});
    EXPECT_EQ(read(files.file("real/single/Single.java")), "public class Single {}\n");
    EXPECT_EQ(Vars->Project.Location, files.file("real/single"));
    run("Close1");

    const std::string theirs = files.write("other/Single.qnp", "[PROJECT]\nName=Single\n");
    forms->dialogs.openNames.push_back(source);
    forms->dialogs.paths.push_back(pathEntry(files.file("other")));
    run("Open1");
    ASSERT_TRUE(Vars->Project.Open);
    for (const char* command : {"Save1", "Speichernunter2"}) {
        SCOPED_TRACE(command);
        boxes.clear();
        boxes.script({platform::IDNO});
        forms->dialogs.saveNames.push_back(theirs);
        run(command);
        EXPECT_EQ(boxTexts(), std::vector<std::string>{theirs + "\n" + message(notices::ER_M_FILESEXIST)});
        EXPECT_EQ(read(theirs), "[PROJECT]\nName=Single\n");
        EXPECT_FALSE(fs::exists(files.file("other/Single.java")));
        EXPECT_TRUE(active()->xEditor->Modified);
    }
    forms->dialogs.saveNames.clear();
    boxes.clear();
    boxes.script({platform::IDYES});
    run("Save1");
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(read(files.file("other/Single.java")), "public class Single {}\n");
    EXPECT_NE(read(theirs).find("[Files]"), std::string::npos);
    EXPECT_FALSE(active()->xEditor->Modified);
}

TEST_F(ProjectCommandsTest, SaveAsTakesEveryListedFileAlong)
{
    newDemoProject();
    run("Save1");
    // A file of the project whose page is closed.
    forms->dialogs.newFiles.push_back(newFileEntries("Extra", "(None)"));
    run("Hinzufgen1");
    run("Save1");
    tabform->CloseEditor(page(demoDir + "/Extra.java"));

    const std::string target = files.file("moved");
    fs::create_directories(target);
    forms->dialogs.saveNames.push_back(target + "/Renamed.qnp");
    run("Speichernunter2");
    EXPECT_EQ(forms->dialogs.saveDialogsOpenedOn, (std::vector<std::string>{demoDir + "/Demo.qnp"}));
    EXPECT_EQ(Vars->Project.Name, "Renamed");
    EXPECT_EQ(Vars->Project.Location, target);
    for (const char* name : {"Demo.html", "Extra.java", "Renamed.java", "Renamed.qnp", "Demo.java"})
        EXPECT_TRUE(fs::exists(target + "/" + name)) << name;
    EXPECT_EQ(read(target + "/Extra.java"), read(demoDir + "/Extra.java"));
    // The class inside keeps its name; the old place keeps its files and project file.
    EXPECT_NE(read(target + "/Renamed.java").find("public class Demo "), std::string::npos);
    const platform::IniFile old(demoDir + "/Demo.qnp");
    EXPECT_EQ(old.readString("PROJECT", "Name", ""), "Demo");
    EXPECT_EQ(old.readString("PROJECT", "Location", ""), demoDir);
    EXPECT_EQ(old.readSection("Files"), (std::vector<std::string>{"Demo.java", "Demo.html", "Extra.java"}));
    EXPECT_EQ(pageNames(), (std::vector<std::string>{target + "/Renamed.java", target + "/Demo.html"}));
    const platform::IniFile saved(target + "/Renamed.qnp");
    EXPECT_EQ(saved.readString("PROJECT", "Name", ""), "Renamed");
    EXPECT_EQ(saved.readString("PROJECT", "Location", ""), target);
    EXPECT_EQ(saved.readSection("Files"), (std::vector<std::string>{"Demo.html", "Extra.java", "Renamed.java"}));
    EXPECT_EQ(Init::GetHistory(1, false), target + "/Renamed.qnp");
    EXPECT_EQ(overview->Edit1->text().toStdString(), "Name: Renamed");
}

// A Save as that cannot write leaves everything as it was: the pages keep their names and their
// changes, the project its place and working copy; the next Save writes the edit where it
// belongs, and closing then asks nothing.
TEST_F(ProjectCommandsTest, AFailedSaveAsLeavesPagesAndProjectAsTheyWere)
{
    newDemoProject();
    run("Save1");
    struct Case {
        const char* what;
        std::function<std::string()> target; // the project file chosen, its place made ready
    };
    const Case cases[] = {
        {"below a file", [&] { return files.write("plain.txt", "x\n") + "/Moved.qnp"; }},
        {"in a missing directory", [&] { return files.file("missing/Moved.qnp"); }},
        {"where a directory stands for a file", [&] {
             fs::create_directories(files.file("blocked/Demo.html"));
             return files.file("blocked/Moved.qnp");
         }},
    };
    const std::string main = demoDir + "/Demo.java";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TEditor* mainPage = page(main);
        ASSERT_NE(mainPage, nullptr);
        mainPage->xEditor->Lines.push_back(U"// edited");
        mainPage->xEditor->Modified = true;
        const std::vector<std::string> names = pageNames();
        const TProjectdata before = Vars->Project;
        const std::string workingCopy = read(TProjectFile::WorkingCopy());

        boxes.clear();
        forms->dialogs.saveNames.push_back(c.target());
        run("Speichernunter2");
        EXPECT_EQ(boxes.shown().size(), 1u); // the failure
        EXPECT_EQ(pageNames(), names);
        EXPECT_EQ(Vars->Project, before);
        EXPECT_TRUE(mainPage->xEditor->Modified);
        EXPECT_EQ(read(TProjectFile::WorkingCopy()), workingCopy);
        EXPECT_EQ(Init::GetHistory(1, false), demoDir + "/Demo.qnp");

        boxes.clear();
        run("Save1");
        EXPECT_TRUE(boxes.shown().empty());
        EXPECT_EQ(read(main), text(*mainPage));
        EXPECT_FALSE(mainPage->xEditor->Modified);
    }
    boxes.clear();
    run("Close1");
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_FALSE(Vars->Project.Open);
}

// A Save as whose last step fails, after the project file was written (the main source's form
// made its code under the new name, and its file cannot take it): the project is where its file
// says all the same, in the history and in the tree, and the failure is told.
TEST_F(ProjectCommandsTest, ASaveAsFailingAfterTheProjectFileRemembersTheProject)
{
    newDemoProject();
    run("Save1");
    // The form's code under the new name changes the page; a directory stands where it is saved.
    struct FormMakingCode : VisualFormLink {
        TTabform* tabform = nullptr;
        std::string folder;
        void RenameForm(const std::string&, const std::string& newForm) override
        {
            TEditor* main = tabform->GetEditorByName(folder + "/" + newForm + ".java");
            ASSERT_NE(main, nullptr);
            main->xEditor->Lines.push_back(U"// the form's code");
            main->xEditor->Modified = true;
            fs::remove(main->Filename);
            fs::create_directory(main->Filename);
        }
    } form;
    const std::string target = files.file("moved");
    fs::create_directories(target);
    form.tabform = tabform;
    form.folder = target;
    tabform->SetVisualFormLink(&form);
    page(demoDir + "/Demo.java")->HasVisualForm = true;

    boxes.clear();
    forms->dialogs.saveNames.push_back(target + "/Renamed.qnp");
    run("Speichernunter2");
    tabform->SetVisualFormLink(nullptr);
    ASSERT_EQ(boxes.shown().size(), 1u); // the failure
    EXPECT_NE(boxes.shown()[0].text.find(target + "/Renamed.java"), std::string::npos) << boxes.shown()[0].text;
    EXPECT_EQ(Vars->Project.Location, target);
    EXPECT_TRUE(fs::is_regular_file(target + "/Renamed.qnp"));
    EXPECT_EQ(Init::GetHistory(1, false), target + "/Renamed.qnp");
    EXPECT_EQ(overview->Edit1->text().toStdString(), "Name: Renamed");
}

// Save as over another project's files lists them in one question first. No writes nothing; Yes
// writes over them, open or closed, each with its backup as the backup option says. The
// project's own files need no question.
TEST_F(ProjectCommandsTest, SaveAsOverAnotherProjectAsksOnceAndKeepsBackups)
{
    newDemoProject();
    forms->dialogs.newFiles.push_back(newFileEntries("Extra", "(None)"));
    run("Hinzufgen1");
    run("Save1");
    run("Close1");
    const std::vector<std::string> otherFiles = {"Demo.java", "Demo.html", "Extra.java", "Other.java", "Other.qnp"};

    struct Case {
        int answer;
        bool backups;
    };
    const Case cases[] = {{platform::IDNO, true}, {platform::IDYES, true}, {platform::IDYES, false}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.answer == platform::IDYES ? "Yes" : "No") + (c.backups ? ", backups" : ""));
        TGeneralOption options = mainForm->Options;
        options.Createbakfiles = c.backups;
        forms->dialogs.openNames.push_back(demoDir + "/Demo.qnp");
        run("Open1");
        ASSERT_TRUE(Vars->Project.Open);
        mainForm->WasActivated = true;
        mainForm->ApplyOptions(options);
        tabform->CloseEditor(page(demoDir + "/Extra.java"));
        page(demoDir + "/Demo.java")->xEditor->Lines.push_back(U"// edited");
        page(demoDir + "/Demo.java")->xEditor->Modified = true;
        const std::string otherName = "other" + std::to_string(++n);
        const std::string other = files.file(otherName);
        std::string listing;
        for (const std::string& name : otherFiles) {
            files.write(otherName + "/" + name, "other " + name + "\n");
            listing += other + "/" + name + "\n";
        }
        const std::vector<std::string> names = pageNames();

        boxes.clear();
        boxes.script({c.answer});
        forms->dialogs.saveNames.push_back(other + "/Other.qnp");
        run("Speichernunter2");
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, listing + message(notices::ER_M_FILESEXIST));
        EXPECT_EQ(boxes.shown()[0].caption, notices::titleText(notices::ER_T_WARNING));
        EXPECT_EQ(boxes.shown()[0].style, platform::MB_YESNO);
        for (const std::string& name : otherFiles) {
            SCOPED_TRACE(name);
            const std::string file = other + "/" + name;
            EXPECT_EQ(read(file) == "other " + name + "\n", c.answer == platform::IDNO);
            EXPECT_EQ(read(file + ".BAK"), c.answer == platform::IDYES && c.backups ? "other " + name + "\n" : "<missing>");
        }
        if (c.answer == platform::IDNO) {
            EXPECT_EQ(pageNames(), names);
            EXPECT_EQ(Vars->Project.Location, demoDir);
            EXPECT_TRUE(page(demoDir + "/Demo.java")->xEditor->Modified);
            boxes.script({platform::IDNO});
            run("Close1");
            continue;
        }
        EXPECT_EQ(Vars->Project.Location, other);
        EXPECT_EQ(read(other + "/Extra.java"), read(demoDir + "/Extra.java"));
        EXPECT_EQ(read(other + "/Other.java"), text(*page(other + "/Other.java")));
        // Saved as the same once more: only its own files, no question.
        boxes.clear();
        forms->dialogs.saveNames.push_back(other + "/Other.qnp");
        run("Speichernunter2");
        EXPECT_TRUE(boxes.shown().empty());
        EXPECT_EQ(read(other + "/Extra.java.BAK"), c.backups ? "other Extra.java\n" : "<missing>");
        run("Close1");
    }
}

// Save as replaces the names in the target directory that its question listed: a link there is
// replaced by the project's file and never written through, so files outside stay as they were.
TEST_F(ProjectCommandsTest, SaveAsReplacesLinksInTheTargetDirectory)
{
    newDemoProject();
    forms->dialogs.newFiles.push_back(newFileEntries("Extra", "(None)"));
    run("Hinzufgen1");
    run("Save1");
    tabform->CloseEditor(page(demoDir + "/Extra.java"));
    const std::string target = files.file("tgt");
    std::string listing;
    for (const char* name : {"Demo.html", "Extra.java", "Other.java", "Other.qnp"}) {
        const std::string outside = files.write(std::string("outside/") + name, "outside the target\n");
        fs::create_directories(target);
        fs::create_symlink(outside, target + "/" + name);
        listing += target + "/" + name + "\n";
    }
    boxes.clear();
    boxes.script({platform::IDYES});
    forms->dialogs.saveNames.push_back(target + "/Other.qnp");
    run("Speichernunter2");
    ASSERT_EQ(boxTexts(), std::vector<std::string>{listing + message(notices::ER_M_FILESEXIST)});
    EXPECT_EQ(Vars->Project.Location, target);
    for (const char* name : {"Demo.html", "Extra.java", "Other.java", "Other.qnp"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(read(files.file(std::string("outside/") + name)), "outside the target\n");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target + "/" + name)));
        EXPECT_FALSE(fs::exists(fs::symlink_status(target + "/" + name + ".BAK")));
    }
    EXPECT_EQ(read(target + "/Other.java"), text(*page(target + "/Other.java")));
    EXPECT_EQ(read(target + "/Extra.java"), read(demoDir + "/Extra.java"));
}

// No project save writes into the program's WIZARD or DATA directories, however the place is
// spelt: the user is told and the project stays where it was; an auto-save there says nothing.
TEST_F(ProjectCommandsTest, ProjectSavesNeverWriteIntoTheProgramsOwnDirectories)
{
    newDemoProject();
    run("Save1");
    testing_support::ScratchDir tree;
    fs::create_directories(tree.file("DATA"));
    fs::create_directories(tree.file("WIZARD"));
    fs::create_directory_symlink(tree.file("DATA"), files.file("data-link"));
    testing_support::ScopedVariables variables({{"MERIDOLE_PROGRAM_DIR", tree.path()}});
    const std::string places[] = {tree.file("DATA/Evil1.qnp"), tree.file("WIZARD/../WIZARD/Evil2.qnp"),
                                  files.file("data-link/Evil3.qnp"), tree.file("DATA/../DATA/./Evil4.qnp")};
    // A file of the program's own under a name the save would write is no reason to ask first.
    const std::string kept = tree.write("DATA/Demo.java", "the program's own\n");
    const TProjectdata before = Vars->Project;
    for (const std::string& place : places) {
        SCOPED_TRACE(place);
        boxes.clear();
        forms->dialogs.saveNames.push_back(place);
        run("Speichernunter2");
        EXPECT_EQ(boxTexts(), std::vector<std::string>{message(notices::ER_M_PROGRAMDATADIR)});
        ASSERT_EQ(Vars->Project, before);
    }
    EXPECT_EQ(read(kept), "the program's own\n");
    fs::remove(kept);
    EXPECT_TRUE(fs::is_empty(tree.file("DATA")));
    EXPECT_TRUE(fs::is_empty(tree.file("WIZARD")));

    // A project that lies there already (copied in by hand) is not saved there either.
    Vars->Project.Location = tree.file("DATA");
    ASSERT_NE(page(demoDir + "/Demo.java"), nullptr);
    page(demoDir + "/Demo.java")->xEditor->Modified = true;
    boxes.clear();
    run("Save1");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{message(notices::ER_M_PROGRAMDATADIR)});
    boxes.clear();
    autoSaveTick();
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(fs::is_empty(tree.file("DATA")));
    Vars->Project = before;
}

// User A makes a project in a directory that another user, M, lets everyone write; before A
// saves, M plants links to A's own files under the project's names, and swaps one again while
// the question about it is on screen. Project | Save (Yes to every question) and the project's
// auto-save replace the links by A's own files; A's files never change.
TEST_F(ProjectCommandsTest, LinksPlantedUnderANewProjectsNamesAreReplacedNeverWrittenThrough)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as other users needs root";
    const std::string bashrc = files.write("home/.bashrc", "alias ll='ls -l'\n");
    const std::string profile = files.write("home/.profile", "PATH=$HOME/bin:$PATH\n");
    users.GiveHomeAndSettingsToA();
    for (const bool autoSave : {false, true}) {
        SCOPED_TRACE(autoSave ? "auto-save" : "Project | Save");
        const std::string place = users.SharedFolderOfM(autoSave ? "shared-auto" : "shared");
        {
            testing_support::ActingAsUser asA(A);
            forms->dialogs.newProjects.push_back(newProjectEntries("Demo", place, &TNewProject::RadioButton1));
            run("New1");
            ASSERT_TRUE(Vars->Project.Open);
        }
        TwoUsers::PlantLinkOfM(place + "/Demo.java", profile);
        TwoUsers::PlantLinkOfM(place + "/Demo.html", bashrc);
        TwoUsers::PlantLinkOfM(place + "/.swap", bashrc);
        {
            testing_support::ActingAsUser asA(A);
            boxes.clear();
            if (autoSave) {
                autoSaveTick();
            } else {
                boxes.whileShown = [&] { ::rename((place + "/.swap").c_str(), (place + "/Demo.java").c_str()); };
                boxes.script({platform::IDYES, platform::IDYES, platform::IDYES, platform::IDYES});
                run("Save1");
            }
        }
        EXPECT_EQ(read(bashrc), "alias ll='ls -l'\n");
        EXPECT_EQ(read(profile), "PATH=$HOME/bin:$PATH\n");
        for (const char* name : {"/Demo.java", "/Demo.html"}) {
            SCOPED_TRACE(name);
            const platform::NameLook look = platform::lookAtName(place + name);
            EXPECT_EQ(look.kind, platform::NameLook::Kind::Regular);
            EXPECT_EQ(look.owner, A);
            ASSERT_NE(page(place + name), nullptr);
            EXPECT_EQ(read(place + name), text(*page(place + name)));
            EXPECT_FALSE(fs::exists(fs::symlink_status(place + name + ".BAK")));
        }
        if (autoSave) {
            EXPECT_TRUE(boxes.shown().empty());
        } else {
            // Each question names the file and where its link leads; Yes replaces the name, whatever
            // stands there by then.
            ASSERT_EQ(boxes.shown().size(), 2u);
            EXPECT_NE(boxes.shown()[0].text.find(place + "/Demo.java: "), std::string::npos);
            EXPECT_NE(boxes.shown()[0].text.find("link to " + profile), std::string::npos);
            EXPECT_NE(boxes.shown()[1].text.find(place + "/Demo.html: "), std::string::npos);
            EXPECT_NE(boxes.shown()[1].text.find("link to " + bashrc), std::string::npos);
        }
    }
}

// A project saved in place writes only into the folder it lies in: when its directory's name
// has come to lead to another folder, Project | Save says so and writes nothing there, and an
// auto-save waits silently.
TEST_F(ProjectCommandsTest, ASaveInPlaceNeverWritesIntoAnotherFolderUnderTheProjectsName)
{
    newDemoProject();
    run("Save1");
    fs::rename(demoDir, demoDir + ".old");
    fs::create_directories(demoDir);
    page(demoDir + "/Demo.java")->xEditor->Modified = true;
    boxes.clear();
    run("Save1");
    ASSERT_EQ(boxTexts().size(), 1u);
    EXPECT_EQ(boxTexts()[0], "cannot write " + demoDir + ": its folder is no longer the one the file was opened from");
    boxes.clear();
    autoSaveTick();
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(fs::is_empty(demoDir));
    EXPECT_TRUE(page(demoDir + "/Demo.java")->xEditor->Modified);
}

// A closed file that Save as copies along is never more readable than it is: the copy takes the
// user's default mode (of an executable, for a script), masked by the file's own.
TEST_F(ProjectCommandsTest, SaveAsCopiesAClosedFileNoMoreReadableThanItIs)
{
    newDemoProject();
    forms->dialogs.newFiles.push_back(newFileEntries("Extra", "(None)"));
    run("Hinzufgen1");
    run("Save1");
    tabform->CloseEditor(page(demoDir + "/Extra.java"));
    const mode_t oldMask = ::umask(022);
    struct Case {
        mode_t source;
        unsigned copy;
    };
    const Case cases[] = {{0600, 0600}, {0640, 0640}, {0644, 0644}, {0666, 0644}, {0755, 0755}, {0400, 0400}};
    for (const Case c : cases) {
        SCOPED_TRACE(c.source);
        ASSERT_EQ(::chmod((Vars->Project.Location + "/Extra.java").c_str(), c.source), 0);
        const std::string target = files.file("copy" + std::to_string(c.source));
        fs::create_directories(target);
        boxes.clear();
        forms->dialogs.saveNames.push_back(target + "/Demo.qnp");
        run("Speichernunter2");
        ASSERT_TRUE(boxes.shown().empty());
        ASSERT_EQ(Vars->Project.Location, target);
        EXPECT_EQ(platform::lookAtName(target + "/Extra.java").mode, c.copy);
    }
    ::umask(oldMask);
}

// User A's project lies in a folder another user, M, may write. M replaces A's closed Helper.java
// by a link to A's private key (0600, in A's 0700 folder); A saves the project as into another
// shared folder. Whatever the save makes of the link, M can read nothing of the key there.
TEST_F(ProjectCommandsTest, SaveAsNeverCopiesWhatAnotherUsersLinkLeadsToReadableByOthers)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as other users needs root";
    const std::string key = files.write("home/.ssh/id_rsa", "PRIVATE KEY\n");
    users.GiveHomeAndSettingsToA();
    ASSERT_EQ(::chmod(key.c_str(), 0600), 0);
    ASSERT_EQ(::chmod(files.file("home/.ssh").c_str(), 0700), 0);
    ASSERT_EQ(::chmod(files.file("home").c_str(), 0700), 0);
    const std::string shared = users.SharedFolderOfM("shared");
    const std::string team = users.SharedFolderOfM("team");
    demoOfAWithAClosedHelper(shared);
    ASSERT_EQ(::unlink((shared + "/Helper.java").c_str()), 0);
    TwoUsers::PlantLinkOfM(shared + "/Helper.java", key);
    {
        testing_support::ActingAsUser asA(A);
        boxes.clear();
        forms->dialogs.saveNames.push_back(team + "/Demo.qnp");
        run("Speichernunter2");
    }
    const platform::NameLook copy = platform::lookAtName(team + "/Helper.java");
    if (copy.kind != platform::NameLook::Kind::Missing) {
        EXPECT_EQ(copy.kind, platform::NameLook::Kind::Regular);
        EXPECT_EQ(copy.owner, A);
        EXPECT_EQ(copy.mode & 077, 0u);
    }
    {
        testing_support::ActingAsUser asM(M);
        EXPECT_FALSE(platform::readFileBytes(team + "/Helper.java").has_value());
    }
    EXPECT_EQ(read(key), "PRIVATE KEY\n");
}

// M makes A's closed Helper.java a link to A's plan (0644, but in A's 0700 folder, so M cannot
// read it); A saves the project as into a folder of M's (umask 022). The copy does not follow M's
// link unasked: the question names M and where the link leads, and Enter answers No. No copies
// nothing for the file and says so once the save is done; Yes copies it.
TEST_F(ProjectCommandsTest, SaveAsFollowsAnotherUsersLinkOnlyAfterAQuestion)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as other users needs root";
    const std::string plan = files.write("home/private/plan.txt", "the plan\n");
    users.GiveHomeAndSettingsToA();
    ASSERT_EQ(::chmod(files.file("home/private").c_str(), 0700), 0);
    ASSERT_EQ(::chmod(plan.c_str(), 0644), 0);
    const std::string shared = users.SharedFolderOfM("shared");
    demoOfAWithAClosedHelper(shared);
    const mode_t oldMask = ::umask(022);
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "Enter");
        const std::string helper = Vars->Project.Location + "/Helper.java";
        ASSERT_EQ(::unlink(helper.c_str()), 0);
        TwoUsers::PlantLinkOfM(helper, plan);
        const std::string target = users.SharedFolderOfM(yes ? "copy-yes" : "copy-enter");
        {
            testing_support::ActingAsUser asA(A);
            boxes.clear();
            if (yes)
                boxes.script({platform::IDYES});
            forms->dialogs.saveNames.push_back(target + "/Demo.qnp");
            run("Speichernunter2");
        }
        ASSERT_EQ(boxes.shown().size(), yes ? 1u : 2u);
        const std::string& asked = boxes.shown()[0].text;
        EXPECT_EQ(asked.find(helper + ": "), 0u) << asked;
        EXPECT_NE(asked.find(notices::userName(M)), std::string::npos) << asked;
        EXPECT_NE(asked.find(plan), std::string::npos) << asked;
        EXPECT_TRUE(boxes.shown()[0].style & platform::MB_DEFBUTTON2);
        EXPECT_EQ(Vars->Project.Location, target);
        if (yes) {
            EXPECT_EQ(read(target + "/Helper.java"), "the plan\n");
        } else {
            EXPECT_FALSE(fs::exists(fs::symlink_status(target + "/Helper.java")));
            EXPECT_EQ(boxes.shown()[1].text, helper + ": " + message(notices::ER_M_NOTCOPIED));
        }
        EXPECT_EQ(read(plan), "the plan\n");
    }
    ::umask(oldMask);
}

// The "Files exist" question agrees to the files it lists as they stood when it was put. A file
// put under a listed name while the box is up is another file: the save asks about it on its own,
// and No leaves it as it is. Both roads: a closed file copied, and an open page's file.
TEST_F(ProjectCommandsTest, AFileSwappedInWhileFilesExistIsShownIsAskedAboutAgain)
{
    newDemoProject();
    forms->dialogs.newFiles.push_back(newFileEntries("Extra", "(None)"));
    run("Hinzufgen1");
    run("Save1");
    tabform->CloseEditor(page(demoDir + "/Extra.java"));
    for (const std::string name : {"Extra.java", "Demo.html"}) {
        SCOPED_TRACE(name);
        const std::string other = files.file("other-" + name);
        const std::string listed = files.write("other-" + name + "/" + name, "listed\n");
        boxes.clear();
        boxes.whileShown = [&] {
            const std::string swap = files.write("other-" + name + "/.swap", "swapped in\n");
            fs::rename(swap, listed);
        };
        boxes.script({platform::IDYES, platform::IDNO});
        forms->dialogs.saveNames.push_back(other + "/Demo.qnp");
        run("Speichernunter2");
        ASSERT_EQ(boxes.shown().size(), 2u);
        EXPECT_EQ(boxes.shown()[0].text, listed + "\n" + message(notices::ER_M_FILESEXIST));
        EXPECT_EQ(boxes.shown()[1].text.find(listed + ": "), 0u);
        EXPECT_NE(boxes.shown()[1].text.find(message(notices::ER_M_FILEEXISTS)), std::string::npos);
        EXPECT_EQ(read(listed), "swapped in\n");
        EXPECT_EQ(Vars->Project.Location, demoDir);
    }
}

// Project | New asks once about a file of the user's under a name of the new project; the
// project's save writes over that file without asking again, but a file put there while the
// question was up is asked about on its own.
TEST_F(ProjectCommandsTest, NewProjectAgreesToTheFileItAskedAbout)
{
    for (const bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "swapped while asked" : "as asked");
        const std::string place = files.file(swapped ? "swapped" : "asked");
        const std::string html = files.write((swapped ? "swapped" : "asked") + std::string("/Demo.html"), "mine\n");
        boxes.clear();
        if (swapped)
            boxes.whileShown = [&] {
                const std::string swap = files.write(place.substr(files.path().size() + 1) + "/.swap", "swapped in\n");
                fs::rename(swap, html);
            };
        boxes.script({platform::IDYES});
        forms->dialogs.newProjects.push_back(newProjectEntries("Demo", place, &TNewProject::RadioButton1));
        run("New1");
        ASSERT_TRUE(Vars->Project.Open);
        ASSERT_EQ(boxTexts(), std::vector<std::string>{html + ": " + message(notices::ER_M_FILEEXISTS)});
        boxes.clear();
        boxes.script({platform::IDNO});
        run("Save1");
        if (swapped) {
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].text.find(html + ": "), 0u);
            EXPECT_EQ(read(html), "swapped in\n");
        } else {
            EXPECT_TRUE(boxes.shown().empty());
            EXPECT_EQ(read(html), text(*page(html)));
        }
        boxes.clear();
        boxes.script({platform::IDNO});
        run("Close1");
    }
}

// Project | New into a folder whose path leads through a link by the time the user confirms the
// dialog (someone exchanged "team" with a link to "private"): the question names the file where
// Yes writes, in "private".
TEST_F(ProjectCommandsTest, NewProjectsQuestionNamesThePlaceItsYesWritesIn)
{
    const std::string privateHtml = files.write("private/Demo.html", "private page\n");
    const std::string team = files.file("team");
    fs::create_directories(team);
    forms->dialogs.newProjects.push_back([&](TNewProject& dialog) {
        fs::remove(team);
        fs::create_directory_symlink(files.file("private"), team);
        newProjectEntries("Demo", team, &TNewProject::RadioButton1)(dialog);
    });
    boxes.script({platform::IDNO});
    run("New1");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{privateHtml + ": " + message(notices::ER_M_FILEEXISTS)});
    EXPECT_FALSE(Vars->Project.Open);
    EXPECT_EQ(read(privateHtml), "private page\n");
}

// A makes a project in "team", A's folder in "share", which A shares with M. M moves "team" away
// and puts a link to A's private folder in its place: after Project | New, or while its dialog is
// open. Nothing is made in A's private folder unasked, by Ctrl+S, by the project's auto-save or
// by Project | New itself: the question names the file where the folder lies and the path chosen,
// and Enter answers No; a file standing there is asked about with No as Enter's answer too. Yes
// makes the project where the folder lies. A's files stay byte-equal.
TEST_F(ProjectCommandsTest, AFolderSwappedForALinkToAsPrivateFolderGetsNoFileUnasked)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as other users needs root";
    enum class When { AfterNew, WhileTheDialogIsOpen };
    const struct {
        const char* what;
        When when;
        const char* stands;       // a file of A's in the private folder, or none
        std::vector<int> answers; // none: Enter
    } cases[] = {
        {"after New, Ctrl+S, Enter", When::AfterNew, nullptr, {}},
        {"after New, Ctrl+S over A's file, Enter", When::AfterNew, "Demo.java", {}},
        {"dialog open, Enter", When::WhileTheDialogIsOpen, nullptr, {}},
        {"dialog open, over A's file, Yes then Enter", When::WhileTheDialogIsOpen, "Demo.html", {platform::IDYES}},
        {"dialog open, Yes", When::WhileTheDialogIsOpen, nullptr, {platform::IDYES}},
    };
    const std::string privateFolder = files.file("home/private");
    fs::create_directories(privateFolder);
    files.write("home/private/Notes.txt", "A's notes\n");
    users.GiveHomeAndSettingsToA();
    ASSERT_EQ(::chmod(privateFolder.c_str(), 0700), 0);
    const auto privateState = [&] {
        std::map<std::string, std::string> state;
        for (const auto& entry : fs::recursive_directory_iterator(privateFolder))
            state[entry.path().string()] = read(entry.path().string());
        return state;
    };
    int number = 0;
    for (const auto& example : cases) {
        SCOPED_TRACE(example.what);
        const std::string share = users.SharedFolderOfM("share" + std::to_string(++number));
        const std::string team = share + "/team";
        const std::string moved = share + "/team.old";
        const auto swap = [&] {
            testing_support::ActingAsUser asM(M);
            ASSERT_EQ(::rename(team.c_str(), moved.c_str()), 0);
            ASSERT_EQ(::symlink(privateFolder.c_str(), team.c_str()), 0);
        };
        if (example.stands) {
            testing_support::ActingAsUser asA(A);
            platform::writeFileAtomically(platform::joinPath(privateFolder, example.stands), "A's own file\n");
        }
        const std::map<std::string, std::string> before = privateState();
        {
            testing_support::ActingAsUser asA(A);
            fs::create_directory(team);
            boxes.clear();
            if (example.when == When::WhileTheDialogIsOpen) {
                for (const int answer : example.answers)
                    boxes.answer(answer);
                forms->dialogs.newProjects.push_back([&](TNewProject& dialog) {
                    swap();
                    newProjectEntries("Demo", team, &TNewProject::RadioButton1)(dialog);
                });
            } else {
                forms->dialogs.newProjects.push_back(newProjectEntries("Demo", team, &TNewProject::RadioButton1));
            }
            run("New1");
        }
        if (example.when == When::AfterNew) {
            ASSERT_TRUE(Vars->Project.Open);
            EXPECT_TRUE(boxes.shown().empty());
            swap();
            testing_support::ActingAsUser asA(A);
            boxes.clear();
            for (const int answer : example.answers)
                boxes.answer(answer);
            tabform->ChooseEditor(page(team + "/Demo.java"));
            run("Speichern1");
        }
        const std::string where = (example.when == When::AfterNew ? moved : privateFolder) + "/Demo.java";
        const bool existsAsked = example.stands && example.when == When::WhileTheDialogIsOpen;
        EXPECT_EQ(boxes.shown().size(), existsAsked ? 2u : 1u);
        if (!boxes.shown().empty()) {
            EXPECT_EQ(boxes.shown()[0].text.find(where + ": " + message(notices::ER_M_FOLDERELSEWHERE, {team})), 0u)
                << boxes.shown()[0].text;
            EXPECT_EQ(platform::defaultButtonOf(boxes.shown()[0].style), platform::IDNO);
        }
        if (existsAsked && boxes.shown().size() == 2) {
            EXPECT_EQ(boxes.shown()[1].text, privateFolder + "/" + example.stands + ": " + message(notices::ER_M_FILEEXISTS));
            EXPECT_EQ(platform::defaultButtonOf(boxes.shown()[1].style), platform::IDNO);
        }
        const bool made = !example.answers.empty() && !example.stands;
        EXPECT_EQ(Vars->Project.Open, example.when == When::AfterNew || made);
        if (made) {
            // The project lies where its folder does, and its save writes there as agreed.
            EXPECT_EQ(Vars->Project.Location, privateFolder);
            EXPECT_EQ(pageNames(), (std::vector<std::string>{privateFolder + "/Demo.java", privateFolder + "/Demo.html"}));
        } else {
            {
                // The project's auto-save comes later with nobody to ask.
                testing_support::ActingAsUser asA(A);
                boxes.clear();
                autoSaveTick();
                EXPECT_TRUE(boxes.shown().empty());
            }
            EXPECT_EQ(privateState(), before);
            EXPECT_TRUE(fs::is_empty(moved));
        }
        {
            testing_support::ActingAsUser asA(A);
            boxes.clear();
            boxes.script({platform::IDNO, platform::IDNO, platform::IDNO});
            run("Close1");
        }
        if (example.stands)
            fs::remove(platform::joinPath(privateFolder, example.stands));
    }
}

// A saves the project as "share/team/Demo.qnp", where M has put a link to A's private folder in
// the place of "team": the question names the project file where it would lie and the path
// chosen, and Enter answers No; nothing is made there and the project stays where it was. Yes
// puts the project where the folder lies.
TEST_F(ProjectCommandsTest, SaveAsIntoAFolderOfAnotherUsersLinkAsksFirst)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as other users needs root";
    const std::string privateFolder = files.file("home/private");
    fs::create_directories(privateFolder);
    files.write("home/private/Notes.txt", "A's notes\n");
    files.write("home/private/Demo.html", "A's page\n");
    const std::string project = files.file("home/demo");
    users.GiveHomeAndSettingsToA();
    ASSERT_EQ(::chmod(privateFolder.c_str(), 0700), 0);
    const std::string team = users.SharedFolderOfM("share") + "/team";
    TwoUsers::PlantLinkOfM(team, privateFolder);
    testing_support::ActingAsUser asA(A);
    fs::create_directories(project);
    forms->dialogs.newProjects.push_back(newProjectEntries("Demo", project, &TNewProject::RadioButton1));
    run("New1");
    ASSERT_TRUE(Vars->Project.Open);
    run("Save1");
    const struct {
        const char* what;
        std::vector<int> answers; // none left: Enter
        bool written;
    } cases[] = {
        {"Enter", {}, false},
        // Yes agrees to the folder, not to A's page standing in it.
        {"Yes, then Enter over A's page", {platform::IDYES}, false},
        {"Yes, Yes", {platform::IDYES, platform::IDYES}, true},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.what);
        boxes.clear();
        for (const int answer : example.answers)
            boxes.answer(answer);
        forms->dialogs.saveNames.push_back(team + "/Demo.qnp");
        run("Speichernunter2");
        ASSERT_EQ(boxes.shown().size(), example.answers.empty() ? 1u : 2u);
        EXPECT_EQ(boxes.shown()[0].text,
                  privateFolder + "/Demo.qnp: " + message(notices::ER_M_FOLDERELSEWHERE, {team}));
        for (const auto& box : boxes.shown())
            EXPECT_EQ(platform::defaultButtonOf(box.style), platform::IDNO) << box.text;
        EXPECT_EQ(Vars->Project.Location, example.written ? privateFolder : project);
        EXPECT_EQ(fs::exists(privateFolder + "/Demo.qnp"), example.written);
        EXPECT_EQ(fs::exists(privateFolder + "/Demo.java"), example.written);
        if (!example.written)
            EXPECT_EQ(read(privateFolder + "/Demo.html"), "A's page\n");
    }
    EXPECT_EQ(read(privateFolder + "/Notes.txt"), "A's notes\n");
}

// Project | Save as into "team", a link to "private" by the time the user confirms the dialog:
// the files the save would write over are listed where they lie, in "private".
TEST_F(ProjectCommandsTest, SaveAsListsTheFilesWhereItsYesWrites)
{
    newDemoProject();
    run("Save1");
    const std::string privateHtml = files.write("private/Demo.html", "private page\n");
    fs::create_directory_symlink(files.file("private"), files.file("team"));
    boxes.clear();
    boxes.script({platform::IDNO});
    forms->dialogs.saveNames.push_back(files.file("team/Demo.qnp"));
    run("Speichernunter2");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{privateHtml + "\n" + message(notices::ER_M_FILESEXIST)});
    EXPECT_EQ(read(privateHtml), "private page\n");
    EXPECT_EQ(Vars->Project.Location, demoDir);
}

// A project copied by hand into the program's DATA directory (as an example is) and opened
// there is never written by the auto-save: its folder is the one the project lies in, so only
// the judgement of that folder keeps the save out.
TEST_F(ProjectCommandsTest, AProjectOpenedFromTheProgramsDataIsNeverAutoSavedThere)
{
    newDemoProject();
    run("Save1");
    run("Close1");
    testing_support::ScratchDir tree;
    fs::create_directories(tree.file("WIZARD"));
    fs::create_directories(tree.file("DATA"));
    fs::copy(demoDir, tree.file("DATA/Demo"), fs::copy_options::recursive);
    const auto listing = [&] {
        std::map<std::string, std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(tree.file("DATA")))
            found[entry.path().string()] = read(entry.path().string());
        return found;
    };
    const std::map<std::string, std::string> before = listing();
    testing_support::ScopedVariables variables({{"MERIDOLE_PROGRAM_DIR", tree.path()}});
    forms->dialogs.openNames.push_back(tree.file("DATA/Demo/Demo.qnp"));
    run("Open1");
    ASSERT_TRUE(Vars->Project.Open);
    ASSERT_EQ(Vars->Project.Location, tree.file("DATA/Demo"));
    TEditor* mainPage = page(tree.file("DATA/Demo/Demo.java"));
    ASSERT_NE(mainPage, nullptr);
    mainPage->xEditor->Lines.push_back(U"// edited");
    mainPage->xEditor->Modified = true;
    boxes.clear();
    autoSaveTick();
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(listing(), before);
    EXPECT_TRUE(mainPage->xEditor->Modified);
    boxes.script({platform::IDNO});
    run("Close1");
}

TEST_F(ProjectCommandsTest, AddNewAndExistingFilesAndRemoveThem)
{
    // Nothing without a project, not even the dialog.
    forms->dialogs.newFiles.push_back([](TGetNewProFileName&) { FAIL() << "dialog shown"; });
    run("Hinzufgen1");
    forms->dialogs.newFiles.clear();
    newDemoProject();
    TEditor* mainPage = page(demoDir + "/Demo.java");
    const std::string mainText = text(*mainPage);

    forms->dialogs.newFiles.push_back(newFileEntries("Tools", "Panel"));
    run("Hinzufgen1");
    TEditor* tools = active();
    EXPECT_EQ(tools->Filename, demoDir + "/Tools.java");
    EXPECT_EQ(text(*tools), "public class Tools extends java.awt.Panel\n{\n}\n");
    EXPECT_TRUE(tools->Projectfile);
    EXPECT_TRUE(tools->Named);
    EXPECT_TRUE(tools->xEditor->Modified);
    EXPECT_EQ(tools->FileKind, TEditor::JavaSource);
    EXPECT_FALSE(tools->HasVisualForm);
    // A class of the unnamed package cannot be imported: the main source stays as it was.
    EXPECT_EQ(text(*mainPage), mainText);
    EXPECT_EQ(listedFiles(), (std::vector<std::string>{"Demo.java", "Demo.html", "Tools.java"}));

    // Frames are visual forms; an insertion file of a dialog is not.
    forms->dialogs.newFiles.push_back(newFileEntries("MainFrame", "Frame"));
    run("Hinzufgen1");
    EXPECT_TRUE(TProjectFile::IsVisualForm("MainFrame.java"));
    EXPECT_TRUE(active()->HasVisualForm);
    forms->dialogs.newFiles.push_back(newFileEntries("Parts", "Dialog", true));
    run("Hinzufgen1");
    EXPECT_EQ(active()->FileKind, TEditor::InsertionFile);
    EXPECT_EQ(active()->Filename, demoDir + "/Parts.ins");
    EXPECT_FALSE(TProjectFile::IsVisualForm("Parts.ins"));
    EXPECT_EQ(overview->TreeView1->topLevelItem(0)->childCount(), 5);

    // A file of that name on disk is asked about; No changes nothing.
    files.write("demo/Notes.java", "mine\n");
    forms->dialogs.newFiles.push_back(newFileEntries("Notes", "(None)"));
    boxes.script({platform::IDNO});
    const int pages = tabform->EditorCount();
    run("Hinzufgen1");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{demoDir + "/Notes.java: " + message(notices::ER_M_FILEEXISTS)});
    EXPECT_EQ(tabform->EditorCount(), pages);
    EXPECT_FALSE(TProjectFile::ContainsFile("Notes.java"));

    // An existing file joins under its name in the project directory; the chosen file stays.
    const std::string helper = files.write("lib/Helper.java", "public class Helper {}\n");
    forms->fileDialogs.openNames.push_back(helper);
    run("Filehinzufgen1");
    EXPECT_EQ(active()->Filename, demoDir + "/Helper.java");
    EXPECT_TRUE(active()->Projectfile);
    EXPECT_TRUE(active()->xEditor->Modified);
    EXPECT_TRUE(TProjectFile::ContainsFile("Helper.java"));
    EXPECT_FALSE(TProjectFile::IsVisualForm("Helper.java"));

    // A second file of that name stays a page outside the project.
    boxes.clear();
    const std::string second = files.write("lib2/HELPER.java", "other\n");
    forms->fileDialogs.openNames.push_back(second);
    run("Filehinzufgen1");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{message(notices::ER_M_PROJECTEXISTS)});
    EXPECT_EQ(active()->Filename, second);
    EXPECT_FALSE(active()->Projectfile);
    // ... and so does a file whose name the project file could not hold.
    boxes.clear();
    const std::string odd = files.write("lib/a..b.java", "x\n");
    forms->fileDialogs.openNames.push_back(odd);
    const std::string before = read(TProjectFile::WorkingCopy());
    run("Filehinzufgen1");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{odd + ": " + message(notices::ER_M_CANTOPENFILE)});
    EXPECT_FALSE(active()->Projectfile);
    EXPECT_EQ(read(TProjectFile::WorkingCopy()), before);

    // Removing: the main source stays; another file leaves the project, its file stays on disk.
    run("Save1");
    boxes.clear();
    tabform->ChooseEditorByName(demoDir + "/Demo.java");
    run("Entfernen1");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{message(notices::ER_M_MPROFNOTREMOVABLE)});
    EXPECT_TRUE(TProjectFile::ContainsFile("Demo.java"));
    tabform->ChooseEditorByName(demoDir + "/Tools.java");
    run("Entfernen1");
    EXPECT_FALSE(TProjectFile::ContainsFile("Tools.java"));
    EXPECT_EQ(page(demoDir + "/Tools.java"), nullptr);
    EXPECT_TRUE(fs::exists(demoDir + "/Tools.java"));
    // A page outside the project is not closed by it.
    tabform->ChooseEditorByName(second);
    run("Entfernen1");
    EXPECT_NE(page(second), nullptr);
}

TEST_F(ProjectCommandsTest, CommandsWaitUntilTheProjectHasOpened)
{
    newDemoProject();
    run("Save1");
    run("Close1");
    // An older project: while the conversion question is open, the project is still opening.
    platform::IniFile(demoDir + "/Demo.qnp").writeInteger("PROJECT", "Version", 500);
    bool closed = true;
    boxes.whileShown = [&] {
        run("Save1");
        run("New1");
        closed = mainForm->close();
    };
    // The three refusals come while the question is up, before its answer No.
    boxes.script({platform::IDOK, platform::IDOK, platform::IDOK, platform::IDNO});
    run("History1");
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{message(notices::ER_M_NOTFULLYOPENED),
                                                     message(notices::ER_M_NOTFULLYOPENED),
                                                     message(notices::ER_M_NOTFULLYOPENED),
                                                     message(notices::ER_M_CONVERTPROJECT)}));
    EXPECT_FALSE(closed);
    EXPECT_EQ(forms->dialogs.newProjectsShown, 1);
    EXPECT_TRUE(Vars->Project.Open);
    EXPECT_TRUE(Vars->Project.FullyOpened);
    EXPECT_EQ(Vars->Project.Version, 500);

    // Closing the main window asks about the changes first; Cancel keeps it.
    page(demoDir + "/Demo.java")->xEditor->Modified = true;
    boxes.clear();
    boxes.script({platform::IDCANCEL});
    EXPECT_FALSE(mainForm->close());
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Demo: " + message(notices::ER_M_SAVEPROJECTCHANGES)});
    EXPECT_TRUE(Vars->Project.Open);
}

TEST_F(ProjectCommandsTest, OutsideMessagesMakeAndOpenProjects)
{
    forms->dialogs.newProjects.push_back(newProjectEntries("Demo", files.path(), &TNewProject::RadioButton2));
    mainForm->dispatchMessage(WMU_NEWPROJECT, 0, 0);
    ASSERT_TRUE(Vars->Project.Open);
    EXPECT_EQ(Vars->Project.ProjectType, 0);
    run("Save1");
    run("Close1");

    // While the open dialog is up, the project is being opened: a second command must wait.
    forms->dialogs.openNames.push_back(files.file("Demo.qnp"));
    mainForm->dispatchMessage(WMU_OPENPROJECT, 0, 0);
    EXPECT_TRUE(Vars->Project.Open);
    EXPECT_EQ(pageNames(), std::vector<std::string>{files.file("Demo.java")});
    run("Close1");
    struct NestedDialogs : ScriptedProjectDialogs {
        std::function<void()> whileOpenDialog;
        std::string OpenProjectFileName() override
        {
            if (auto nested = std::exchange(whileOpenDialog, nullptr))
                nested();
            return ScriptedProjectDialogs::OpenProjectFileName();
        }
    } nested;
    nested.newProject = forms->dialogs.newProject;
    commands.Project().SetDialogs(&nested);
    nested.whileOpenDialog = [&] { mainForm->dispatchMessage(WMU_NEWPROJECT, 0, 0); };
    nested.openNames.push_back(files.file("Demo.qnp"));
    boxes.clear();
    run("Open1");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{message(notices::ER_M_NOTFULLYOPENED)});
    EXPECT_EQ(nested.newProjectsShown, 0);
    EXPECT_TRUE(Vars->Project.Open);
    EXPECT_TRUE(Vars->Project.FullyOpened);
    commands.Project().SetDialogs(&forms->dialogs);
}

TEST_F(ProjectCommandsTest, ListedFilesThatAreMissingUnreadableOrAlreadyOpen)
{
    newDemoProject();
    forms->dialogs.newFiles.push_back(newFileEntries("Gone", "(None)"));
    run("Hinzufgen1");
    forms->dialogs.newFiles.push_back(newFileEntries("Locked", "(None)"));
    run("Hinzufgen1");
    run("Save1");
    run("Close1");
    fs::remove(demoDir + "/Gone.java");
    fs::remove(demoDir + "/Demo.html");
    fs::remove(demoDir + "/Locked.java");
    fs::create_directory(demoDir + "/Locked.java"); // there, but not a file that can be read
    // The main source is open already, outside any project.
    ASSERT_TRUE(commands.DateiOeffnen(demoDir + "/Demo.java", false));
    TEditor* open = active();

    boxes.clear();
    run("History1");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{demoDir + "/Gone.java\n" + demoDir + "/Locked.java\n" +
                                                    message(notices::ER_M_CANTOPENFILE)});
    EXPECT_EQ(page(demoDir + "/Demo.java"), open);
    EXPECT_TRUE(open->Projectfile);
    EXPECT_EQ(pageNames(), (std::vector<std::string>{demoDir + "/Demo.java", demoDir + "/Demo.html", demoDir + "/Gone.java"}));
    // The HTML page is made anew; another missing file is named and gets an empty page of its name.
    EXPECT_NE(text(*page(demoDir + "/Demo.html")).find("<APPLET code=Demo.class"), std::string::npos);
    EXPECT_EQ(text(*page(demoDir + "/Gone.java")), "");
    EXPECT_TRUE(page(demoDir + "/Gone.java")->Projectfile);
    // Saving never writes over what could not be read.
    run("Save1");
    EXPECT_TRUE(fs::is_directory(demoDir + "/Locked.java"));
    EXPECT_TRUE(fs::exists(demoDir + "/Gone.java"));
    EXPECT_TRUE(TProjectFile::ContainsFile("Locked.java"));

    // The project reached through a link while its main source is open under the real path: that
    // page becomes the project page, under the project's name for it.
    run("Close1");
    fs::create_directory_symlink(demoDir, files.file("link"));
    ASSERT_TRUE(commands.DateiOeffnen(demoDir + "/Demo.java", false));
    TEditor* real = active();
    forms->dialogs.openNames.push_back(files.file("link/Demo.qnp"));
    run("Open1");
    ASSERT_TRUE(Vars->Project.Open);
    EXPECT_EQ(real->Filename, files.file("link/Demo.java"));
    EXPECT_TRUE(real->Projectfile);
    EXPECT_EQ(projects->MainEditor(), real);
}

// However many listed files are missing, one box names them: the first twenty, then how many
// more; each still gets its page.
TEST_F(ProjectCommandsTest, ManyMissingFilesAreNamedInOneBox)
{
    const std::string where = files.file("lost");
    fs::create_directories(where);
    files.write("lost/Main.java", "class Main {}\n");
    std::vector<std::string> listed;
    std::string named;
    for (int i = 1; i <= 25; ++i) {
        listed.push_back("F" + std::to_string(i) + ".java");
        if (i <= 20)
            named += where + "/" + listed.back() + "\n";
    }
    listed.push_back("Main.java");
    for (const int language : {1, 2}) {
        SCOPED_TRACE(language);
        Init::SetLanguage(language);
        notices::update();
        boxes.clear();
        forms->open(where, "Main", 0, listed);
        const std::string more = language == 1 ? "und 5 weitere\n" : "and 5 more\n";
        EXPECT_EQ(boxTexts(), std::vector<std::string>{named + more + message(notices::ER_M_CANTOPENFILE)});
        EXPECT_EQ(tabform->EditorCount(), 26);
        run("Close1");
    }
}

TEST_F(ProjectCommandsTest, AProjectMadeOnWindowsOpensWhereItLies)
{
    const char* source = std::getenv("MERIDOLE_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string where = files.file("copied/WinApp");
    fs::create_directories(where);
    fs::copy(std::string(source) + "/workbench/Main/tests/data/WinApp", where, fs::copy_options::recursive);

    for (const int answer : {platform::IDNO, platform::IDYES}) {
        SCOPED_TRACE(answer == platform::IDYES ? "converted" : "not converted");
        boxes.clear();
        boxes.script({answer});
        forms->dialogs.openNames.push_back(where + "/App.qnp");
        run("Open1");
        ASSERT_TRUE(Vars->Project.Open);
        EXPECT_EQ(boxTexts(), std::vector<std::string>{message(notices::ER_M_CONVERTPROJECT)});
        EXPECT_EQ(boxes.shown()[0].caption, notices::titleText(notices::ER_T_OLDERVERSION));
        EXPECT_EQ(Vars->Project.Location, where);
        EXPECT_EQ(Vars->Project.Name, "App");
        EXPECT_EQ(Vars->Project.Version, answer == platform::IDYES ? 610 : 500);
        EXPECT_EQ(Vars->Project.Convertfrom, 0);
        EXPECT_EQ(pageNames(), (std::vector<std::string>{where + "/Tools.java", where + "/App.html", where + "/App.java"}));
        EXPECT_EQ(page(where + "/App.java")->Worktime, 120);
        EXPECT_NE(text(*page(where + "/App.java")).find("// Grüße aus Windows"), std::string::npos);
        EXPECT_EQ(TProjectFile::ReadCompilerOptions().Classpath, "C:\\Java\\lib");
        EXPECT_EQ(Init::GetHistory(1, false), where + "/App.qnp");

        page(where + "/App.java")->xEditor->Lines.push_back(U"// saved here");
        page(where + "/App.java")->xEditor->Modified = true;
        run("Save1");
        const std::string saved = read(where + "/App.qnp");
        EXPECT_NE(saved.find("Location=" + where + "\r\n"), std::string::npos);
        EXPECT_NE(saved.find(answer == platform::IDYES ? "Version=610\r\n" : "Version=500\r\n"), std::string::npos);
        EXPECT_NE(saved.find("[App.Visuals]\r\nLeft=10\r\n"), std::string::npos);
        // The source keeps its code page and line ends.
        const std::string java = read(where + "/App.java");
        EXPECT_NE(java.find("// Gr\xFC\xDF" "e aus Windows\r\n"), std::string::npos);
        EXPECT_NE(java.find("// saved here\r\n"), std::string::npos);
        run("Close1");
        EXPECT_FALSE(Vars->Project.Open);
    }
    EXPECT_FALSE(fs::exists("C:\\Projekte\\WinApp"));
}

TEST_F(ProjectCommandsTest, KeysInTheWindowsCodePageFindTheirFiles)
{
    // A project made on Windows lists Übung.java in the Windows code page. The file is there,
    // named in that code page or in UTF-8; another listed file is missing.
    const std::string windowsKey = "\xDC" "bung.java";
    struct Case {
        const char* label;
        std::string nameOnDisk;
    };
    const std::vector<Case> cases = {{"named in the Windows code page", windowsKey}, {"named in UTF-8", "Übung.java"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string where = files.file(c.nameOnDisk == windowsKey ? "cp1252" : "utf8");
        fs::create_directories(where);
        const std::string exercise = where + "/" + c.nameOnDisk;
        platform::writeFileAtomically(exercise, "class \xDC" "bung {\r\n}\r\n");
        platform::writeFileAtomically(where + "/App.java", "public class App {\r\n}\r\n");
        platform::writeFileAtomically(where + "/App.qnp",
                                      "[PROJECT]\r\nName=App\r\nLocation=C:\\Projekte\\Win\r\nApplet=0\r\nVersion=610\r\n"
                                      "[Files]\r\n" + windowsKey + "=1\r\nFehlt.java=1\r\nApp.java=1\r\n"
                                      "[Visualforms]\r\n" + windowsKey + "=0\r\nApp.java=0\r\n"
                                      "[" + windowsKey + "]\r\nTime=42\r\n");
        auto directory = [&] { // without the backups of saved files
            std::vector<std::string> names;
            for (const auto& entry : fs::directory_iterator(where))
                if (entry.path().extension() != ".BAK")
                    names.push_back(entry.path().filename().string());
            std::sort(names.begin(), names.end());
            return names;
        };
        const auto before = directory();

        boxes.clear();
        forms->dialogs.openNames.push_back(where + "/App.qnp");
        run("Open1");
        ASSERT_TRUE(Vars->Project.Open);
        // The file that exists opens with its text; the missing one is named.
        EXPECT_EQ(boxTexts(), std::vector<std::string>{where + "/Fehlt.java: " + message(notices::ER_M_CANTOPENFILE)});
        EXPECT_EQ(pageNames(), (std::vector<std::string>{exercise, where + "/Fehlt.java", where + "/App.java"}));
        TEditor* exercisePage = page(exercise);
        ASSERT_NE(exercisePage, nullptr);
        EXPECT_EQ(text(*exercisePage), "class Übung {\n}\n");
        EXPECT_EQ(tabform->Tabs->tabText(0).toStdString(), "Übung.java");
        EXPECT_EQ(exercisePage->Worktime, 42);
        EXPECT_EQ(projects->FindEditor(where + "/Übung.java"), exercisePage);
        EXPECT_EQ(listedFiles(), (std::vector<std::string>{"Übung.java", "Fehlt.java", "App.java"}));

        // Saved, the file keeps its name and code page, and the project its one key.
        exercisePage->xEditor->Lines.push_back(U"// geändert");
        exercisePage->xEditor->Modified = true;
        exercisePage->Worktime = 50;
        run("Save1");
        EXPECT_EQ(read(exercise), "class \xDC" "bung {\r\n}\r\n// ge\xE4" "ndert\r\n");
        auto expected = before;
        expected.push_back("Fehlt.java"); // the missing file's empty page, saved
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(directory(), expected);
        EXPECT_EQ(listedFiles(), (std::vector<std::string>{"Übung.java", "Fehlt.java", "App.java"}));
        const std::string saved = read(where + "/App.qnp");
        EXPECT_NE(saved.find("[Files]\r\n" + windowsKey + "=1\r\nFehlt.java=1\r\nApp.java=1\r\n"), std::string::npos);
        EXPECT_NE(saved.find("[" + windowsKey + "]\r\nTime=50\r\n"), std::string::npos);
        EXPECT_FALSE(projects->ProjectModified());
        run("Close1");
        EXPECT_EQ(tabform->EditorCount(), 0);
    }
}

// What opening a project costs for each of its files, counted: how often the working copy and
// each listed file are opened (inotify), and how often the pages window paints. Ten files and
// forty cost alike for each file, so opening grows with the files and no faster.
TEST_F(ProjectCommandsTest, OpeningCostsTheSameForEachFileHoweverManyThereAre)
{
    struct Cost {
        int workingCopyReads = 0;
        int sourceOpens = 0;
        int paints = 0;
    };
    // Counts the opening of files in one directory, by name.
    class Opens {
    public:
        explicit Opens(const std::string& directory) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
        {
            // Closes are watched too: the kernel merges an event with an equal one just before it.
            inotify_add_watch(fd_, directory.c_str(), IN_OPEN | IN_CLOSE);
        }
        ~Opens() { ::close(fd_); }
        std::map<std::string, int> take()
        {
            std::map<std::string, int> opened;
            alignas(inotify_event) char buffer[64 * 1024];
            for (ssize_t got; (got = ::read(fd_, buffer, sizeof buffer)) > 0;)
                for (char* at = buffer; at < buffer + got;) {
                    const auto* event = reinterpret_cast<const inotify_event*>(at);
                    if (event->len > 0 && (event->mask & IN_OPEN))
                        ++opened[event->name];
                    at += sizeof(inotify_event) + event->len;
                }
            return opened;
        }

    private:
        int fd_;
    };
    class Paints : public QObject {
    public:
        explicit Paints(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
        ~Paints() override { qApp->removeEventFilter(this); }
        int count = 0;

    protected:
        bool eventFilter(QObject* object, QEvent* event) override
        {
            if (auto* widget = qobject_cast<QWidget*>(object); widget && event->type() == QEvent::Paint && widget->window() == window_)
                ++count;
            return false;
        }

    private:
        QWidget* window_;
    };
    auto open = [&](int count) {
        const std::string where = files.file("many" + std::to_string(count));
        fs::create_directories(where);
        std::vector<std::string> listed;
        for (int i = 1; i <= count; ++i) {
            listed.push_back("Part" + std::to_string(i) + ".java");
            files.write("many" + std::to_string(count) + "/" + listed.back(), "class Part {}\n");
        }
        listed.push_back("Main.java");
        files.write("many" + std::to_string(count) + "/Main.java", "class Main {}\n");
        QCoreApplication::processEvents();
        Opens workingCopy(platform::parentDirectory(TProjectFile::WorkingCopy()));
        Opens sources(where);
        Cost cost;
        {
            Paints paints(tabform);
            forms->open(where, "Main", 0, listed);
            cost.paints = paints.count;
        }
        EXPECT_EQ(tabform->EditorCount(), count + 1);
        cost.workingCopyReads = workingCopy.take()["Temp.qnp"];
        const auto opened = sources.take();
        cost.sourceOpens = opened.at("Part1.java");
        for (const std::string& name : listed)
            EXPECT_EQ(opened.at(name), cost.sourceOpens) << name;
        run("Close1");
        return cost;
    };
    open(1); // the pages window shows for the first time
    const Cost few = open(10);
    const Cost many = open(40);
    EXPECT_EQ(many.workingCopyReads, few.workingCopyReads);
    EXPECT_LE(few.sourceOpens, 2);
    EXPECT_EQ(many.sourceOpens, few.sourceOpens);
    EXPECT_EQ(many.paints, few.paints);
}

TEST_F(ProjectCommandsTest, HostileProjectFilesTouchNothingOutsideTheProject)
{
    const char* source = std::getenv("MERIDOLE_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string outside = files.file("box");
    const std::string where = outside + "/Hostile";
    fs::create_directories(where);
    fs::copy(std::string(source) + "/workbench/Main/tests/data/Hostile", where, fs::copy_options::recursive);
    files.write("box/Evil.java", "keep\n");
    auto listing = [&] {
        std::vector<std::string> entries;
        for (const auto& entry : fs::recursive_directory_iterator(files.path()))
            if (entry.path().string().find("/Hostile/") == std::string::npos)
                entries.push_back(entry.path().string());
        std::sort(entries.begin(), entries.end());
        return entries;
    };
    const auto before = listing();

    // A name that is no plain file name refuses the whole project.
    forms->dialogs.openNames.push_back(where + "/BadName.qnp");
    run("Open1");
    EXPECT_FALSE(Vars->Project.Open);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{where + "/BadName.qnp: " + message(notices::ER_M_CANTOPENFILE)});
    EXPECT_EQ(tabform->EditorCount(), 0);

    // Keys that are no plain file names are skipped, named in one box.
    boxes.clear();
    forms->dialogs.openNames.push_back(where + "/Hostile.qnp");
    run("Open1");
    ASSERT_TRUE(Vars->Project.Open);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"..\\Evil.java\n../Evil.java\nsub/Evil.java\nC:Evil.java\n/Evil.java\n" +
                                                    message(notices::ER_M_CANTOPENFILE)});
    EXPECT_EQ(pageNames(), std::vector<std::string>{where + "/Hostile.java"});
    page(where + "/Hostile.java")->xEditor->Modified = true;
    run("Save1");
    forms->dialogs.saveNames.push_back(where + "/Copy.qnp");
    run("Speichernunter2");
    boxes.script({platform::IDNO});
    run("Close1");
    EXPECT_EQ(listing(), before);
    EXPECT_EQ(read(outside + "/Evil.java"), "keep\n");
}

TEST_F(ProjectCommandsTest, ConvertedProjectsSayConvertingIsNotAvailable)
{
    forms->dialogs.newProjects.push_back([this](TNewProject& dialog) {
        dialog.OpenDialog1 = [] { return std::string("/old/Calc.dpr"); };
        newProjectEntries("Calc", files.path(), &TNewProject::RadioButton6)(dialog);
    });
    run("New1");
    ASSERT_TRUE(Vars->Project.Open);
    EXPECT_EQ(Vars->Project.ProjectType, 5);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find("not available"), std::string::npos);
    EXPECT_NE(boxes.shown()[0].text.find("/old/Calc.dpr"), std::string::npos);
    // Nothing converted: the main source holds the import lines only, and no HTML page is made.
    EXPECT_EQ(pageNames(), std::vector<std::string>{files.file("Calc.java")});
    EXPECT_EQ(text(*active()), "import java.awt.*;\nimport java.beans.*;\nimport java.lang.*;\n");
    EXPECT_EQ(listedFiles(), std::vector<std::string>{"Calc.java"});
}

TEST_F(ProjectCommandsTest, CompilerOutputWindowAndTheWindowMenu)
{
    EXPECT_EQ(projects->windowTitle().toStdString(), "JAVAC Compiler output");
    EXPECT_EQ(projects->pos(), QPoint(10, mainForm->ScreenHeight - TProjects::kHeight - 50));
    EXPECT_EQ(projects->RunState(), 0);
    EXPECT_FALSE(projects->OutputEditor->ShowLineNumbers());
    EXPECT_FALSE(projects->OutputEditor->CreateBakFiles);
    EXPECT_FALSE(shown("Output1"));
    const size_t buttons = mainForm->WindowBar->buttons().size(); // the pages window's

    run("Output1");
    EXPECT_TRUE(projects->isVisible());
    EXPECT_TRUE(shown("Output1"));
    ASSERT_EQ(mainForm->WindowBar->buttons().size(), buttons + 1);
    // The pane takes the editor font and shows once the queued call has run.
    QCoreApplication::processEvents();
    EXPECT_TRUE(projects->OutputEditor->isVisible());
    EXPECT_FALSE(projects->OutputEditor->Marks2enabled());
    projects->hide();
    EXPECT_FALSE(shown("Output1"));
    EXPECT_EQ(mainForm->WindowBar->buttons().size(), buttons);
    EXPECT_TRUE(projects->OutputEditor->isHidden());

    // The overview's entry brings it back without building anything anew.
    newDemoProject();
    run("Overview1");
    overview->hide();
    run("Projectoverview1");
    EXPECT_TRUE(overview->isVisible());
    EXPECT_EQ(mainForm->WindowBar->buttons().size(), buttons + 1);
}

TEST_F(ProjectCommandsTest, AutoSaveSavesTheProject)
{
    newDemoProject();
    TGeneralOption options;
    options.AutoSaveProject = true;
    ASSERT_NE(commands.MainWindow().AutoSave(), nullptr);
    commands.MainWindow().AutoSave()->AutoSaveTimerTimer(options);
    EXPECT_TRUE(fs::exists(demoDir + "/Demo.qnp"));
    EXPECT_EQ(read(demoDir + "/Demo.java"), text(*page(demoDir + "/Demo.java")));
    EXPECT_FALSE(page(demoDir + "/Demo.html")->xEditor->Modified);
}

// An auto-save tick writes only what changed since the last save: the pages changed since, and
// the project file when it changed (the work time alone is no change), so every backup keeps the
// version before its last save.
TEST_F(ProjectCommandsTest, AutoSaveWritesOnlyWhatChanged)
{
    newDemoProject();
    const std::string main = demoDir + "/Demo.java";
    const std::string html = demoDir + "/Demo.html";
    const std::string projectFile = demoDir + "/Demo.qnp";
    TEditor* mainPage = page(main);
    run("Save1");
    mainPage->xEditor->Lines.push_back(U"// second");
    mainPage->xEditor->Modified = true;
    run("Save1");

    struct Case {
        const char* what;
        std::function<void()> change;
        bool mainWritten;
        bool projectFileWritten;
    };
    const Case cases[] = {
        {"nothing", [] {}, false, false},
        {"the work time", [&] {
             Vars->Project.Time += 60;
             mainPage->Worktime += 60;
         }, false, false},
        {"the main page", [&] {
             mainPage->xEditor->Lines.push_back(U"// third");
             mainPage->xEditor->Modified = true;
         }, true, true},
        {"the compiler options", [] {
             TCompilerOptionsRec options = TProjectFile::ReadCompilerOptions();
             options.Nowarn = !options.Nowarn;
             TProjectFile::WriteCompilerOptions(options);
         }, false, true},
    };
    // A save puts a new file in place of the old one: a file written has another identity. (Its
    // modification time is no probe: a time moved by someone else is a change a save asks about.)
    const auto identity = [](const std::string& file) { return platform::fileIdentity(file).value(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::FileIdentity mainBefore = identity(main);
        const platform::FileIdentity projectFileBefore = identity(projectFile);
        const platform::FileIdentity htmlBefore = identity(html);
        const std::string saved = read(main);
        const std::string backup = read(main + ".BAK");
        c.change();
        autoSaveTick();
        EXPECT_EQ(identity(main) != mainBefore, c.mainWritten);
        EXPECT_EQ(identity(projectFile) != projectFileBefore, c.projectFileWritten);
        EXPECT_EQ(identity(html), htmlBefore);
        EXPECT_EQ(read(main), text(*mainPage));
        EXPECT_EQ(read(main + ".BAK"), c.mainWritten ? saved : backup);
        EXPECT_FALSE(mainPage->xEditor->Modified);
        EXPECT_EQ(read(projectFile), read(TProjectFile::WorkingCopy()));
    }
    EXPECT_TRUE(boxes.shown().empty());

    // A page that cannot be written stays changed; one written before it counts as saved, so the
    // next tick leaves it and its backup alone.
    fs::permissions(html, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    for (TEditor* changed : {mainPage, page(html)}) {
        changed->xEditor->Lines.push_back(U"// fourth");
        changed->xEditor->Modified = true;
    }
    autoSaveTick();
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_FALSE(mainPage->xEditor->Modified);
    EXPECT_TRUE(page(html)->xEditor->Modified);
    EXPECT_EQ(read(main), text(*mainPage));
    const auto past = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(main + ".BAK", past);
    const std::string backup = read(main + ".BAK");
    autoSaveTick();
    EXPECT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(fs::last_write_time(main + ".BAK"), past);
    EXPECT_EQ(read(main + ".BAK"), backup);
}

// A tick while a project command's dialog or question is up says nothing and saves nothing; the
// tick after the command saves.
TEST_F(ProjectCommandsTest, AutoSaveWaitsWhileAProjectCommandAsks)
{
    struct Case {
        const char* item;
        bool question; // the command asks with a box first, else with its dialog
    };
    const Case cases[] = {
        {"Open1", false}, // no project open yet: the open dialog
        {"Open1", true},  // the changed project is to be saved before another opens
        {"New1", true},
        {"Close1", true},
        {"Speichernunter2", false},
        {"Hinzufgen1", false},
    };
    const std::string main = demoDir + "/Demo.java";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + (c.question ? " asking" : " with its dialog"));
        const bool withProject = Vars->Project.Open;
        if (withProject) {
            page(main)->xEditor->Lines.push_back(U"// edited");
            page(main)->xEditor->Modified = true;
        }
        const std::string onDisk = read(main);
        bool ticked = false;
        size_t boxesOfTheTick = 0;
        auto tick = [&] {
            ticked = true;
            const size_t before = boxes.shown().size();
            autoSaveTick();
            boxesOfTheTick = boxes.shown().size() - before;
            EXPECT_EQ(read(main), onDisk);
        };
        boxes.clear();
        if (c.question) {
            boxes.whileShown = tick;
            boxes.script({platform::IDCANCEL});
        } else {
            forms->dialogs.whileShown = tick;
        }
        run(c.item);
        EXPECT_TRUE(ticked);
        EXPECT_EQ(boxesOfTheTick, 0u);
        if (!withProject) {
            newDemoProject();
            run("Save1");
            continue;
        }
        // Cancelled: the edit is still to be saved, and the next tick saves it.
        EXPECT_TRUE(page(main)->xEditor->Modified);
        autoSaveTick();
        EXPECT_FALSE(page(main)->xEditor->Modified);
        EXPECT_EQ(read(main), text(*page(main)));
    }
}

// The compile command compiles the open project through the controller: every source, the main
// source last, with the project's options; javac's messages go to the controller's window.
TEST_F(ProjectCommandsTest, TheCompileCommandCompilesTheProject)
{
    Vars->Dirs.JAVAC_PATH = findJavaKit();
    Vars->Dirs.OUT_PATH = files.file("classes");
    ASSERT_FALSE(Vars->Dirs.JAVAC_PATH.empty());
    newDemoProject();
    forms->dialogs.newFiles.push_back(newFileEntries("Tools", "(None)"));
    run("Hinzufgen1");
    EXPECT_EQ(projects->CompilerOptions(), TProjectFile::ReadCompilerOptions());
    run("Compilieren1");
    EXPECT_TRUE(boxTexts().empty()) << boxTexts().front();
    EXPECT_TRUE(fs::exists(files.file("classes/Demo.class")));
    EXPECT_TRUE(fs::exists(files.file("classes/Tools.class")));
    EXPECT_TRUE(fs::exists(files.file("classes/Demo.html")));

    // An error in a project source: the controller's window shows javac's messages.
    TEditor* tools = page(demoDir + "/Tools.java");
    tools->xEditor->Lines = {U"public class Tools {", U"    int x = ;", U"}"};
    tools->xEditor->Modified = true;
    tools->xEditor->Compiled = false;
    run("Compilieren1");
    EXPECT_TRUE(projects->isVisible());
    std::string output;
    for (const auto& line : projects->OutputEditor->Lines)
        output += platform::toUtf8(line) + "\n";
    EXPECT_NE(output.find("Tools.java:2: error"), std::string::npos) << output;
    EXPECT_EQ(tools->xEditor->GetMark(TxEditor::ErrorMark, 0), 1);
}

// Every project type, with no import box and with all of them, saved and compiled by the kit.
TEST_F(ProjectCommandsTest, NewProjectsOfEveryTypeCompile)
{
    const std::string kit = findJavaKit();
    ASSERT_FALSE(kit.empty()) << "no Java kit";
    struct Type {
        const char* name;
        QRadioButton* TNewProject::*button;
        std::vector<std::string> sources;
    };
    const std::vector<Type> types = {
        {"Standalone", &TNewProject::RadioButton2, {".java"}},
        {"Applet", &TNewProject::RadioButton1, {".java"}},
        {"Twitter", &TNewProject::RadioButton3, {".java"}},
        {"Package", &TNewProject::RadioButton4, {".java"}},
        {"Bean", &TNewProject::RadioButton5, {".java", "BeanInfo.java"}},
    };
    std::vector<std::string> arguments = {"-J-Duser.language=en", "-encoding", "UTF-8", "-nowarn", "-Xlint:none", "-d",
                                          files.file("classes")};
    for (const Type& type : types) {
        for (const bool all : {false, true}) {
            const std::string name = std::string(type.name) + (all ? "All" : "None");
            SCOPED_TRACE(name);
            const std::string directory = files.file(name);
            fs::create_directories(directory);
            forms->dialogs.newProjects.push_back(newProjectEntries(name, directory, type.button, all, !all));
            if (type.button == &TNewProject::RadioButton4) {
                // The package type cannot be chosen in the dialog: the controller makes it all the same.
                forms->dialogs.newProjects.back() = [=](TNewProject& dialog) {
                    newProjectEntries(name, directory, &TNewProject::RadioButton1, all, !all)(dialog);
                    Vars->Project.ProjectType = 3;
                };
            }
            run("New1");
            ASSERT_TRUE(Vars->Project.Open);
            run("Save1");
            const std::string main = read(directory + "/" + name + ".java");
            if (type.button == &TNewProject::RadioButton4) {
                EXPECT_EQ(main, all ? "import java.io.*;\nimport java.util.*;\nimport java.net.*;\nimport java.awt.*;\n"
                                      "import java.beans.*;\nimport java.lang.*;\n"
                                    : "import java.lang.*;\n");
            }
            if (type.button == &TNewProject::RadioButton2 && all) {
                EXPECT_TRUE(main.starts_with("import java.io.*;\nimport java.util.*;\nimport java.net.*;\n"
                                             "import java.awt.*;\nimport java.beans.*;\nimport java.lang.*;\n"
                                             "import java.applet.*;\npublic class StandaloneAll"));
            }
            for (const std::string& suffix : type.sources)
                arguments.push_back(directory + "/" + name + suffix);
            run("Close1");
        }
    }
    platform::ProcessStart start;
    start.program = platform::joinPath(kit, "bin/javac");
    start.arguments = arguments;
    start.standardError = files.file("javac.err");
    start.environment = {{"LC_ALL", "C.UTF-8"}};
    EXPECT_EQ(platform::Process::start(start).wait(), 0) << read(files.file("javac.err"));
    EXPECT_TRUE(fs::exists(files.file("classes/BeanAllBeanInfo.class")));
}

// The workbench started with a saved project on its command line opens it.
TEST_F(ProjectCommandsTest, CommandLineProjectOpensAtStartUp)
{
    newDemoProject();
    run("Save1");
    run("Close1");
    ASSERT_TRUE(TProjectFile::IsVisualForm("Demo.java"));

    // A program tree of its own, with the real designer and link libraries.
    testing_support::ScratchDir program;
    const std::string realProgram = platform::programDirectory();
    fs::create_directories(program.file("DATA"));
    for (const char* file : {"wheelanim.avi", "Gr1.kwd", "Gr2.kwd", "Gr3.kwd", "Gr4.kwd", "OBJECTS.vis"})
        fs::copy_file(realProgram + "DATA/" + file, program.file(std::string("DATA/") + file));
    for (const char* entry : {"lib", "libdesignlink.so", "libdebuglink.so"})
        fs::create_symlink(realProgram + entry, program.file(entry));
    testing_support::ScratchDir emptyDisks; // nothing to find for the paths the settings lack
    setenv("MERIDOLE_PROGRAM_DIR", program.path().c_str(), 1);
    setenv("MERIDOLE_SEARCH_ROOTS", emptyDisks.path().c_str(), 1);
    Init::SetShowTutorial(false);
    Init::SetDirsSet();

    std::vector<std::string> opened;
    bool projectOpen = false;
    int32_t designerObjects = -1;
    bool hasForm = false;
    bool formCode = false;
    // A second pages window stays open beside the program's: it cannot keep the program from
    // ending when its main window closes.
    tabform->show();
    boxes.clear();
    {
        WorkbenchProgram workbench(demoDir + "/Demo.qnp");
        // The program ends at once when its main window closes, or the run counts as failed.
        QTimer stillRunning;
        stillRunning.setSingleShot(true);
        QObject::connect(&stillRunning, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        QTimer closer;
        closer.setInterval(5);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            // The designer's commands clear the busy flag while the project still opens.
            TMainForm* form = workbench.mainForm();
            if (!form || !form->StartupDone || form->Busy || !Vars->Project.FullyOpened)
                return;
            closer.stop();
            if (TTabform* pages = workbench.programCommands().Tabform())
                for (int i = 0; i < pages->EditorCount(); ++i)
                    opened.push_back(pages->GetEditorByIdent(i)->Filename);
            projectOpen = Vars->Project.Open;
            if (TEditor* main = workbench.programCommands().Project().Projects()->MainEditor()) {
                hasForm = main->HasVisualForm;
                // The project was made here without a designer: its form's own code comes now.
                for (const std::u32string& line : main->xEditor->Lines)
                    formCode = formCode || line.find(U"Demo.this.setSize") != std::u32string::npos;
            }
            // The designer runs without a display and answers: its form holds no object yet.
            TVisualForms* designer = workbench.programCommands().Designer().Client();
            designer->Button1Click();
            designerObjects = designer->Reply;
            stillRunning.start(5000);
            form->close();
        });
        closer.start();
        EXPECT_EQ(workbench.run(), 0);
    }
    setenv("MERIDOLE_PROGRAM_DIR", realProgram.c_str(), 1);
    unsetenv("MERIDOLE_SEARCH_ROOTS");
    EXPECT_TRUE(projectOpen);
    EXPECT_EQ(opened, (std::vector<std::string>{demoDir + "/Demo.java", demoDir + "/Demo.html"}));
    EXPECT_TRUE(hasForm);
    EXPECT_TRUE(formCode);
    EXPECT_EQ(designerObjects, 0);
    // The form's code changed the project: closing asks to save it.
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Demo: " + message(notices::ER_M_SAVEPROJECTCHANGES)});
}
