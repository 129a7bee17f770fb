// The new-project, project-path and new-file dialogs and the project overview, offscreen: key
// rules of the name fields, the checks of OK with their boxes (a missing directory is made after
// a question), and the overview's tree, facts and double click.
#include "workbench/Core/tests/FreshSettings.h"
#include "workbench/Core/tests/RecordingMainFormLinks.h"
#include "platform/testing/TestApplication.h"

#include "editor/pages/TEditor.h"
#include "editor/pages/TTabform.h"
#include "editor/settings/Init.h"
#include "editor/settings/TVars.h"
#include "notices/Notices.h"
#include "platform/FileIO.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/testing/ControlKeys.h"
#include "platform/testing/ScratchDir.h"
#include "workbench/Core/TMainForm.h"
#include "workbench/Core/TTaskbutton.h"
#include "workbench/Core/TWindowBar.h"
#include "workbench/Project/ProjectDialogs.h"
#include "workbench/Project/TProjectFile.h"
#include "workbench/Project/TProjectOverview.h"
#include "workbench/Project/dialogs/TGetNewProFileName.h"
#include "workbench/Project/dialogs/TNewProPath.h"
#include "workbench/Project/dialogs/TNewProject.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QComboBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <functional>
#include <filesystem>
#include <optional>
#include <utility>
#include <gtest/gtest.h>

using namespace workbench;
namespace fs = std::filesystem;

namespace {

class ProjectDialogsTest : public ::testing::Test {
protected:
    ProjectDialogsTest()
    {
        testing_support::application();
        workbench::testing::freshSettings();
    }

    // The boxes shown next answer so, in turn.
    void answerBoxes(const std::vector<int>& answers)
    {
        boxes.clear();
        for (int answer : answers)
            boxes.answer(answer);
    }

    // The texts of the boxes shown; the box about a directory that could not be made without the
    // system's reason, which varies.
    std::vector<std::string> shownTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : boxes.shown())
            texts.push_back(box.text.starts_with(cantCreate) ? cantCreate : box.text);
        return texts;
    }

    testing_support::ScratchEnvironment environment;
    testing_support::ScratchDir files;
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedMessageBoxPresenter presenter{boxes};
    // A directory that cannot be made, below a plain file, and the start of the box that says so.
    const std::string unmakable = files.file("plainfile/sub");
    const std::string cantCreate = "Unable to create the directory " + unmakable;
};

// Presses OK with a name and a directory; true when the dialog took them.
bool pressOk(TNewProject& dialog, const QString& name, const std::string& directory)
{
    dialog.Prepare();
    dialog.Edit1->setText(name);
    dialog.Edit2->setText(QString::fromStdString(directory));
    dialog.Button2->click();
    return dialog.Confirmed;
}

} // namespace

TEST_F(ProjectDialogsTest, NameFieldsTakeOnlyLettersAndDigitsAndNoLeadingDigit)
{
    TNewProject newProject;
    TGetNewProFileName newFile;
    for (QLineEdit* edit : {newProject.Edit1, newFile.Edit1}) {
        edit->clear();
        QTest::keyClicks(edit, "2De mo.x/9");
        EXPECT_EQ(edit->text().toStdString(), "Demox9");
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_EQ(edit->text().toStdString(), "Demox");
        // Pasted: every leading digit goes.
        edit->setText(QStringLiteral("2020Demo"));
        EXPECT_EQ(edit->text().toStdString(), "Demo");
    }
    // Enter in the project name runs OK's checks at once.
    newProject.Prepare();
    newProject.Edit2->setText(QString::fromStdString(files.path()));
    newProject.Edit1->setFocus();
    QTest::keyClick(newProject.Edit1, Qt::Key_Return);
    EXPECT_TRUE(newProject.Confirmed);
    EXPECT_EQ(newProject.Edit1->text().toStdString(), "Demo");
}

