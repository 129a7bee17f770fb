// The compiler options dialog: the workbench-wide options without a project, the project's
// options and compile order with one, the moves at the ends, Cancel, the restart notice, and the
// listed names that the compile order leaves out but keeps, a class path refused whole where it
// would not fit, and one too long already stored in whole entries with those left out named.
#include "CompileFixture.h"

#include "workbench/Build/TCompileroptions.h"
#include "workbench/Project/TProjectFile.h"

#include "platform/Beep.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QListWidget>

using namespace compile_testing;

namespace {

class CompilerOptionsTest : public CompileFixture {
protected:
    build::TCompileroptions& dialog() { return build().Compileroptions(); }

    // Runs the dialog's command; `edit` works on the shown dialog, then OK or Cancel ends it.
    void execute(const std::function<void(build::TCompileroptions&)>& edit, bool confirm)
    {
        QTimer::singleShot(0, [&] {
            edit(dialog());
            (confirm ? dialog().OKBtn : dialog().CancelBtn)->click();
        });
        run("Compiler1");
    }

    std::vector<std::string> listed() { return dialog().CompileOrder(); }
};

} // namespace

TEST_F(CompilerOptionsTest, WithoutAProjectTheSettingsAreEdited)
{
    TCompilerOptionsRec stored;
    stored.Debug = true;   // a flag javac 17 lacks keeps its key
    stored.Depend = true;
    stored.Classpath = "/opt/Lib";
    Init::SetCompilerOptions(stored);

    execute(
        [&](build::TCompileroptions& shown) {
            EXPECT_FALSE(shown.ListBox1->isEnabled());
            EXPECT_FALSE(shown.SpeedButton1->isEnabled());
            EXPECT_FALSE(shown.Label1->isEnabled());
            EXPECT_TRUE(shown.CheckBox1->isChecked());
            EXPECT_TRUE(shown.CheckBox2->isChecked());
            EXPECT_TRUE(shown.CheckBox3->isChecked());
            EXPECT_EQ(shown.Edit1->text().toStdString(), "/opt/Lib");
            shown.CheckBox2->setChecked(false);
            shown.CheckBox8->setChecked(true);
        },
        true);
    EXPECT_TRUE(boxes.shown().empty()); // the class path is unchanged
    TCompilerOptionsRec expected = stored;
    expected.Debuginfo = false;
    expected.Deprecated = true;
    EXPECT_EQ(Init::GetCompilerOptions(), expected);

    // A changed class path is kept as typed and asks for a restart.
    execute([](build::TCompileroptions& shown) { shown.Edit1->setText("/home/Ann/Classes:/opt/x.jar"); }, true);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, notices::messageText(notices::ER_M_PLEASERESTART));
    EXPECT_EQ(boxes.shown()[0].caption, notices::titleText(notices::ER_T_ATTENTION));
    EXPECT_EQ(Init::GetCompilerOptions().Classpath, "/home/Ann/Classes:/opt/x.jar");

    // Cancel changes nothing.
    execute([](build::TCompileroptions& shown) {
        shown.CheckBox1->setChecked(false);
        shown.Edit1->setText("/else");
    }, false);
    EXPECT_EQ(Init::GetCompilerOptions().Classpath, "/home/Ann/Classes:/opt/x.jar");
    EXPECT_TRUE(Init::GetCompilerOptions().Debug);
    EXPECT_EQ(boxes.shown().size(), 1u);
}

