// The workbench under a display of its own with the real designer, through its own commands: a
// new application project opens its form and shows the inspector; a Button, a Label, a List and a
// TextField are placed with the mouse, the Label's text is set in the inspector, the List's
// entries in the item editor, the Button's action listener added by a double-click, the Button
// moved and the TextField deleted; the source then holds each line once, the compile command
// builds the project, and the run command shows its frame with the components where they were
// placed. The applet assistant from the Tools menu makes an applet that, saved under a name of
// the user's, compiles and shows in the applet host. A bean project's form takes components and
// a bean with its listener. Each test runs in a process of its own (one workbench a process).
#include "designer/tests/DesignerWorkbench.h"

#include "designer/client/TVisualForms.h"
#include "designer/controller/TVForms.h"
#include "designer/editors/TFontEdit.h"
#include "designer/editors/TItemEdit.h"
#include "designer/editors/TMenuEdit.h"
#include "designer/inspector/TIButton.h"
#include "designer/inspector/TICombobox.h"
#include "designer/inspector/TIEdit.h"
#include "designer/inspector/TIPanel.h"
#include "designer/inspector/TInspector.h"
#include "designer/wizard/TAppletwizard.h"
#include "editor/helpers/JavaText.h"
#include "editor/filetypes/RecordingFileTypes.h"
#include "editor/pages/TEditor.h"
#include "editor/pages/TTabform.h"
#include "editor/settings/Init.h"
#include "editor/settings/TVars.h"
#include "editor/settings/TxInifile.h"
#include "java/appletviewer/testing/X11Windows.h"
#include "notices/Notices.h"
#include "platform/FileIO.h"
#include "platform/MessageBox.h"
#include "platform/TextCodec.h"
#include "platform/testing/ScopedVariables.h"
#include "platform/testing/TestApplication.h"
#include "workbench/Core/TMainForm.h"
#include "workbench/Main/WorkbenchProgram.h"
#include "workbench/Palette/PaletteCommands.h"
#include "workbench/Palette/PalettePages.h"
#include "workbench/Project/TProjectFile.h"
#include "workbench/Project/tests/ScriptedProjectDialogs.h"
#include "workbench/Run/RunCommands.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <map>
#include <sstream>

namespace fs = std::filesystem;
using namespace design_testing;

namespace {

// A value of the project's form description: section <form>.<name>.
std::string stored(const std::string& form, const std::string& name, const std::string& key)
{
    return TxInifile(workbench::TProjectFile::WorkingCopy()).readString(form + "." + name, key, "");
}

std::string stored(const std::string& name, const std::string& key)
{
    return stored("Designed", name, key);
}

size_t objectCount(const std::string& form = "Designed")
{
    return TxInifile(workbench::TProjectFile::WorkingCopy()).readSection(form + ".Visuals").size();
}

// One run of the workbench: body runs once start-up is over, then the main window closes.
void runWorkbench(const std::function<void(workbench::WorkbenchProgram&)>& body)
{
    workbench::WorkbenchProgram program("");
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        workbench::TMainForm* form = program.mainForm();
        if (!form || !form->StartupDone || form->Busy)
            return;
        driver.stop();
        // Whatever fails in the body, the workbench closes; pages it left unsaved are not asked about.
        struct Closer {
            workbench::WorkbenchProgram& program;
            ~Closer()
            {
                TTabform* pages = program.programCommands().Tabform();
                for (int32_t i = 0; TEditor* page = pages->GetEditorByIdent(i); ++i)
                    page->xEditor->Modified = false;
                program.mainForm()->close();
            }
        } closer{program};
        body(program);
    });
    driver.start();
    EXPECT_EQ(program.run(), 0);
}

std::string pageText(TEditor& page)
{
    std::string text;
    for (const std::u32string& line : page.xEditor->Lines)
        text += platform::toUtf8(line) + "\n";
    return text;
}

// Components of the Visuals page, each placed with a click into the form at (x, y) of its own.
struct Placing {
    const char* button;
    int x;
    int y;
};
void place(workbench::TMainForm& mainForm, const std::string& form, std::initializer_list<Placing> placed)
{
    for (const Placing& object : placed) {
        const size_t before = objectCount(form);
        mainForm.speedButton(object.button)->click();
        robot({"click", std::to_string(kFormLeft + object.x), std::to_string(kFormTop + object.y)});
        pumpUntil([&] { return objectCount(form) == before + 1; });
    }
}

// The shown dialog of that class (the modal ones run their own loop).
template <class Dialog>
Dialog* shownDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<Dialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// Selects an object as the user does in the inspector's list.
void choose(TInspector& inspector, const std::string& entry)
{
    const int index = inspector.ObjectListCombo->findText(QString::fromStdString(entry));
    ASSERT_GE(index, 0) << entry;
    inspector.ObjectListCombo->setCurrentIndex(index);
    emit inspector.ObjectListCombo->activated(index);
    ASSERT_EQ(inspector.ShownName(), entry.substr(entry.find(' ') + 1));
}