// Keys that type no character edit the name fields as any line edit: select all, copy, cut,
// undo. Text that comes in other than typed keeps only what could be typed, wherever it comes
// from; a paste is one step of undo.
TEST_F(ProjectDialogsTest, NameFieldsEditAsAnyFieldAndKeepOfOtherTextWhatCouldBeTyped)
{
    TNewProject newProject;
    TGetNewProFileName newFile;
    const QString offered = QStringLiteral(" 2 Go-on.java\n\u00e4");
    const auto clipboard = [] { return QApplication::clipboard(); };
    struct Insertion {
        const char* what;
        std::function<void(QLineEdit&)> insert; // at the end of the field
        bool undone;                            // Ctrl+Z takes it back
    };
    const Insertion insertions[] = {
        {"Ctrl+V", [&](QLineEdit& edit) {
             clipboard()->setText(offered);
             testing_support::controlKey(&edit, Qt::Key_V);
         }, true},
        {"Shift+Insert", [&](QLineEdit& edit) {
             clipboard()->setText(offered);
             QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
         }, true},
        {"the context menu's Paste", [&](QLineEdit& edit) {
             clipboard()->setText(offered);
             QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), edit.mapToGlobal(QPoint(2, 2)));
             QApplication::sendEvent(&edit, &menuEvent);
             auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
             ASSERT_NE(menu, nullptr);
             const QList<QAction*> actions = menu->actions();
             const auto paste = std::find_if(actions.begin(), actions.end(),
                                             [](QAction* action) { return action->text().startsWith("&Paste"); });
             ASSERT_NE(paste, actions.end());
             (*paste)->trigger();
             menu->close();
         }, true},
        {"a drop from elsewhere", [&](QLineEdit& edit) {
             QMimeData data;
             data.setText(offered);
             QDragEnterEvent enter(QPoint(edit.width() - 1, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(&edit, &enter);
             QDropEvent drop(QPointF(edit.width() - 1, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(&edit, &drop);
         }, false},
        {"an input method's text", [&](QLineEdit& edit) {
             QInputMethodEvent composed;
             composed.setCommitString(offered);
             QApplication::sendEvent(&edit, &composed);
         }, false},
    };
    for (QLineEdit* edit : {newProject.Edit1, newFile.Edit1}) {
        SCOPED_TRACE(edit->window()->metaObject()->className());
        edit->setText(QStringLiteral("Demo"));
        testing_support::controlKey(edit, Qt::Key_A);
        EXPECT_EQ(edit->selectedText().toStdString(), "Demo");
        testing_support::controlKey(edit, Qt::Key_C);
        EXPECT_EQ(clipboard()->text().toStdString(), "Demo");
        testing_support::controlKey(edit, Qt::Key_X);
        EXPECT_EQ(edit->text().toStdString(), "");
        testing_support::controlKey(edit, Qt::Key_Z);
        EXPECT_EQ(edit->text().toStdString(), "Demo");

        for (const Insertion& insertion : insertions) {
            SCOPED_TRACE(insertion.what);
            edit->setText(QStringLiteral("Demo"));
            QTest::keyClicks(edit, "X");
            edit->end(false);
            insertion.insert(*edit);
            EXPECT_EQ(edit->text().toStdString(), "DemoX2Goonjava");
            if (insertion.undone) {
                testing_support::controlKey(edit, Qt::Key_Z);
                EXPECT_EQ(edit->text().toStdString(), "DemoX");
            }
        }
        // Over the whole name, leading digits go as typed ones would.
        edit->selectAll();
        clipboard()->setText(QStringLiteral("42 Answer"));
        testing_support::controlKey(edit, Qt::Key_V);
        EXPECT_EQ(edit->text().toStdString(), "Answer");
    }
}

// Each dialog opens with its prefilled field selected, as Tab into it does: what the user types
// takes its place. Escape there cancels the dialog.
TEST_F(ProjectDialogsTest, TypingReplacesWhatAPrefilledFieldHoldsAndEscapeCancels)
{
    TNewProject newProject;
    TGetNewProFileName newFile;
    TNewProPath projectPath;
    projectPath.Edit1->setText(QString::fromStdString(files.path()));
    struct Case {
        const char* what;
        QDialog* dialog;
        std::function<bool()> execute;
        QLineEdit* field;
        std::string prefilled;
    };
    const Case cases[] = {
        {"new project", &newProject, [&] { return newProject.Execute(); }, newProject.Edit1, "NONAME"},
        {"new file", &newFile, [&] { return newFile.Execute(); }, newFile.Edit1, "Noname"},
        {"project path", &projectPath, [&] { return projectPath.Execute(); }, projectPath.Edit1, files.path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.field->text().toStdString(), c.prefilled);
        QTimer::singleShot(0, c.dialog, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(c.dialog));
            ASSERT_EQ(QApplication::focusWidget(), c.field);
            QTest::keyClicks(QApplication::focusWidget(), "Greeter");
            EXPECT_EQ(c.field->text().toStdString(), "Greeter");
            // Escape in the field cancels, as anywhere in a dialog.
            QTest::keyClick(c.field, Qt::Key_Escape);
            EXPECT_FALSE(c.dialog->isVisible());
            if (c.dialog->isVisible())
                c.dialog->reject();
        });
        EXPECT_FALSE(c.execute());
    }
}

