// The workbench under a display of its own with the real designer: a form's page opens its form
// (standing in for the project controller), a Button, a Label, a List and a TextField are placed
// with the mouse, the Label's text is set in the inspector, the List's entries in the item editor,
// the Button's action listener added by a double-click, the Button moved and the TextField
// deleted; the source then holds each line once, compiles with the compile command, and the
// program shows its frame with the components where they were placed. The applet assistant
// from the Tools menu makes an applet that, saved under a name of the user's, compiles.
#include "JavaKit.h"

#include "designer/client/TVisualForms.h"
#include "designer/controller/TVForms.h"
#include "designer/editors/TItemEdit.h"
#include "designer/inspector/TIButton.h"
#include "designer/inspector/TIEdit.h"
#include "designer/inspector/TIPanel.h"
#include "designer/inspector/TInspector.h"
#include "designer/wizard/TAppletwizard.h"
#include "editor/filetypes/RecordingFileTypes.h"
#include "editor/pages/TEditor.h"
#include "editor/pages/TTabform.h"
#include "editor/settings/Init.h"
#include "editor/settings/TVars.h"
#include "editor/settings/TxInifile.h"
#include "platform/FileIO.h"
#include "platform/MessageBox.h"
#include "platform/ProgramDirs.h"
#include "platform/TextCodec.h"
#include "platform/testing/ScratchDir.h"
#include "platform/testing/TestApplication.h"
#include "workbench/Main/TMainForm.h"
#include "workbench/Main/WorkbenchProgram.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A program tree of links into the real one, with an output directory of its own.
class ProgramTree {
public:
    ProgramTree() : real_(platform::programDirectory())
    {
        for (const char* entry : {"lib", "libdesignlink.so", "libdebuglink.so", "userlib", "WIZARD", "HELP"})
            fs::create_symlink(real_ + entry, tree_.file(entry));
        fs::create_directories(tree_.file("DATA"));
        fs::create_directories(tree_.file("OUTPUT"));
        for (const auto& file : fs::directory_iterator(real_ + "DATA"))
            fs::create_symlink(file.path(), tree_.file("DATA/" + file.path().filename().string()));
        setenv("MERIDOLE_PROGRAM_DIR", tree_.path().c_str(), 1);
        setenv("MERIDOLE_SEARCH_ROOTS", roots_.path().c_str(), 1);
    }
    ~ProgramTree()
    {
        setenv("MERIDOLE_PROGRAM_DIR", real_.c_str(), 1);
        // The next workbench makes its blocks in a temporary directory of its own.
        for (const char* block : {"MERIDOLE_DESIGNLINK_BLOCK", "MERIDOLE_DEBUGLINK_BLOCK"})
            unsetenv(block);
    }
    std::string file(const std::string& name) const { return tree_.file(name); }

private:
    std::string real_;
    testing_support::ScratchDir tree_;
    testing_support::ScratchDir roots_;
};

void pumpUntil(const std::function<bool()>& done, std::chrono::seconds limit = 30s)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < until) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(10ms);
    }
}

void robot(const std::vector<std::string>& action)
{
    testing_support::ScratchDir scratch;
    std::vector<std::string> arguments = {"-classpath", std::getenv("MERIDOLE_DESIGNER_TEST_CLASSES"), "RobotDriver"};
    arguments.insert(arguments.end(), action.begin(), action.end());
    ASSERT_EQ(design_testing::runKitProgram("java", arguments, scratch.path(), scratch.file("robot.err")), 0);
}

std::string stored(const std::string& name, const std::string& key)
{
    return TxInifile(ObjectStore::ForWorkbench().Description()).readString("Form1." + name, key, "");
}

size_t objectCount()
{
    return TxInifile(ObjectStore::ForWorkbench().Description()).readSection("Form1.Visuals").size();
}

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
        body(program);
        // What the test left unsaved is not asked about.
        for (int32_t i = 0; TEditor* page = program.programCommands().Tabform()->GetEditorByIdent(i); ++i)
            page->xEditor->Modified = false;
        form->close();
    });
    driver.start();
    EXPECT_EQ(program.run(), 0);
}

std::string newForm(const std::string& form)
{
    std::string text = platform::readFileBytes(platform::programPath("DATA/Frame.pre")).value();
    for (size_t at = text.find("\\Name\\"); at != std::string::npos; at = text.find("\\Name\\", at))
        text.replace(at, 6, form);
    return text;
}

std::string pageText(TEditor& page)
{
    std::string text;
    for (const std::u32string& line : page.xEditor->Lines)
        text += platform::toUtf8(line) + "\n";
    return text;
}

// Selects an object as the user does in the inspector's list; the designer's answer shows it.
void choose(TInspector& inspector, const std::string& entry)
{
    const int index = inspector.ObjectListCombo->findText(QString::fromStdString(entry));
    ASSERT_GE(index, 0) << entry;
    inspector.ObjectListCombo->setCurrentIndex(index);
    emit inspector.ObjectListCombo->activated(index);
    const std::string name = entry.substr(entry.find(' ') + 1);
    pumpUntil([&] { return inspector.ShownName() == name; });
    ASSERT_EQ(inspector.ShownName(), name);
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

constexpr int kFormLeft = 640;
constexpr int kFormTop = 180;

class ScriptedSave : public workbench::FileDialogs {
public:
    std::string name;
    std::string OpenFileName() override { return {}; }
    std::string SaveFileName(const std::string&) override { return name; }
    void Print() override {}
    void PrintSetup() override {}
};

} // namespace