// The save dialog: the name given, or the one proposed when none is.
class ScriptedSave : public workbench::FileDialogs {
public:
    std::string name;
    std::vector<std::string> presets;
    std::string OpenFileName() override { return {}; }
    std::string SaveFileName(const std::string& preset) override
    {
        presets.push_back(preset);
        return name.empty() ? preset : name;
    }
    workbench::PrintChoice Print(QPrinter&) override { return workbench::PrintChoice::Cancelled; }
    std::string PdfFileName(const std::string&) override { return {}; }
    void PrintSetup(QPrinter&) override {}
};

// The components of a compiled form's class, as FrameCheck prints them; with "texts", the texts
// of an application's frame.
std::string componentsOf(const std::string& cls, const ProgramTree& tree, const std::string& what = "")
{
    testing_support::ScratchDir run;
    std::vector<std::string> arguments = {
        "-classpath",
        platform::dataPath("OUTPUT") + ":" + tree.file("lib") + ":" + tree.file("userlib") + ":"
            + std::getenv("MERIDOLE_DESIGNER_TEST_CLASSES"),
        "FrameCheck", cls};
    if (!what.empty())
        arguments.push_back(what);
    EXPECT_EQ(runKitProgram("java", arguments, run.path(), run.file("check.err")), 0)
        << platform::readFileBytes(run.file("check.err")).value_or("");
    return platform::readFileBytes(run.file("check.err.out")).value_or("");
}

// A line of FrameCheck's texts: the text with "\\" for a backslash and "\\uXXXX" for every UTF-16 unit
// outside printable ASCII.
std::string shownLine(const std::string& where, const std::string& text)
{
    std::string line = where + "=";
    for (const QChar c : QString::fromStdString(text)) {
        if (c == u'\\')
            line += "\\\\";
        else if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            line += static_cast<char>(c.unicode());
        else
            line += QString::asprintf("\\u%04X", c.unicode()).toStdString();
    }
    return line + "\n";
}