// The class path holds at most 254 characters. What would make it longer is refused whole, with
// a beep and a note that says why: a paste that does not fit loses no entry silently.
TEST_F(CompilerOptionsTest, AClassPathThatWouldNotFitIsRefusedWhole)
{
    TCompilerOptionsRec stored;
    stored.Classpath = "/opt/" + std::string(245, 'a'); // 250 characters
    Init::SetCompilerOptions(stored);
    int beeps = 0;
    platform::setBeepHandler([&] { ++beeps; });
    const std::string note = notices::messageText(notices::ER_M_CLASSPATHTOOLONG);
    struct Edit {
        const char* what;
        QString pasted;      // pasted at the end; empty: the key 'x' typed there
        int expectedLength;  // of the field afterwards
        bool refused;
    };
    const Edit edits[] = {
        {"a paste of one entry too long", ":/opt/b.jar", 250, true},
        {"a paste that fits exactly", ":/cd", 254, false},
        {"a key at the limit", "", 254, true},
    };
    execute(
        [&](build::TCompileroptions& shown) {
            EXPECT_FALSE(shown.ClasspathNote->isVisible());
            shown.Edit1->setFocus();
            for (const Edit& edit : edits) {
                SCOPED_TRACE(edit.what);
                const QString before = shown.Edit1->text();
                const int beepsBefore = beeps;
                shown.Edit1->end(false);
                if (edit.pasted.isEmpty()) {
                    QTest::keyClick(shown.Edit1, Qt::Key_X);
                } else {
                    QApplication::clipboard()->setText(edit.pasted);
                    QTest::keyClick(shown.Edit1, Qt::Key_V, Qt::ControlModifier);
                }
                EXPECT_EQ(shown.Edit1->text().size(), edit.expectedLength);
                EXPECT_EQ(shown.Edit1->text().toStdString(), (edit.refused ? before : before + edit.pasted).toStdString());
                EXPECT_EQ(beeps - beepsBefore, edit.refused ? 1 : 0);
                EXPECT_EQ(shown.ClasspathNote->isVisible(), edit.refused);
                if (edit.refused)
                    EXPECT_EQ(shown.ClasspathNote->text().toStdString(), note);
            }
        },
        true);
    platform::setBeepHandler({});
    EXPECT_EQ(Init::GetCompilerOptions().Classpath, stored.Classpath + ":/cd");

    // The dialog shown again has no note.
    execute([&](build::TCompileroptions& shown) { EXPECT_FALSE(shown.ClasspathNote->isVisible()); }, false);
}