TEST_F(ProjectDialogsTest, NewProjectTakesTypeImportsAndDirectoryAsTheyStand)
{
    TNewProject dialog;
    EXPECT_TRUE(dialog.RadioButton1->isChecked());
    EXPECT_FALSE(dialog.RadioButton4->isEnabled());
    EXPECT_EQ(dialog.Edit1->text().toStdString(), "NONAME");
    dialog.RadioButton2->click(); // standalone: no applet import
    EXPECT_FALSE(dialog.CheckBox5->isChecked());
    dialog.CheckBox6->setChecked(false);
    dialog.CheckBox4->setChecked(true);
    const std::string directory = files.file("Mixed/Case Dir");
    fs::create_directories(directory);
    ASSERT_TRUE(pressOk(dialog, "Calc", directory + "/"));
    const TProjectdata& p = Vars->Project;
    EXPECT_EQ(p.Name, "Calc");
    EXPECT_EQ(p.Location, directory); // neither upper case nor a trailing separator
    EXPECT_EQ(p.ProjectType, 0);
    EXPECT_TRUE(p.ImportAwt);
    EXPECT_FALSE(p.ImportApplet);
    EXPECT_FALSE(p.ImportNet);
    EXPECT_TRUE(p.ImportUtil);
    EXPECT_FALSE(p.ImportIo);
    EXPECT_FALSE(p.ImportBeans);
    EXPECT_EQ(p.Version, 610);
    EXPECT_EQ(Init::GetLastProjectDir(), directory);
    EXPECT_TRUE(boxes.shown().empty());

    // A bean checks the beans box; the next use starts in the last directory.
    dialog.RadioButton5->click();
    EXPECT_TRUE(dialog.CheckBox6->isChecked());
    dialog.Prepare();
    EXPECT_EQ(dialog.Edit2->text().toStdString(), directory);
    EXPECT_FALSE(dialog.Confirmed);
}