// Types a text key by key, as the keyboard or its input method gives it (a character beyond
// Latin-1 comes as the text of a key of its own).
void typeText(QWidget* widget, const std::string& text)
{
    for (const QChar c : QString::fromStdString(text)) {
        if (c.unicode() < 0x80) {
            QTest::keyClicks(widget, QString(c));
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Types a text into an inspector row and confirms it with Enter, as the user does.
void typeIntoRow(QLineEdit* row, const std::string& text)
{
    row->selectAll();
    typeText(row, text);
    QTest::keyClick(row, Qt::Key_Return);
}

} // namespace

// Each test runs one workbench with scratch settings and program tree, the file types recorded,
// message boxes scripted and the project dialogs played by the test.
class FormToolsRoundTrip : public ::testing::Test {
protected:
    FormToolsRoundTrip()
    {
        testing_support::application();
        Init::SetShowTutorial(false);
        Init::SetDirsSet(); // the first start's directories dialog is modal
    }
    void SetUp() override { ASSERT_NE(std::getenv("DISPLAY"), nullptr); }

    // A new project of that type, made with the New command in a directory of that name; its
    // main source's page, whose form the designer shows.
    TEditor* newProject(workbench::WorkbenchProgram& program, const std::string& name,
                        QRadioButton* workbench::TNewProject::*type)
    {
        dialogs.newProject = dynamic_cast<workbench::TNewProject*>(program.forms().form("TNewProject"));
        dialogs.newProPath = dynamic_cast<workbench::TNewProPath*>(program.forms().form("TNewProPath"));
        dialogs.newFileName = dynamic_cast<workbench::TGetNewProFileName*>(program.forms().form("TGetNewProFileName"));
        EXPECT_TRUE(dialogs.newProject && dialogs.newProPath && dialogs.newFileName);
        program.programCommands().Project().SetDialogs(&dialogs);
        program.mainForm()->Options.Shrinkinspector = false;
        const std::string directory = files.file(name);
        fs::create_directories(directory);
        dialogs.newProjects.push_back(workbench::testing::newProjectEntries(name, directory, type));
        program.mainForm()->item("New1")->trigger();
        EXPECT_TRUE(Vars->Project.Open);
        EXPECT_TRUE(x11testing::waitForWindow(name));
        return program.programCommands().Tabform()->GetEditorByName(directory + "/" + name + ".java");
    }

    testing_support::ScratchEnvironment environment;
    ProgramTree tree;
    testing_support::ScratchDir files;
    filetypes::RecordingFileTypes registry;
    filetypes::ScopedFileTypeRegistry registryScope{registry};
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedMessageBoxPresenter boxScope{boxes};
    workbench::testing::ScriptedProjectDialogs dialogs;
};

TEST_F(FormToolsRoundTrip, ADesignedApplicationCompilesAndShowsItsComponents)
{
    std::string text;
    pid_t running = 0;

    runWorkbench([&](workbench::WorkbenchProgram& program) {
        workbench::ProgramCommands& commands = program.programCommands();
        workbench::TMainForm& form = *program.mainForm();

        // A new application project: its main source's form opens, and the inspector shows.
        TEditor* page = newProject(program, "Designed", &workbench::TNewProject::RadioButton2);
        ASSERT_NE(page, nullptr);
        TInspector* inspector = commands.Designer().Inspector();
        ASSERT_NE(inspector, nullptr);
        EXPECT_TRUE(inspector->isVisible());

        place(form, "Designed",
              {{"SpeedButton46", 40, 60}, {"SpeedButton4", 40, 140}, {"SpeedButton59", 200, 60}, {"SpeedButton54", 200, 200}});
        ASSERT_EQ(objectCount(), 4u);

        // The Label's text, typed into the inspector.
        choose(*inspector, "Label Label1");
        ASSERT_NE(inspector->ValueRow("Text"), nullptr);
        QLineEdit* labelText = inspector->ValueRow("Text")->Edit();
        labelText->selectAll();
        QTest::keyClicks(labelText, "Hello");
        QTest::keyClick(labelText, Qt::Key_Return);
        EXPECT_EQ(stored("Label1", "Text"), "Hello");
        // MERIDOLE_FORMTOOLS_SHOT=<file.png> keeps a picture of the screen with the Label's rows.
        if (const char* shot = std::getenv("MERIDOLE_FORMTOOLS_SHOT"))
            robot({"capture", "0", "0", "1280", "1024", shot});

        // The List's entries in the item editor.
        choose(*inspector, "List List1");
        QTimer::singleShot(0, [] {
            auto* editor = shownDialog<TItemEdit>();
            ASSERT_NE(editor, nullptr);
            QTest::keyClicks(editor->Memo1, "red");
            QTest::keyClick(editor->Memo1, Qt::Key_Return);
            QTest::keyClicks(editor->Memo1, "green");
            QTest::mouseClick(editor->Button1, Qt::LeftButton);
        });
        ASSERT_NE(inspector->ValueRow("Items"), nullptr);
        QTest::mouseClick(inspector->ValueRow("Items")->Button(), Qt::LeftButton);
        EXPECT_EQ(stored("List1", "Items1"), "green");

        // The Button's action listener, by a double-click on its event.
        choose(*inspector, "Button Button1");
        ASSERT_NE(inspector->EventRow("actionPerformed"), nullptr);
        QTest::mouseDClick(inspector->EventRow("actionPerformed")->Edit(), Qt::LeftButton);

        // The Button moved with the mouse, the TextField deleted.
        const int left = std::stoi(stored("Button1", "Left"));
        const int top = std::stoi(stored("Button1", "Top"));
        robot({"drag", std::to_string(kFormLeft + left + 20), std::to_string(kFormTop + top + 10),
               std::to_string(kFormLeft + left + 100), std::to_string(kFormTop + top + 50)});
        pumpUntil([&] { return stored("Button1", "Left") != std::to_string(left); });
        EXPECT_NE(stored("Button1", "Left"), std::to_string(left));
        choose(*inspector, "TextField TextField1");
        form.item("Deletecomponent1")->trigger();
        pumpUntil([] { return objectCount() == 3; });
        EXPECT_EQ(objectCount(), 3u);

        text = pageText(*page);
        commands.Tabform()->ChooseEditor(page);
        form.item("Compilieren4")->trigger();
        EXPECT_TRUE(fs::exists(platform::dataPath("OUTPUT/Designed.class"))) << text;
        EXPECT_TRUE(boxes.shown().empty()) << boxes.shown().front().text;

        // The run command shows the program's frame, titled as the designer's form.
        form.item("Start5")->trigger();
        ASSERT_TRUE(boxes.shown().empty()) << boxes.shown().front().text;
        running = commands.Run().Road().ProcessInfo();
        ASSERT_NE(running, 0);
        EXPECT_TRUE(x11testing::waitForWindows("Designed", 2));
        // MERIDOLE_FORMTOOLS_FRAME=<file.png> keeps a picture of the screen with the program's frame.
        if (const char* shot = std::getenv("MERIDOLE_FORMTOOLS_FRAME")) {
            pumpUntil([] { return false; }, std::chrono::seconds(2)); // painted
            EXPECT_TRUE(x11testing::saveScreenshot(shot));
        }
    });
    // The program ended with the workbench.
    ASSERT_NE(running, 0);
    EXPECT_TRUE(::kill(running, 0) != 0 && errno == ESRCH);
    EXPECT_TRUE(x11testing::waitUntilGone("Designed"));

    // No line of the objects' code is doubled or left over.
    EXPECT_EQ(text.find("TextField1"), std::string::npos) << text;
    std::map<std::string, int> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        for (const char* name : {"Button1", "Label1", "List1"})
            if (line.find(name) != std::string::npos)
                ++lines[line];
    for (const auto& [line, count] : lines)
        EXPECT_EQ(count, 1) << line;
    EXPECT_EQ(lines.count("      Button1.addActionListener (new Button1ActionListener (this));"), 1u) << text;
    EXPECT_EQ(lines.count("   List1.add (\"green\");"), 1u) << text;

    // The program's frame holds the components where they were placed.
    const std::string shown = componentsOf("Designed", tree);
    const auto expected = [](const std::string& cls, const std::string& name, const std::string& label) {
        return cls + " " + stored(name, "Left") + " " + stored(name, "Top") + " " + stored(name, "Width") + " "
               + stored(name, "Height") + " " + label + "\n";
    };
    EXPECT_NE(shown.find(expected("Button", "Button1", "Button")), std::string::npos) << shown;
    EXPECT_NE(shown.find(expected("Label", "Label1", "Hello")), std::string::npos) << shown;
    EXPECT_NE(shown.find(expected("List", "List1", "red,green")), std::string::npos) << shown;
    EXPECT_EQ(shown.find("TextField"), std::string::npos) << shown;
}

TEST_F(FormToolsRoundTrip, TheAppletAssistantsAppletCompilesAndShowsUnderANameOfTheUsers)
{
    const std::string templateText = platform::readFileBytes(tree.file("WIZARD/Ticker.java")).value();
    // The user's home, where the save dialog starts before any file was used.
    testing_support::ScopedVariables home("HOME", files.path());

    runWorkbench([&](workbench::WorkbenchProgram& program) {
        workbench::ProgramCommands& commands = program.programCommands();
        ScriptedSave save;
        commands.SetFileDialogs(&save);
        TAppletwizard* wizard = commands.Designer().Appletwizard();
        ASSERT_NE(wizard, nullptr);
        // The assistant's pages: the template "Scrolling text", then its four values.
        const auto answerPages = [wizard] {
            const auto entries = wizard->AppletList->findItems("Scrolling text", Qt::MatchExactly);
            ASSERT_EQ(entries.size(), 1);
            wizard->AppletList->setCurrentItem(entries.front());
            QTest::mouseClick(wizard->NextButton, Qt::LeftButton);
            wizard->EditString->setText("Designed with \"MERIDOLE\"");
            QTest::mouseClick(wizard->NextButton, Qt::LeftButton);
            wizard->EditInteger->setText("25");
            QTest::mouseClick(wizard->NextButton, Qt::LeftButton);
            wizard->ColorButtons[4]->setChecked(true);
            QTest::mouseClick(wizard->NextButton, Qt::LeftButton);
            wizard->RadioHelvetica->setChecked(true);
            QTest::mouseClick(wizard->NextButton, Qt::LeftButton);
        };
        // Applied, saved with the name proposed and compiled; twice, the second time over the
        // first applet (Yes to "Overwrite?"), from the template as it was.
        TEditor* page = nullptr;
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE("run " + std::to_string(run));
            QTimer::singleShot(0, answerPages);
            commands.MenuCommand("Appletwizard1");
            page = commands.Tabform()->ActiveEditor;
            ASSERT_NE(page, nullptr);
            // A new page, captioned as new pages are.
            EXPECT_FALSE(page->Named);
            EXPECT_EQ(page->Filename, platform::joinPath(Vars->Dirs.TEMP_PATH, "Ticker.java"));
            EXPECT_TRUE(page->xEditor->Modified);
            const std::string text = pageText(*page);
            EXPECT_NE(text.find("String Message = \"Designed with \\\"MERIDOLE\\\"\";"), std::string::npos);
            EXPECT_EQ(text.find("String Message", text.find("String Message") + 1), std::string::npos) << text;

            save.presets.clear();
            boxes.clear();
            commands.MenuCommand("Speichern1");
            EXPECT_EQ(save.presets, std::vector<std::string>{files.file("Ticker.java")});
            ASSERT_EQ(boxes.shown().size(), run == 1 ? 0u : 1u);
            if (run == 2)
                EXPECT_EQ(boxes.shown().front().text,
                          files.file("Ticker.java") + ": " + notices::messageText(notices::ER_M_FILEEXISTS));
            boxes.clear();
            EXPECT_TRUE(page->Named);
            EXPECT_EQ(page->Filename, files.file("Ticker.java"));
            commands.MenuCommand("Compilieren4");
            EXPECT_TRUE(page->xEditor->Compiled) << pageText(*page);
            EXPECT_EQ(platform::readFileBytes(tree.file("WIZARD/Ticker.java")).value(), templateText);
            if (run == 1)
                commands.MenuCommand("Schlieen1");
        }
        commands.SetFileDialogs(nullptr);

        // View shows it in the applet host, which ends with its window.
        commands.MenuCommand("Anzeigen1");
        ASSERT_TRUE(boxes.shown().empty()) << boxes.shown().front().text;
        const pid_t host = commands.Run().Road().ViewerProcess();
        ASSERT_NE(host, 0);
        ASSERT_TRUE(x11testing::waitForWindow("Ticker"));
        // MERIDOLE_FORMTOOLS_APPLET=<file.png> keeps a picture of the screen with the applet.
        if (const char* shot = std::getenv("MERIDOLE_FORMTOOLS_APPLET")) {
            pumpUntil([] { return false; }, std::chrono::seconds(2)); // painted
            EXPECT_TRUE(x11testing::saveScreenshot(shot));
        }
        ASSERT_TRUE(x11testing::closeWindow("Ticker"));
        pumpUntil([&] { return !commands.Run().Watch().watches(host); });
        EXPECT_FALSE(commands.Run().Watch().watches(host));
        EXPECT_TRUE(boxes.shown().empty()) << boxes.shown().front().text;
    });
    EXPECT_TRUE(x11testing::waitUntilGone("Ticker"));
    EXPECT_TRUE(fs::exists(platform::dataPath("OUTPUT/Ticker.class")));
    EXPECT_NE(platform::readFileBytes(files.file("Ticker.java")).value().find("Color Back = Color.gray;"), std::string::npos);
    // The template is never written.
    EXPECT_EQ(platform::readFileBytes(tree.file("WIZARD/Ticker.java")).value(), templateText);
}

// A designed form saved with its project opens again as it was saved, through Project | Open and
// through the File menu's history, in turn: the source byte for byte, not modified and not marked
// for compiling, and closing the project asks nothing. The components are placed as a user does,
// a Label, then a Button.
TEST_F(FormToolsRoundTrip, AReopenedFormProjectKeepsItsSourceAndFlags)
{
    runWorkbench([&](workbench::WorkbenchProgram& program) {
        workbench::ProgramCommands& commands = program.programCommands();
        workbench::TMainForm& form = *program.mainForm();
        TEditor* page = newProject(program, "Reopened", &workbench::TNewProject::RadioButton2);
        ASSERT_NE(page, nullptr);
        const std::string file = page->Filename;
        for (const auto& [button, x] : {std::pair{"SpeedButton4", 40}, std::pair{"SpeedButton46", 200}}) {
            const size_t before = objectCount("Reopened");
            form.speedButton(button)->click();
            robot({"click", std::to_string(kFormLeft + x), std::to_string(kFormTop + 60)});
            pumpUntil([&] { return objectCount("Reopened") == before + 1; });
        }
        ASSERT_EQ(objectCount("Reopened"), 2u);
        form.item("Save1")->trigger();
        const std::string saved = platform::readFileBytes(file).value_or("");
        const std::string savedText = pageText(*page);
        ASSERT_NE(saved.find("Label1"), std::string::npos) << saved;

        for (int reopened = 1; reopened <= 4; ++reopened) {
            const bool throughOpen = reopened % 2 == 1;
            SCOPED_TRACE(std::string(throughOpen ? "Project | Open" : "history") + ", reopened " + std::to_string(reopened));
            form.item("Close1")->trigger();
            ASSERT_FALSE(Vars->Project.Open);
            ASSERT_TRUE(x11testing::waitUntilGone("Reopened"));
            if (throughOpen) {
                dialogs.openNames.push_back(files.file("Reopened/Reopened.qnp"));
                form.item("Open1")->trigger();
            } else {
                form.item("History1")->trigger();
            }
            ASSERT_TRUE(Vars->Project.Open);
            ASSERT_TRUE(x11testing::waitForWindow("Reopened"));
            // Whatever the designer reports about the form it shows has come in.
            pumpUntil([] { return false; }, std::chrono::seconds(2));
            commands.Designer().Client()->Button1Click();
            page = commands.Tabform()->GetEditorByName(file);
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(pageText(*page), savedText);
            EXPECT_FALSE(page->xEditor->Modified);
            EXPECT_FALSE(page->xEditor->Compiled);
            EXPECT_EQ(platform::readFileBytes(file).value_or(""), saved);
        }
        form.item("Close1")->trigger();
        EXPECT_FALSE(Vars->Project.Open);
        EXPECT_EQ(platform::readFileBytes(file).value_or(""), saved);
        // No question about saving came up at any close.
        EXPECT_TRUE(boxes.shown().empty()) << boxes.shown().front().text;
    });
}

// A form belongs to its page: a project saved under a new name takes its form along, whose window
// then carries the new name and the form's size and takes components into the new name's
// description. The project stays whole: its file holds each section once and none of the old
// form's, and the form's own code in the source is made under the new name where the old name's
// stood, in the file as on the page (the class keeps its name; the old source goes along under
// its own name). Closing the project leaves no form window; opened again, the form has its size
// and the source stays as it was saved.
TEST_F(FormToolsRoundTrip, AFormFollowsItsProjectSavedUnderANewNameAndClosesWithIt)
{
    runWorkbench([&](workbench::WorkbenchProgram& program) {
        workbench::ProgramCommands& commands = program.programCommands();
        workbench::TMainForm& form = *program.mainForm();
        ASSERT_NE(newProject(program, "Original", &workbench::TNewProject::RadioButton2), nullptr);
        place(form, "Original", {{"SpeedButton46", 40, 60}, {"SpeedButton4", 200, 60}});
        // The form's size, typed into the inspector with the form chosen by a click on it.
        TInspector* inspector = commands.Designer().Inspector();
        ASSERT_NE(inspector, nullptr);
        robot({"click", std::to_string(kFormLeft + 300), std::to_string(kFormTop + 200)});
        pumpUntil([&] { return inspector->ShownName() == "Original"; });
        ASSERT_EQ(inspector->ShownName(), "Original");
        typeIntoRow(inspector->ValueRow("Width")->Edit(), "333");
        typeIntoRow(inspector->ValueRow("Height")->Edit(), "222");
        ASSERT_TRUE(x11testing::waitForWindowSize("Original", 333, 222));
        form.item("Save1")->trigger();
        const std::string original = platform::readFileBytes(files.file("Original/Original.java")).value_or("");
        ASSERT_NE(original.find("   Original.this.setSize (333, 222);\n"), std::string::npos) << original;
        std::string renamed = original;
        for (size_t at = renamed.find("Original.this"); at != std::string::npos; at = renamed.find("Original.this", at))
            renamed.replace(at, 8, "Renamed");

        fs::create_directories(files.file("Renamed"));
        dialogs.saveNames.push_back(files.file("Renamed/Renamed.qnp"));
        form.item("Speichernunter2")->trigger();
        ASSERT_EQ(Vars->Project.Name, "Renamed");
        EXPECT_TRUE(x11testing::waitUntilGone("Original"));
        ASSERT_TRUE(x11testing::waitForWindow("Renamed"));
        EXPECT_TRUE(x11testing::waitForWindowSize("Renamed", 333, 222));
        TEditor* page = commands.Tabform()->GetEditorByName(files.file("Renamed/Renamed.java"));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(pageText(*page), renamed);
        EXPECT_FALSE(page->xEditor->Modified);
        EXPECT_EQ(platform::readFileBytes(page->Filename).value_or(""), renamed);
        EXPECT_EQ(platform::readFileBytes(files.file("Renamed/Original.java")).value_or(""), original);
        // Each section once, none of the old form's.
        const auto projectFileWhole = [&] {
            const std::string saved = platform::readFileBytes(files.file("Renamed/Renamed.qnp")).value_or("");
            std::vector<std::string> sections;
            for (const std::string& line : platform::splitLines(saved))
                if (line.starts_with("["))
                    sections.push_back(line);
            std::vector<std::string> once = sections;
            std::sort(once.begin(), once.end());
            once.erase(std::unique(once.begin(), once.end()), once.end());
            EXPECT_EQ(once.size(), sections.size()) << saved;
            EXPECT_EQ(saved.find("Original]"), std::string::npos) << saved;
            EXPECT_EQ(saved.find("[Original."), std::string::npos) << saved;
            EXPECT_NE(saved.find("[Renamed.Visuals]"), std::string::npos) << saved;
            const TxInifile file(files.file("Renamed/Renamed.qnp"));
            EXPECT_EQ(file.readString("Renamed.Renamed", "Width", ""), "333") << saved;
        };
        projectFileWhole();

        // The Button and the Label came along; a TextField placed now joins them under the new name.
        place(form, "Renamed", {{"SpeedButton54", 100, 150}});
        EXPECT_EQ(objectCount("Renamed"), 3u);
        EXPECT_EQ(objectCount("Original"), 0u);
        EXPECT_EQ(VForms->Objects, (std::vector<TObjectListItem>{{"Renamed", "Button1", "Button"},
                                                                  {"Renamed", "Label1", "Label"},
                                                                  {"Renamed", "TextField1", "TextField"}}));
        form.item("Save1")->trigger();
        const std::string saved = platform::readFileBytes(page->Filename).value_or("");
        projectFileWhole();

        form.item("Close1")->trigger();
        ASSERT_FALSE(Vars->Project.Open);
        EXPECT_TRUE(x11testing::waitUntilGone("Renamed"));
        pumpUntil([] { return VForms->Objects.empty(); });
        EXPECT_TRUE(VForms->Objects.empty());
        // Whatever the designer still reports has come in.
        pumpUntil([] { return false; }, std::chrono::seconds(2));
        const std::vector<std::string> shown = x11testing::stackedTitles();
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "Original"), 0);
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "Renamed"), 0);

        dialogs.openNames.push_back(files.file("Renamed/Renamed.qnp"));
        form.item("Open1")->trigger();
        ASSERT_TRUE(Vars->Project.Open);
        ASSERT_TRUE(x11testing::waitForWindow("Renamed"));
        EXPECT_TRUE(x11testing::waitForWindowSize("Renamed", 333, 222));
        pumpUntil([] { return false; }, std::chrono::seconds(2));
        page = commands.Tabform()->GetEditorByName(files.file("Renamed/Renamed.java"));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(pageText(*page), saved);
        EXPECT_FALSE(page->xEditor->Modified);
        form.item("Close1")->trigger();
        EXPECT_TRUE(boxes.shown().empty()) << boxes.shown().front().text;
    });
}