// A class path that stands longer than 254 characters already (the settings or a project file
// written elsewhere) is shown whole with a note: an edit that does not lengthen it is taken, so
// the user can always shorten it, one that would lengthen it is refused, and OK stores only
// the entries that fit, whole, and names those left out.
TEST_F(CompilerOptionsTest, AClassPathTooLongAlreadyCanBeShortenedAndOnlyWhatFitsIsStored)
{
    const std::string first = "/opt/" + std::string(195, 'a'); // 200 characters
    const std::string second = "/opt/b.jar";
    TCompilerOptionsRec stored;
    stored.Classpath = first + ":" + second + ":/opt/" + std::string(55, 'c'); // 272 characters
    Init::SetCompilerOptions(stored);
    int beeps = 0;
    platform::setBeepHandler([&] { ++beeps; });
    const std::string tooLong = notices::messageText(notices::ER_M_CLASSPATHCUT);
    const std::string refused = notices::messageText(notices::ER_M_CLASSPATHTOOLONG);
    struct Edit {
        const char* what;
        std::function<void(QLineEdit&)> act; // at the end of the field, which has the keyboard
        int expectedLength;
        bool refused;
    };
    const Edit edits[] = {
        {"a key", [](QLineEdit& field) { QTest::keyClick(&field, Qt::Key_X); }, 272, true},
        {"Backspace", [](QLineEdit& field) { QTest::keyClick(&field, Qt::Key_Backspace); }, 271, false},
        {"a key over five selected characters",
         [](QLineEdit& field) {
             field.cursorBackward(true, 5);
             QTest::keyClick(&field, Qt::Key_Y);
         },
         267, false},
        {"a paste", [](QLineEdit& field) {
             QApplication::clipboard()->setText("zz");
             QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
         }, 267, true},
    };
    execute(
        [&](build::TCompileroptions& shown) {
            EXPECT_EQ(shown.Edit1->text().toStdString(), stored.Classpath);
            EXPECT_TRUE(shown.ClasspathNote->isVisible());
            EXPECT_EQ(shown.ClasspathNote->text().toStdString(), tooLong);
            shown.Edit1->setFocus();
            for (const Edit& edit : edits) {
                SCOPED_TRACE(edit.what);
                const int beepsBefore = beeps;
                shown.Edit1->end(false);
                edit.act(*shown.Edit1);
                EXPECT_EQ(shown.Edit1->text().size(), edit.expectedLength);
                EXPECT_EQ(beeps - beepsBefore, edit.refused ? 1 : 0);
                EXPECT_TRUE(shown.ClasspathNote->isVisible());
                EXPECT_EQ(shown.ClasspathNote->text().toStdString(), edit.refused ? refused : tooLong);
            }
        },
        true);
    // The last entry did not fit: a box names it, and the restart notice says the class path
    // changed.
    EXPECT_EQ(Init::GetCompilerOptions().Classpath, first + ":" + second);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text,
              notices::messageText(notices::ER_M_CLASSPATHLEFTOUT) + "\n/opt/" + std::string(49, 'c') + "y");
    EXPECT_EQ(boxes.shown()[1].text, notices::messageText(notices::ER_M_PLEASERESTART));

    // Shortened below the limit, the field takes keys again as long as they fit.
    stored.Classpath = std::string(256, 'd');
    Init::SetCompilerOptions(stored);
    execute(
        [&](build::TCompileroptions& shown) {
            shown.Edit1->setFocus();
            shown.Edit1->end(false);
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(shown.Edit1, Qt::Key_Backspace);
            EXPECT_FALSE(shown.ClasspathNote->isVisible());
            QTest::keyClick(shown.Edit1, Qt::Key_E);
            QTest::keyClick(shown.Edit1, Qt::Key_F);
            EXPECT_TRUE(shown.ClasspathNote->isVisible());
            EXPECT_EQ(shown.ClasspathNote->text().toStdString(), refused);
        },
        true);
    platform::setBeepHandler({});
    EXPECT_EQ(Init::GetCompilerOptions().Classpath, std::string(253, 'd') + "e");

    // A first entry alone too long is not cut to a path that names something else: none of the
    // entries is stored, and the box names them all.
    const std::string deep = "/home/Ann/" + std::string(250, 'd');
    stored.Classpath = deep + ":/opt/x.jar";
    Init::SetCompilerOptions(stored);
    boxes.clear();
    execute([](build::TCompileroptions&) {}, true);
    EXPECT_EQ(Init::GetCompilerOptions().Classpath, "");
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, notices::messageText(notices::ER_M_CLASSPATHLEFTOUT) + "\n" + deep + "\n/opt/x.jar");
}