TEST_F(ProjectDialogsTest, NewProjectRefusesAndKeepsTheDialogOpen)
{
    TNewProject dialog;
    const std::string temp = environment.tempDir();
    fs::create_directory_symlink(temp, files.file("tmp-link"));
    files.write("Taken/Calc.qnp", "[PROJECT]\n");
    files.write("plainfile", "x");

    struct Case {
        const char* what;
        QString name;
        std::string directory;
        std::vector<int> answers;
        std::vector<std::string> boxes;
    };
    const std::vector<Case> cases = {
        {"no name", "", files.path(), {}, {}},
        {"a pasted name with a blank", "My Calc", files.path(), {}, {}},
        {"a pasted name with a dot", "a..b", files.path(), {}, {}},
        {"no directory", "Calc", "", {}, {}},
        {"a missing directory not to be made", "Calc", files.file("new/dir"), {platform::IDCANCEL},
         {notices::messageText(notices::ER_M_CREATEDIR)}},
        {"a directory that cannot be made", "Calc", unmakable, {platform::IDOK},
         {notices::messageText(notices::ER_M_CREATEDIR), cantCreate}},
        {"a project of that name", "Calc", files.file("Taken"), {}, {notices::messageText(notices::ER_M_PROJECTEXISTS)}},
        {"the temporary directory by another name", "Calc", files.file("tmp-link") + "/.", {},
         {notices::messageText(notices::ER_M_FINTEMPDIR)}},
        {"a name too long for the file system", QString(300, 'A'), files.path(), {},
         {notices::messageText(notices::ER_M_INVALIDNAME)}},
        {"a name too long, before its directory is made", QString(300, 'A'), files.file("new/dir"), {},
         {notices::messageText(notices::ER_M_INVALIDNAME)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answerBoxes(c.answers);
        EXPECT_FALSE(pressOk(dialog, c.name, c.directory));
        EXPECT_EQ(shownTexts(), c.boxes);
    }
    EXPECT_FALSE(fs::exists(files.file("new")));

    // Agreeing to make a missing directory makes the whole path.
    answerBoxes({platform::IDOK});
    EXPECT_TRUE(pressOk(dialog, "Calc", files.file("deep/er/path")));
    EXPECT_TRUE(fs::is_directory(files.file("deep/er/path")));
    EXPECT_EQ(shownTexts(), std::vector<std::string>{notices::messageText(notices::ER_M_CREATEDIR)});
}

TEST_F(ProjectDialogsTest, ConvertedProjectsAskForTheirSourceAndSwitchTheImportsOff)
{
    TNewProject dialog;
    std::vector<std::string> answers = {"", "/old/Calc.dpr"};
    dialog.OpenDialog1 = [&] {
        const std::string answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    };
    QTest::mouseClick(dialog.RadioButton6, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog.RadioButton6->isChecked());
    EXPECT_FALSE(dialog.CheckBox1->isEnabled());
    EXPECT_FALSE(dialog.CheckBox6->isEnabled());

    EXPECT_FALSE(pressOk(dialog, "Calc", files.path())); // the file dialog cancelled
    ASSERT_TRUE(pressOk(dialog, "Calc", files.path()));
    EXPECT_EQ(Vars->Project.ProjectType, 5);
    EXPECT_EQ(Vars->Project.ConvertSource, "/old/Calc.dpr");

    // Another type chosen by the keyboard leaves the boxes; by the mouse it switches them on.
    dialog.RadioButton1->setFocus();
    QTest::keyClick(dialog.RadioButton1, Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog.RadioButton1->isChecked());
    EXPECT_FALSE(dialog.CheckBox1->isEnabled());
    QTest::mouseClick(dialog.RadioButton3, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog.CheckBox1->isEnabled());
}

// The project-path dialog takes an existing directory; a missing one it makes once the user
// agrees, as the new-project dialog does, and otherwise says why it stays open. Enter is OK.
TEST_F(ProjectDialogsTest, ProjectPathTakesAnExistingDirectoryOrMakesAMissingOne)
{
    TNewProPath dialog;
    files.write("plainfile", "x");
    const std::string createDir = notices::messageText(notices::ER_M_CREATEDIR);
    struct Case {
        const char* what;
        std::string typed;
        bool enter; // Enter in the field, else the OK button
        std::vector<int> answers;
        std::vector<std::string> boxes;
        std::string taken; // empty: the dialog stays open
    };
    const std::vector<Case> cases = {
        {"a missing directory not to be made", files.file("missing"), false, {platform::IDCANCEL}, {createDir}, ""},
        {"the same with Enter", files.file("missing"), true, {platform::IDCANCEL}, {createDir}, ""},
        {"a directory that cannot be made", unmakable, false, {platform::IDOK}, {createDir, cantCreate}, ""},
        {"an existing directory", files.path() + "//", false, {}, {}, files.path()},
        {"an existing directory with Enter", files.path(), true, {}, {}, files.path()},
        {"a missing directory made with every level", files.file("new/deeper"), true, {platform::IDOK}, {createDir},
         files.file("new/deeper")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answerBoxes(c.answers);
        bool stayedOpen = false;
        QTimer::singleShot(0, &dialog, [&] {
            dialog.Edit1->setText(QString::fromStdString(c.typed));
            if (c.enter)
                QTest::keyClick(dialog.Edit1, Qt::Key_Return);
            else
                dialog.Button2->click();
            // A refused directory keeps the dialog open: cancel it then.
            stayedOpen = dialog.isVisible();
            if (stayedOpen)
                dialog.Button3->click();
        });
        EXPECT_EQ(dialog.Execute(), !c.taken.empty());
        EXPECT_EQ(stayedOpen, c.taken.empty());
        EXPECT_EQ(dialog.Path, c.taken);
        EXPECT_EQ(shownTexts(), c.boxes);
    }
    EXPECT_FALSE(fs::exists(files.file("missing")));
    EXPECT_TRUE(fs::is_directory(files.file("new/deeper")));
}

// Enter where the keyboard is in the project dialogs: in a field, a type button, a check box or
// the base-class list it is the default button OK; on a button that has the keyboard it presses
// that button.
TEST_F(ProjectDialogsTest, EnterIsTheDefaultButtonOrTheButtonThatHasTheKeyboard)
{
    TProjectFile::NewProject("Calc", files.path(), 1, 0, 610);
    TNewProject newProject;
    TGetNewProFileName newFile;
    TNewProPath projectPath;
    const auto fillNewProject = [&] {
        newProject.Edit1->setText(QStringLiteral("Demo"));
        newProject.Edit2->setText(QString::fromStdString(files.path()));
    };
    const auto fillProjectPath = [&] { projectPath.Edit1->setText(QString::fromStdString(files.path())); };
    struct Case {
        const char* what;
        QDialog* dialog;
        std::function<bool()> execute;
        std::function<void()> fill;
        QWidget* keyboard; // null: Tab from the name field, to the directory field
        bool accepted;     // else cancelled
    };
    // Each use opens with the keyboard in the first field, also after one that ended on a button.
    const Case cases[] = {
        {"new project: Cancel", &newProject, [&] { return newProject.Execute(); }, fillNewProject, newProject.Button3,
         false},
        {"new project: the directory field, reached with Tab", &newProject, [&] { return newProject.Execute(); },
         fillNewProject, nullptr, true},
        {"new project: a type button", &newProject, [&] { return newProject.Execute(); }, fillNewProject,
         newProject.RadioButton2, true},
        {"new project: an import box", &newProject, [&] { return newProject.Execute(); }, fillNewProject,
         newProject.CheckBox3, true},
        {"new file: the name field", &newFile, [&] { return newFile.Execute(); }, [] {}, newFile.Edit1, true},
        {"new file: the base class", &newFile, [&] { return newFile.Execute(); }, [] {}, newFile.ComboBox1, true},
        {"project path: Cancel", &projectPath, [&] { return projectPath.Execute(); }, fillProjectPath,
         projectPath.Button3, false},
        {"project path: the field", &projectPath, [&] { return projectPath.Execute(); }, fillProjectPath,
         projectPath.Edit1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool closedByEnter = false;
        QTimer::singleShot(0, c.dialog, [&] {
            // The keys go where the keyboard is once the dialog has it.
            EXPECT_TRUE(QTest::qWaitForWindowActive(c.dialog));
            EXPECT_EQ(QApplication::focusWidget(), c.dialog->findChild<QLineEdit*>(QStringLiteral("Edit1")));
            c.fill();
            if (c.keyboard) {
                c.keyboard->setFocus();
            } else {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                EXPECT_EQ(QApplication::focusWidget(), newProject.Edit2);
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            closedByEnter = !c.dialog->isVisible();
            if (!closedByEnter)
                c.dialog->reject();
        });
        EXPECT_EQ(c.execute(), c.accepted);
        EXPECT_TRUE(closedByEnter);
        EXPECT_TRUE(boxes.shown().empty());
    }
}

// The Save as dialog opens on the project's own file and takes an existing project file without a
// question of its own: the command asks once about every file it would write over.
TEST_F(ProjectDialogsTest, SaveAsDialogOpensOnTheProjectAndLeavesTheOverwriteQuestionToTheCommand)
{
    const std::string existing = files.write("Other.qnp", "[PROJECT]\n");
    QtProjectDialogs dialogs;
    std::optional<std::pair<std::string, std::string>> openedOn; // folder and name first shown
    bool dialogAsked = false;
    bool gaveUp = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    QTimer user;
    // The user types the file's path into the name field and presses Save, again and again
    // until the dialog has closed: the dialog's loading of the directory in the background may
    // empty the field before Save takes it. A dialog still open at the deadline is cancelled,
    // and the test fails instead of hanging.
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            dialogAsked = true;
            box->button(QMessageBox::Yes)->click();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            if (std::chrono::steady_clock::now() > deadline) {
                gaveUp = true;
                dialog->reject();
                return;
            }
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!openedOn)
                openedOn.emplace(dialog->directory().absolutePath().toStdString(),
                                 name ? name->text().toStdString() : std::string());
            if (name)
                name->setText(QString::fromStdString(existing));
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection); // as the Save button does
        }
    });
    user.start(10);
    EXPECT_EQ(dialogs.SaveProjectFileName(platform::joinPath(files.path(), "Calc.qnp")), existing);
    EXPECT_FALSE(gaveUp);
    EXPECT_FALSE(dialogAsked);
    ASSERT_TRUE(openedOn.has_value());
    EXPECT_EQ(openedOn->first, std::filesystem::canonical(files.path()).string());
    EXPECT_EQ(openedOn->second, "Calc.qnp");
}