// A bean project's main source is a panel: a Button and a bean from the Beans palette page are
// placed on its form, the bean's action listener is added by a double-click, and the compile
// command builds the bean, whose own components stand where they were placed.
TEST_F(FormToolsRoundTrip, ABeanProjectsFormTakesComponentsAndABeansListener)
{
    std::string text;

    runWorkbench([&](workbench::WorkbenchProgram& program) {
        workbench::ProgramCommands& commands = program.programCommands();
        workbench::TMainForm& form = *program.mainForm();
        TEditor* page = newProject(program, "Composite", &workbench::TNewProject::RadioButton5);
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(Vars->Project.ProjectType, 4);
        TInspector* inspector = commands.Designer().Inspector();

        form.speedButton("SpeedButton46")->click();
        robot({"click", std::to_string(kFormLeft + 40), std::to_string(kFormTop + 60)});
        pumpUntil([&] { return objectCount("Composite") == 1; });
        // The demo bean's button on the Beans page.
        QWidget* beans = commands.MainWindow().Palette().Pages()->Page("Beans(1)");
        ASSERT_NE(beans, nullptr);
        QToolButton* explicitButton = nullptr;
        for (QToolButton* button : workbench::PalettePages::Buttons(*beans))
            if (button->toolTip().startsWith("sun.demo.buttons.ExplicitButton "))
                explicitButton = button;
        ASSERT_NE(explicitButton, nullptr);
        QTest::mouseClick(explicitButton, Qt::LeftButton);
        robot({"click", std::to_string(kFormLeft + 40), std::to_string(kFormTop + 140)});
        // The bean's description comes after its placing.
        pumpUntil([] { return !stored("Composite", "Bean1.Eventlist", "actionPerformed").empty(); });
        ASSERT_EQ(stored("Composite", "Bean1.Eventlist", "actionPerformed"), "Action");

        choose(*inspector, "Bean Bean1");
        ASSERT_NE(inspector->EventRow("actionPerformed"), nullptr);
        QTest::mouseDClick(inspector->EventRow("actionPerformed")->Edit(), Qt::LeftButton);

        text = pageText(*page);
        commands.Tabform()->ChooseEditor(page);
        form.item("Compilieren4")->trigger();
        EXPECT_TRUE(fs::exists(platform::dataPath("OUTPUT/Composite.class"))) << text;
        EXPECT_TRUE(fs::exists(platform::dataPath("OUTPUT/CompositeBeanInfo.class")));
        EXPECT_TRUE(fs::exists(platform::dataPath("OUTPUT/Bean1.ser")));
        EXPECT_TRUE(boxes.shown().empty()) << boxes.shown().front().text;
    });

    // The bean's listener as a catalogue component's: the kind of its listener interface.
    for (const char* line : {"      Bean1.addActionListener (new Bean1ActionListener (this));",
                             "   private class Bean1ActionListener implements java.awt.event.ActionListener",
                             "      public void actionPerformed (java.awt.event.ActionEvent e)"})
        EXPECT_NE(text.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << text;
    const std::string shown = componentsOf("Composite", tree);
    const auto at = [](const std::string& name) {
        return stored("Composite", name, "Left") + " " + stored("Composite", name, "Top") + " ";
    };
    EXPECT_NE(shown.find("Button " + at("Button1")), std::string::npos) << shown;
    EXPECT_NE(shown.find("ExplicitButton " + at("Bean1")), std::string::npos) << shown;
}


// Texts that would end, bend or leave a string literal as they stand (quotes, backslashes, a
// typed "\u000a", comment ends, code, text outside Windows-1252, a pasted line break) go into the
// inspector rows of a Label, a List, a MenuBar and a FileDialog of a new application's frame,
// and code goes into the rows whose values the code takes as code. Those rows refuse it, the
// form compiles, and the running program shows every text exactly as its row took it.
TEST_F(FormToolsRoundTrip, TypedTextsReachTheRunningProgramAsTyped)
{
    const std::string injection = "System.out.println (\"INJECTED\")";
    const std::string labelTyped =
        "He said \"C:\\temp\" in C:\\users: \\u000a */ /* \u03a9\u03bc\u03ad\u03b3\u03b1 \u65e5\u672c \u2603";
    const std::string labelPasted = "\nnext \U0001F600";
    const std::string labelText = labelTyped + " next \U0001F600";
    const std::string fontName = "Dia\"log \\ ,)";
    const std::vector<std::string> listEntries = {"C:\\users\\new", "\\u000a", "\"); " + injection + "; (\"",
                                                  "*/ end /*", "Gr\u00f6\u00dfe \u20ac \u65e5\u672c"};
    const std::vector<std::pair<std::string, std::vector<std::string>>> menus = {
        {"File \"1\" \\ */", {"Open C:\\temp", "\\u0022quoted\\u0022"}},
        {"\u03a9mega", {"x */ \u2603"}},
    };
    const std::map<std::string, std::string> dialogTexts = {
        {"Title", "Open \"it\" \\ now"}, {"Directory", "C:\\users\\"}, {"File", "*/ a.txt \\u000a"}};
    std::string text;
    const auto typedValue = [](const std::string& name, const std::string& key) { return stored("Typed", name, key); };

    runWorkbench([&](workbench::WorkbenchProgram& program) {
        workbench::ProgramCommands& commands = program.programCommands();
        workbench::TMainForm& form = *program.mainForm();
        TEditor* page = newProject(program, "Typed", &workbench::TNewProject::RadioButton2);
        ASSERT_NE(page, nullptr);
        TInspector* inspector = commands.Designer().Inspector();
        ASSERT_NE(inspector, nullptr);

        // A Label, a List, a MenuBar and a FileDialog.
        place(form, "Typed",
              {{"SpeedButton4", 40, 60}, {"SpeedButton59", 200, 60}, {"SpeedButton49", 40, 200}, {"SpeedButton47", 120, 200}});
        ASSERT_EQ(objectCount("Typed"), 4u);

        // The Label: its text typed and a line break pasted; code into its constant rows.
        choose(*inspector, "Label Label1");
        QLineEdit* labelRow = inspector->ValueRow("Text")->Edit();
        labelRow->selectAll();
        typeText(labelRow, labelTyped);
        labelRow->insert(QString::fromStdString(labelPasted));
        QTest::keyClick(labelRow, Qt::Key_Return);
        EXPECT_EQ(typedValue("Label1", "Text"), labelText);
        const std::pair<std::string, std::string> constantRows[] = {
            {"Alignment", "CENTER); " + injection + "; (\"\""},
            {"Background", "java.awt.Color(0,0,0)); " + injection + "; (java.awt.Color(0,0,0)"}};
        for (const auto& [property, code] : constantRows) {
            TICombobox* row = inspector->ValueRow(property)->Combo();
            const QString before = row->currentText();
            typeIntoRow(row->lineEdit(), code);
            EXPECT_EQ(row->currentText(), before) << property;
            EXPECT_EQ(typedValue("Label1", property).find("INJECTED"), std::string::npos) << property;
        }
        typeIntoRow(inspector->ValueRow("Left")->Edit(), "99999999999");
        EXPECT_EQ(inspector->ValueRow("Left")->Edit()->text().toStdString(), typedValue("Label1", "Left"));
        QTimer::singleShot(0, [&] {
            auto* editor = shownDialog<TFontEdit>();
            ASSERT_NE(editor, nullptr);
            editor->ComboBox1->setEditText(QString::fromStdString(fontName));
            editor->ComboBox2->setCurrentIndex(editor->ComboBox2->findText("Font.BOLD"));
            QTest::mouseClick(editor->Button1, Qt::LeftButton);
        });
        QTest::mouseClick(inspector->ValueRow("Font")->Button(), Qt::LeftButton);

        // The List's entries in the item editor.
        choose(*inspector, "List List1");
        QTimer::singleShot(0, [&] {
            auto* editor = shownDialog<TItemEdit>();
            ASSERT_NE(editor, nullptr);
            for (size_t i = 0; i < listEntries.size(); ++i) {
                if (i > 0)
                    QTest::keyClick(editor->Memo1, Qt::Key_Return);
                typeText(editor->Memo1, listEntries[i]);
            }
            QTest::mouseClick(editor->Button1, Qt::LeftButton);
        });
        QTest::mouseClick(inspector->ValueRow("Items")->Button(), Qt::LeftButton);
        EXPECT_EQ(typedValue("List1", "Items2"), listEntries[2]);

        // The MenuBar's menus and entries in the menu editor, named as the user edits a label.
        choose(*inspector, "MenuBar MenuBar1");
        QTimer::singleShot(0, [&] {
            auto* editor = shownDialog<TMenuEdit>();
            ASSERT_NE(editor, nullptr);
            QTreeWidgetItem* root = editor->MenuView->topLevelItem(0);
            for (size_t m = 0; m < menus.size(); ++m) {
                editor->MenuView->setCurrentItem(root);
                QTest::mouseClick(editor->Button2, Qt::LeftButton);
                QTreeWidgetItem* menu = root->child(static_cast<int>(m));
                menu->setText(0, QString::fromStdString(menus[m].first));
                for (size_t i = 0; i < menus[m].second.size(); ++i) {
                    editor->MenuView->setCurrentItem(menu);
                    QTest::mouseClick(editor->Button2, Qt::LeftButton);
                    menu->child(static_cast<int>(i))->setText(0, QString::fromStdString(menus[m].second[i]));
                }
            }
            QTest::mouseClick(editor->Button4, Qt::LeftButton);
        });
        QTest::mouseClick(inspector->ValueRow("Items")->Button(), Qt::LeftButton);
        EXPECT_EQ(typedValue("MenuBar1", "Items01"), menus[0].second[1]);

        // The FileDialog's texts.
        choose(*inspector, "FileDialog FileDialog1");
        for (const auto& [property, typed] : dialogTexts) {
            typeIntoRow(inspector->ValueRow(property)->Edit(), typed);
            EXPECT_EQ(typedValue("FileDialog1", property), typed) << property;
        }

        text = pageText(*page);
        commands.Tabform()->ChooseEditor(page);
        form.item("Compilieren4")->trigger();
        EXPECT_TRUE(fs::exists(platform::dataPath("OUTPUT/Typed.class"))) << text;
        EXPECT_TRUE(boxes.shown().empty()) << boxes.shown().front().text;
    });

    // Code typed into the rows stands in the source only inside the literals of the texts.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (const size_t at = line.find("INJECTED"); at != std::string::npos)
            EXPECT_EQ(javatext::PlaceAtEnd(platform::toUtf32(line.substr(0, at))), javatext::Place::String) << line;

    std::string expected = shownLine("Label", labelText) + shownLine("Label.font", fontName);
    for (size_t i = 0; i < listEntries.size(); ++i)
        expected += shownLine("List[" + std::to_string(i) + "]", listEntries[i]);
    for (size_t m = 0; m < menus.size(); ++m) {
        expected += shownLine("Menu[" + std::to_string(m) + "]", menus[m].first);
        for (size_t i = 0; i < menus[m].second.size(); ++i)
            expected += shownLine("Menu[" + std::to_string(m) + "][" + std::to_string(i) + "]", menus[m].second[i]);
    }
    for (const auto& [property, shown] :
         {std::pair{"Title", "title"}, std::pair{"Directory", "directory"}, std::pair{"File", "file"}})
        expected += shownLine(std::string("FileDialog.") + shown, dialogTexts.at(property));
    // The lines in any order: the components stand in the order of their code.
    const auto sortedLines = [](const std::string& all) {
        std::vector<std::string> sorted;
        std::istringstream in(all);
        for (std::string line; std::getline(in, line);)
            sorted.push_back(line);
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    };
    EXPECT_EQ(sortedLines(componentsOf("Typed", tree, "texts")), sortedLines(expected)) << text;
}