// With a project open, the dialog edits the project's options and its compile order, which the
// project file keeps and the next compile follows.
TEST_F(CompilerOptionsTest, WithAProjectItsOptionsAndCompileOrder)
{
    for (const char* source : {"A", "B", "C"})
        files.write(std::string("calc/") + source + ".java", std::string("class ") + source + " {}\n");
    files.write("calc/Calc.java", "public class Calc { A a; B b; C c; }\n");
    files.write("calc/Calc.html", "<applet code=Calc.class></applet>\n");
    project().open(files.file("calc"), "Calc", 1, {"A.java", "B.java", "Calc.html", "C.java", "Calc.java"}, {"Calc.java"});
    ASSERT_TRUE(Vars->Project.Open);

    // The main source is not listed; moving the first up or the last down does nothing.
    execute(
        [&](build::TCompileroptions& shown) {
            EXPECT_TRUE(shown.ListBox1->isEnabled());
            EXPECT_EQ(listed(), (std::vector<std::string>{"A.java", "B.java", "Calc.html", "C.java"}));
            shown.ListBox1->setCurrentRow(0);
            shown.SpeedButton1->click();
            shown.ListBox1->setCurrentRow(3);
            shown.SpeedButton2->click();
            EXPECT_EQ(listed(), (std::vector<std::string>{"A.java", "B.java", "Calc.html", "C.java"}));
            shown.ListBox1->setCurrentRow(3);
            shown.SpeedButton1->click();
            shown.SpeedButton1->click();
            shown.ListBox1->setCurrentRow(0);
            shown.SpeedButton2->click();
            shown.CheckBox7->setChecked(true);
        },
        true);
    const std::vector<std::string> order = {"C.java", "A.java", "B.java", "Calc.html", "Calc.java"};
    EXPECT_EQ(workbench::TProjectFile::GetFiles(), order);
    EXPECT_TRUE(workbench::TProjectFile::IsVisualForm("Calc.java"));
    EXPECT_TRUE(workbench::TProjectFile::ReadCompilerOptions().Verbose);
    EXPECT_EQ(Init::GetCompilerOptions(), TCompilerOptionsRec{}); // the settings stay

    // Cancel after moves writes nothing.
    execute(
        [&](build::TCompileroptions& shown) {
            shown.ListBox1->setCurrentRow(1);
            shown.SpeedButton1->click();
            shown.CheckBox7->setChecked(false);
        },
        false);
    EXPECT_EQ(workbench::TProjectFile::GetFiles(), order);
    EXPECT_TRUE(workbench::TProjectFile::ReadCompilerOptions().Verbose);

    // The compile follows the order, the main source last, with the project's switches.
    run("Compilieren4");
    ASSERT_EQ(runs().size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(runs()[i].ends_with(" '" + temp(order[i == 3 ? 4 : i]) + "'")) << runs()[i];
    EXPECT_NE(runs()[0].find(" -verbose "), std::string::npos);

    // Saved and opened again, the project keeps both.
    run("Save1");
    run("Close1");
    project().dialogs.openNames.push_back(files.file("calc/Calc.qnp"));
    run("Open1");
    ASSERT_TRUE(Vars->Project.Open);
    EXPECT_EQ(workbench::TProjectFile::GetFiles(), order);
    execute([&](build::TCompileroptions& shown) {
        EXPECT_EQ(listed(), (std::vector<std::string>{"C.java", "A.java", "B.java", "Calc.html"}));
        EXPECT_TRUE(shown.CheckBox7->isChecked());
    }, false);

    // A project of only its main source lists nothing.
    run("Close1");
    files.write("solo/Solo.java", "public class Solo {}\n");
    project().open(files.file("solo"), "Solo", 0, {"Solo.java"});
    execute([&](build::TCompileroptions&) { EXPECT_TRUE(listed().empty()); }, true);
    EXPECT_EQ(workbench::TProjectFile::GetFiles(), std::vector<std::string>{"Solo.java"});
}

// A project file may list names that are no plain file names of the project directory (a path,
// a name with blanks around it): such files are neither opened nor compiled, and the compile
// order leaves them out, but confirming the dialog keeps them in the project file, each in its
// place.
TEST_F(CompilerOptionsTest, TheCompileOrderKeepsEveryListedName)
{
    for (const char* source : {"A", "B", "Calc"})
        files.write(std::string("calc/") + source + ".java", std::string("class ") + source + " {}\n");
    project().open(files.file("calc"), "Calc", 0, {"A.java", "../shared/Util.java", "B.java", "Calc.java", "lib/Old.java"});
    ASSERT_TRUE(Vars->Project.Open);

    execute(
        [&](build::TCompileroptions& shown) {
            EXPECT_EQ(listed(), (std::vector<std::string>{"A.java", "B.java"}));
            shown.ListBox1->setCurrentRow(1);
            shown.SpeedButton1->click();
        },
        true);
    EXPECT_EQ(workbench::TProjectFile::GetFiles(),
              (std::vector<std::string>{"B.java", "../shared/Util.java", "A.java", "lib/Old.java", "Calc.java"}));
}