TEST_F(ProjectDialogsTest, NewFileNameRefusesListedNamesAndChoosesFrameEachTime)
{
    TProjectFile::NewProject("Calc", files.path(), 1, 0, 610);
    TProjectFile::AddFile("Tools.java", false);
    TGetNewProFileName dialog;
    EXPECT_EQ(dialog.ComboBox1->count(), 148);
    EXPECT_FALSE(dialog.ComboBox1->isEditable());
    EXPECT_EQ(dialog.Edit1->text().toStdString(), "Noname");

    struct Step {
        QString name;
        bool insertion;
        QString base;
        bool accepted;
        bool refusedWithBox;
    };
    const Step steps[] = {
        {"", false, "Panel", false, false},
        {"To.ols", false, "Panel", false, false},
        {"TOOLS", false, "Panel", false, true}, // the project lists Tools.java, in any letter case
        {"Tools", true, "(None)", true, false}, // Tools.ins is another file
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name.toStdString());
        boxes.clear();
        QTimer::singleShot(0, &dialog, [&dialog, &step] {
            EXPECT_EQ(dialog.ComboBox1->currentText().toStdString(), "Frame");
            dialog.Edit1->setText(step.name);
            (step.insertion ? dialog.RadioButton2 : dialog.RadioButton1)->setChecked(true);
            dialog.ComboBox1->setCurrentText(step.base);
            dialog.Button1->click();
            if (dialog.isVisible())
                dialog.Button2->click();
        });
        EXPECT_EQ(dialog.Execute(), step.accepted);
        EXPECT_EQ(boxes.shown().size(), step.refusedWithBox ? 1u : 0u);
        if (step.refusedWithBox) {
            EXPECT_EQ(boxes.shown()[0].text, notices::messageText(notices::ER_M_PROJECTEXISTS));
        }
    }
    EXPECT_EQ(dialog.FileName, "Tools.ins");
    EXPECT_EQ(dialog.Extension, ".ins");
    EXPECT_EQ(dialog.BaseClass, "(None)");
}