TEST(FormToolsRoundTrip, ADesignedFormCompilesAndShowsItsComponents)
{
    testing_support::ScratchEnvironment environment;
    ProgramTree tree;
    testing_support::application();
    filetypes::RecordingFileTypes registry;
    filetypes::ScopedFileTypeRegistry registryScope(registry);
    Init::SetShowTutorial(false);
    Init::SetDirsSet(); // the first start's directories dialog is modal
    testing_support::ScratchDir project;
    const std::string source = project.write("Form1.java", newForm("Form1"));
    std::string text;
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedMessageBoxPresenter boxScope(boxes);

    runWorkbench([&](workbench::WorkbenchProgram& program) {
        workbench::ProgramCommands& commands = program.programCommands();
        // The project controller's part: the project's place, the form's page and its form.
        Vars->Project.Location = project.path();
        program.mainForm()->Options.Shrinkinspector = false;
        ASSERT_TRUE(commands.DateiOeffnen(source, true));
        TEditor* page = commands.Tabform()->ActiveEditor;
        page->OpenVisualForm();
        TInspector* inspector = commands.Designer().Inspector();
        ASSERT_NE(inspector, nullptr);
        inspector->ShowInspector();

        const struct {
            const char* button;
            int x;
            int y;
        } placed[] = {{"SpeedButton46", 40, 60}, {"SpeedButton4", 40, 140}, {"SpeedButton59", 200, 60}, {"SpeedButton54", 200, 200}};
        for (const auto& object : placed) {
            const size_t before = objectCount();
            commands.MenuCommand(object.button);
            robot({"click", std::to_string(kFormLeft + object.x), std::to_string(kFormTop + object.y)});
            pumpUntil([&] { return objectCount() == before + 1; });
        }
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
        commands.MenuCommand("Deletecomponent1");
        pumpUntil([] { return objectCount() == 3; });
        EXPECT_EQ(objectCount(), 3u);


        text = pageText(*page);
        commands.Tabform()->ChooseEditor(page);
        commands.MenuCommand("Compilieren4");
        EXPECT_TRUE(page->xEditor->Compiled) << text;

    });

    EXPECT_TRUE(boxes.shown().empty()) << boxes.shown().front().text;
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

    // The program shows its frame with the components where they were placed.
    ASSERT_TRUE(fs::exists(tree.file("OUTPUT/Form1.class")));
    testing_support::ScratchDir run;
    // MERIDOLE_FORMTOOLS_FRAME=<file.png> keeps a picture of the program's frame.
    const char* shot = std::getenv("MERIDOLE_FORMTOOLS_FRAME");
    std::vector<std::string> arguments = {"-classpath",
                                          tree.file("OUTPUT") + ":" + tree.file("lib") + ":"
                                              + std::getenv("MERIDOLE_DESIGNER_TEST_CLASSES"),
                                          "FrameCheck", "Form1"};
    if (shot)
        arguments.push_back(shot);
    ASSERT_EQ(design_testing::runKitProgram("java", arguments, run.path(), run.file("check.err")), 0)
        << platform::readFileBytes(run.file("check.err")).value_or("");
    const std::string shown = platform::readFileBytes(run.file("check.err.out")).value_or("");
    const auto expected = [](const std::string& cls, const std::string& name, const std::string& label) {
        return cls + " " + stored(name, "Left") + " " + stored(name, "Top") + " " + stored(name, "Width") + " "
               + stored(name, "Height") + " " + label + "\n";
    };
    EXPECT_NE(shown.find(expected("Button", "Button1", "Button")), std::string::npos) << shown;
    EXPECT_NE(shown.find(expected("Label", "Label1", "Hello")), std::string::npos) << shown;
    EXPECT_NE(shown.find(expected("List", "List1", "red,green")), std::string::npos) << shown;
    EXPECT_EQ(shown.find("TextField"), std::string::npos) << shown;
}

TEST(FormToolsRoundTrip, TheAppletAssistantsAppletCompilesUnderANameOfTheUsers)
{
    testing_support::ScratchEnvironment environment;
    ProgramTree tree;
    testing_support::application();
    filetypes::RecordingFileTypes registry;
    filetypes::ScopedFileTypeRegistry registryScope(registry);
    Init::SetShowTutorial(false);
    Init::SetDirsSet(); // the first start's directories dialog is modal
    testing_support::ScratchDir mine;
    const std::string templateText = platform::readFileBytes(tree.file("WIZARD/Ticker.java")).value();

    runWorkbench([&](workbench::WorkbenchProgram& program) {
        workbench::ProgramCommands& commands = program.programCommands();
        ScriptedSave save;
        save.name = mine.file("Ticker.java");
        commands.SetFileDialogs(&save);
        TAppletwizard* wizard = commands.Designer().Appletwizard();
        ASSERT_NE(wizard, nullptr);
        QTimer::singleShot(0, [wizard] {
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
        });
        commands.MenuCommand("Appletwizard1");
        TEditor* page = commands.Tabform()->ActiveEditor;
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(page->Named);
        EXPECT_TRUE(page->xEditor->Modified);
        EXPECT_NE(pageText(*page).find("String Message = \"Designed with \\\"MERIDOLE\\\"\";"), std::string::npos);

        commands.MenuCommand("Speichern1");
        EXPECT_TRUE(page->Named);
        EXPECT_EQ(page->Filename, mine.file("Ticker.java"));
        commands.MenuCommand("Compilieren4");
        EXPECT_TRUE(page->xEditor->Compiled) << pageText(*page);
        commands.SetFileDialogs(nullptr);
    });
    EXPECT_TRUE(fs::exists(tree.file("OUTPUT/Ticker.class")));
    EXPECT_NE(platform::readFileBytes(mine.file("Ticker.java")).value().find("Color Back = Color.gray;"), std::string::npos);
    // The template is never written.
    EXPECT_EQ(platform::readFileBytes(tree.file("WIZARD/Ticker.java")).value(), templateText);
}