TEST_F(ProjectDialogsTest, OverviewShowsTheProjectAndItsFacts)
{
    workbench::testing::RecordingMainFormLinks links;
    TMainForm mainForm(links);
    TTabform tabform;
    TProjectOverview overview(mainForm);
    overview.SetTabform(&tabform);

    // Without an open project nothing shows.
    overview.Start();
    EXPECT_FALSE(overview.isVisible());

    TProjectFile::NewProject("Calc", files.path(), 2, 0, 610);
    Vars->Project.Time = 3725;
    TProjectFile::AddFile("Calc.java", true);
    TProjectFile::AddFile("Calc.html", false);
    overview.Start();
    EXPECT_TRUE(overview.isVisible());
    ASSERT_EQ(overview.TreeView1->topLevelItemCount(), 1);
    QTreeWidgetItem* root = overview.TreeView1->topLevelItem(0);
    EXPECT_EQ(root->text(0).toStdString(), "Calc.qnp");
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->text(0).toStdString(), "Calc.java");
    EXPECT_EQ(root->child(1)->text(0).toStdString(), "Calc.html");
    EXPECT_EQ(overview.Edit1->text().toStdString(), "Name: Calc");
    EXPECT_EQ(overview.Edit2->text().toStdString(), "Directory: " + files.path());
    EXPECT_EQ(overview.Edit3->text().toStdString(), "Type: Twitter");
    EXPECT_EQ(overview.Edit4->text().toStdString(), "Worktime: 1:2:5");
    EXPECT_TRUE(mainForm.item("Projectoverview1")->isVisible());
    ASSERT_EQ(mainForm.WindowBar->buttons().size(), 1u);

    // A converted project keeps the type text shown before. The files come in one insertion
    // after the project's, however many there are.
    Vars->Project.ProjectType = 5;
    int insertions = 0;
    const QMetaObject::Connection counting =
        QObject::connect(overview.TreeView1->model(), &QAbstractItemModel::rowsInserted, [&] { ++insertions; });
    overview.BuildTree();
    QObject::disconnect(counting);
    EXPECT_EQ(insertions, 2);
    EXPECT_EQ(overview.Edit3->text().toStdString(), "Type: Twitter");
    // The rebuilt tree has items of its own.
    ASSERT_EQ(overview.TreeView1->topLevelItemCount(), 1);
    root = overview.TreeView1->topLevelItem(0);
    ASSERT_EQ(root->childCount(), 2);

    // A double click shows the page of the file; the root or a file without a page changes none.
    TEditor* java = tabform.NewEditor(files.file("Calc.java"));
    TEditor* other = tabform.NewEditor(files.file("Other.java"));
    ASSERT_EQ(tabform.ActiveEditor, other);
    overview.TreeView1->setCurrentItem(root->child(1));
    overview.TreeView1DblClick();
    EXPECT_EQ(tabform.ActiveEditor, other);
    overview.TreeView1->setCurrentItem(root);
    overview.TreeView1DblClick();
    EXPECT_EQ(tabform.ActiveEditor, other);
    overview.TreeView1->setCurrentItem(root->child(0));
    overview.TreeView1DblClick();
    EXPECT_EQ(tabform.ActiveEditor, java);
    EXPECT_TRUE(tabform.isVisible());

    overview.Stop();
    EXPECT_FALSE(overview.isVisible());
    EXPECT_FALSE(mainForm.item("Projectoverview1")->isVisible());
    EXPECT_TRUE(mainForm.WindowBar->buttons().empty());
    Vars->Project.Open = false;
}
