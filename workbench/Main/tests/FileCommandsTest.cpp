// The file, edit and search commands on the real main window and pages window, offscreen, with
// scripted file dialogs and message boxes: open, type, find, save with backup and history,
// close with the save question, menu states, history entries, languages, and the command-line
// and message roads that open files.
#include "platform/testing/TestApplication.h"

#include "workbench/Core/tests/FreshSettings.h"
#include "workbench/Core/tests/MainWindowTestLinks.h"

#include "editor/pages/TEditor.h"
#include "editor/pages/TFindDialog.h"
#include "editor/pages/TTabform.h"
#include "editor/settings/Init.h"
#include "editor/settings/TVars.h"
#include "notices/Notices.h"
#include "platform/FileIO.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/ProgramDirs.h"
#include "platform/TextCodec.h"
#include "platform/testing/FifoWatchdog.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/PermissionChecks.h"
#include "platform/testing/ScratchDir.h"
#include "platform/testing/ScopedVariables.h"
#include "workbench/Files/FileCommands.h"
#include "workbench/Files/PagePrinter.h"
#include "workbench/Files/PdfPrintout.h"
#include "toolbox/Toolbox.h"
#include "workbench/Core/MainFormLinks.h"
#include "workbench/Main/ProgramCommands.h"
#include "workbench/Core/TMainForm.h"
#include "workbench/Core/WindowMessages.h"
#include "ProjectForms.h"
#include "ModalScript.h"
#include "TwoUsers.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <thread>
#include <unistd.h>
#include <utility>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace workbench;

namespace {

struct timespec changedAt(const std::string& directory)
{
    struct stat info {};
    ::stat(directory.c_str(), &info);
    return info.st_mtim;
}

bool sameTime(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

class ScriptedFileDialogs : public FileDialogs {
public:
    std::deque<std::string> openNames;
    std::deque<std::string> saveNames;
    std::vector<std::string> savePresets;
    // What someone else does while the next save dialog is open.
    std::function<void()> whileSaveIsOpen;
    int opens = 0;
    int prints = 0;
    int printSetups = 0;

    std::string OpenFileName() override
    {
        ++opens;
        return next(openNames);
    }
    std::string SaveFileName(const std::string& preset) override
    {
        savePresets.push_back(preset);
        if (auto meanwhile = std::exchange(whileSaveIsOpen, nullptr))
            meanwhile();
        return next(saveNames);
    }
    // Print answers with printChoice, taking only the sheet fromSheet (0 for all); dialogFile,
    // when set, is put into the printer as the name of a printing into a file of the dialog's
    // own. The PDF chooser answers with pdfNames. The printer set-up turns the paper to landscape.
    PrintChoice Print(QPrinter& printer) override
    {
        ++prints;
        printedLandscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
        if (!dialogFile.empty())
            printer.setOutputFileName(QString::fromStdString(dialogFile));
        printer.setPrintRange(fromSheet > 0 ? QPrinter::PageRange : QPrinter::AllPages);
        printer.setFromTo(fromSheet, fromSheet);
        return printChoice;
    }
    std::string PdfFileName(const std::string& preset) override
    {
        pdfPresets.push_back(preset);
        return next(pdfNames);
    }
    void PrintSetup(QPrinter& printer) override
    {
        ++printSetups;
        printer.setPageOrientation(QPageLayout::Landscape);
    }
    PrintChoice printChoice = PrintChoice::Cancelled;
    std::string dialogFile;
    std::deque<std::string> pdfNames;
    std::vector<std::string> pdfPresets;
    int fromSheet = 0;
    bool printedLandscape = false;

private:
    static std::string next(std::deque<std::string>& names)
    {
        if (names.empty())
            return {};
        std::string name = names.front();
        names.pop_front();
        return name;
    }
};


struct RecordingProject : ProjectLink {
    std::vector<std::string> opened;
    bool CloseFile(TEditor&) override { return true; }
    bool CloseAll() override { return true; }
    void OpenProject(const std::string& name) override { opened.push_back(name); }
};


std::string text(const TEditor& page)
{
    std::string result;
    for (const auto& line : page.xEditor->Lines)
        result += platform::toUtf8(line) + "\n";
    return result;
}

class FileCommandsTest : public ::testing::Test {
protected:
    FileCommandsTest()
    {
        testing_support::application();
        workbench::testing::freshSettings();
        mainForm = std::make_unique<TMainForm>(links);
        tabform = commands.CreateTabform(*mainForm);
        projectForms.emplace(commands, *mainForm);
        commands.SetFileDialogs(&dialogs);
    }
    ~FileCommandsTest() override
    {
        projectForms.reset();
        delete tabform;
        mainForm.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void run(const char* name) { mainForm->item(name)->trigger(); }
    void useLanguage(int language)
    {
        Init::SetLanguage(language);
        notices::update();
    }
    void click(const char* button) { mainForm->speedButton(button)->click(); }
    bool shown(const char* name) const { return mainForm->item(name)->isVisible(); }
    bool enabled(const char* button) const { return mainForm->speedButton(button)->isEnabled(); }
    TEditor* active() const { return tabform->ActiveEditor; }
    TEditor* openThroughMenu(const std::string& file)
    {
        dialogs.openNames.push_back(file);
        run("FileOpenItem");
        return active();
    }

    testing_support::ScratchEnvironment environment;
    testing_support::ScratchDir files;
    workbench::testing::TwoUsers users{files, environment};
    workbench::testing::HookedBoxes boxes;
    platform::ScopedMessageBoxPresenter presenter{boxes};
    ScriptedFileDialogs dialogs;
    ProgramCommands commands;
    workbench::testing::CommandLinks links{commands};
    std::unique_ptr<TMainForm> mainForm;
    TTabform* tabform = nullptr;
    std::optional<workbench::testing::ProjectForms> projectForms;
};

} // namespace

TEST_F(FileCommandsTest, OpenTypeFindSaveAndCloseThroughTheMenus)
{
    // No file open: the file items, the Edit and Search menus and their buttons are withheld.
    EXPECT_EQ(mainForm->UIState, 0);
    EXPECT_FALSE(shown("Speichern1"));
    EXPECT_FALSE(shown("Bearbeiten1"));
    EXPECT_FALSE(shown("Suchen1"));
    EXPECT_FALSE(enabled("SpeedButton2"));
    EXPECT_TRUE(enabled("SpeedButton1"));

    const std::string file = files.write("Hello.java", "class Hello {\n    // foo\n}\n");
    TEditor* page = openThroughMenu(file);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Filename, file);
    EXPECT_TRUE(page->Named);
    EXPECT_FALSE(page->xEditor->Modified);
    EXPECT_EQ(tabform->Caption(), file);
    EXPECT_EQ(mainForm->UIState, 1);
    EXPECT_TRUE(shown("Speichern1"));
    EXPECT_TRUE(shown("Bearbeiten1"));
    EXPECT_TRUE(shown("Suchen1"));
    EXPECT_TRUE(enabled("SpeedButton2"));
    EXPECT_TRUE(enabled("SpeedButton10"));
    EXPECT_FALSE(enabled("SpeedButton4")); // no project: no visual components
    EXPECT_EQ(Init::GetHistory(1, false), file);
    EXPECT_TRUE(shown("Histline"));
    EXPECT_EQ(mainForm->item("History1")->text().toStdString(), "&1. " + file);

    // Type a line at the top.
    QTest::keyClicks(page->EditorView, "// FOO bar");
    QTest::keyClick(page->EditorView, Qt::Key_Return);
    EXPECT_TRUE(page->xEditor->Modified);
    EXPECT_EQ(text(*page), "// FOO bar\nclass Hello {\n    // foo\n}\n");

    // Find "foo" without Match case, then search again for the next line's occurrence.
    run("Suchen2");
    EXPECT_TRUE(page->FindDialog1().isVisible());
    page->FindDialog1().SetFindText("foo");
    QTest::mouseClick(page->FindDialog1().findChild<QPushButton*>("FindNext"), Qt::LeftButton);
    EXPECT_FALSE(page->FindDialog1().isVisible());
    EXPECT_EQ(page->LastFoundLine, 0);
    EXPECT_EQ(page->xEditor->SelectedStartX, 3);
    EXPECT_EQ(page->xEditor->SelectedEndX, 5);
    click("SpeedButton10");
    EXPECT_EQ(page->LastFoundLine, 2);
    EXPECT_EQ(page->xEditor->SelectedStartX, 7);
    run("Weitersuchen1");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, notices::messageText(notices::ER_M_SEARCHSTRINGNOTFOUND));

    // Save: the file on disk, its backup, the history, the page no longer modified.
    run("Speichern1");
    EXPECT_EQ(files.read("Hello.java"), "// FOO bar\nclass Hello {\n    // foo\n}\n");
    EXPECT_EQ(files.read("Hello.java.BAK"), "class Hello {\n    // foo\n}\n");
    EXPECT_FALSE(page->xEditor->Modified);
    EXPECT_EQ(Init::GetHistory(1, false), file);
    EXPECT_EQ(mainForm->StatusLine->text().toStdString(), page->StatusText());

    // Close with the save question: Cancel keeps the page, No closes it without saving.
    QTest::keyClicks(page->EditorView, "x");
    boxes.clear();
    boxes.script({platform::IDCANCEL});
    run("Schlieen1");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, file + ": " + notices::messageText(notices::ER_M_SAVEFILECHANGES));
    EXPECT_EQ(boxes.shown()[0].caption, notices::titleText(notices::ER_T_CLOSING));
    EXPECT_EQ(boxes.shown()[0].style, platform::MB_YESNOCANCEL);
    EXPECT_EQ(tabform->EditorCount(), 1);
    EXPECT_EQ(mainForm->UIState, 1);

    boxes.script({platform::IDNO});
    click("SpeedButton3");
    EXPECT_EQ(tabform->EditorCount(), 0);
    EXPECT_EQ(files.read("Hello.java"), "// FOO bar\nclass Hello {\n    // foo\n}\n");
    EXPECT_EQ(mainForm->UIState, 0);
    EXPECT_FALSE(shown("Speichern1"));
    EXPECT_FALSE(enabled("SpeedButton3"));

    // Yes saves before closing.
    page = openThroughMenu(file);
    QTest::keyClicks(page->EditorView, "y");
    boxes.clear();
    boxes.script({platform::IDYES});
    run("Schlieen1");
    EXPECT_EQ(tabform->EditorCount(), 0);
    EXPECT_EQ(files.read("Hello.java"), "y// FOO bar\nclass Hello {\n    // foo\n}\n");
    EXPECT_EQ(files.read("Hello.java.BAK"), "// FOO bar\nclass Hello {\n    // foo\n}\n");
}

TEST_F(FileCommandsTest, LanguagesSwitchCaptionsAndStatusLine)
{
    TEditor* page = openThroughMenu(files.write("A.java", "class A {}\n"));
    mainForm->applyLanguageTexts(1);
    Vars->Language = 1;
    EXPECT_EQ(mainForm->menu("FileMenu")->title().toStdString(), "&Datei");
    EXPECT_EQ(mainForm->item("Speichern1")->text().toStdString(), "&Speichern");
    EXPECT_EQ(mainForm->item("Weitersuchen1")->text().toStdString(), "&Weitersuchen");
    page->UpdateCursorXY();
    EXPECT_EQ(mainForm->StatusLine->text().toStdString(), "X=1 Y=1  |  Einfügen | Arbeitszeit: 0:0:0");

    mainForm->applyLanguageTexts(2);
    Vars->Language = 2;
    EXPECT_EQ(mainForm->menu("FileMenu")->title().toStdString(), "&File");
    EXPECT_EQ(mainForm->item("Speichern1")->text().toStdString(), "&Save");
    EXPECT_EQ(mainForm->item("SpeichernUnter1")->text().toStdString(), "Save &as");
    EXPECT_EQ(mainForm->item("Weitersuchen1")->text().toStdString(), "Search &again");
    EXPECT_EQ(mainForm->item("Speichern1")->statusTip().toStdString(), "Save file in editor with current name.");
    page->UpdateCursorXY();
    EXPECT_EQ(mainForm->StatusLine->text().toStdString(), "X=1 Y=1  |  Insert | Worktime: 0:0:0");
}

TEST_F(FileCommandsTest, NewPagesAreSavedThroughSaveAs)
{
    run("FileNewItem");
    click("SpeedButton42");
    ASSERT_EQ(tabform->EditorCount(), 2);
    const std::string noname = platform::joinPath(Vars->Dirs.TEMP_PATH, "Noname.java");
    EXPECT_EQ(tabform->GetEditorByIdent(0)->Filename, noname);
    EXPECT_EQ(tabform->GetEditorByIdent(1)->Filename, noname);
    EXPECT_FALSE(active()->Named);
    EXPECT_FALSE(active()->xEditor->Modified);
    EXPECT_EQ(mainForm->UIState, 1);

    // Save runs save as; cancelling it changes nothing.
    run("Speichern1");
    EXPECT_EQ(dialogs.savePresets, std::vector<std::string>{platform::joinPath(QDir::homePath().toStdString(), "Noname.java")});
    EXPECT_FALSE(active()->Named);

    const std::string target = files.file("Mine.java");
    active()->xEditor->Lines = {U"class Mine {}"};
    dialogs.saveNames.push_back(target);
    run("Speichern1");
    EXPECT_TRUE(active()->Named);
    EXPECT_EQ(active()->Filename, target);
    EXPECT_EQ(tabform->Tabs->tabText(1).toStdString(), "Mine.java");
    EXPECT_EQ(files.read("Mine.java"), "class Mine {}\n");
    EXPECT_EQ(Init::GetHistory(1, false), target);
    EXPECT_TRUE(boxes.shown().empty());

    // Save as onto an existing file asks, naming it; No keeps everything as it was.
    const std::string other = files.write("Other.java", "keep\n");
    dialogs.saveNames.push_back(other);
    boxes.script({platform::IDNO});
    run("SpeichernUnter1");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, other + ": " + notices::messageText(notices::ER_M_FILEEXISTS));
    EXPECT_EQ(active()->Filename, target);
    EXPECT_EQ(files.read("Other.java"), "keep\n");

    // A project page keeps its name: save as does nothing.
    active()->Projectfile = true;
    dialogs.savePresets.clear();
    run("SpeichernUnter1");
    EXPECT_TRUE(dialogs.savePresets.empty());
}

TEST_F(FileCommandsTest, ExamplesTempFilesAndMissingFiles)
{
    const std::string example = files.write("TicTacToe.bsp", "class TicTacToe {}\n");
    TEditor* page = openThroughMenu(example);
    EXPECT_EQ(page->Filename, files.file("TicTacToe.java"));
    EXPECT_FALSE(page->xEditor->Modified);
    EXPECT_EQ(Init::GetHistory(1, false), files.file("TicTacToe.java"));
    EXPECT_TRUE(platform::fileExists(example));
    EXPECT_FALSE(platform::fileExists(files.file("TicTacToe.java")));

    const std::string upper = files.write("Big.BSP", "x\n");
    EXPECT_EQ(openThroughMenu(upper)->Filename, upper);

    // A file of the temporary directory opens, with the warning after the page is there.
    const std::string temp = platform::joinPath(Vars->Dirs.TEMP_PATH, "T.java");
    platform::writeFileAtomically(temp, "class T {}\n");
    int pagesWhenWarned = -1;
    boxes.whileShown = [&] { pagesWhenWarned = tabform->EditorCount(); };
    EXPECT_TRUE(commands.DateiOeffnen(temp, true));
    EXPECT_EQ(pagesWhenWarned, 3);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, notices::messageText(notices::ER_M_FINTEMPDIR));

    // A missing file makes no page; the error only when asked for.
    boxes.clear();
    EXPECT_FALSE(commands.DateiOeffnen(files.file("None.java"), false));
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_FALSE(commands.DateiOeffnen(files.file("None.java"), true));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, notices::messageText(notices::ER_M_CANTOPENFILE));
    EXPECT_EQ(tabform->EditorCount(), 3);

    // Cancelling the open dialog opens nothing.
    run("FileOpenItem");
    EXPECT_EQ(dialogs.opens, 3);
    EXPECT_EQ(tabform->EditorCount(), 3);
}

TEST_F(FileCommandsTest, HistoryEntriesOpenFilesAndProjects)
{
    RecordingProject project;
    commands.Files()->SetProjectLink(&project);
    std::vector<std::string> names;
    for (const char* name : {"A.java", "B.java", "C.java", "D.java", "E.java", "F.java"})
        names.push_back(files.write(name, "//\n"));
    for (const std::string& name : names)
        openThroughMenu(name);
    // Five entries: the oldest dropped; opening one already there adds nothing.
    openThroughMenu(names[3]);
    EXPECT_EQ(Init::GetHistory(1, false), names[5]);
    EXPECT_EQ(Init::GetHistory(5, false), names[1]);

    // Entry 3 moves to the top; 1 and 2 shift down, 4 and 5 stay.
    run("History3");
    EXPECT_EQ(active()->Filename, names[3]);
    EXPECT_EQ(Init::GetHistory(1, false), names[3]);
    EXPECT_EQ(Init::GetHistory(2, false), names[5]);
    EXPECT_EQ(Init::GetHistory(3, false), names[4]);
    EXPECT_EQ(Init::GetHistory(4, false), names[2]);
    EXPECT_EQ(mainForm->item("History1")->text().toStdString(), "&1. " + names[3]);

    // A project entry opens the project; an upper-case one is a text file.
    commands.Files()->OpenHistoryEntry("/p/Demo.qnp");
    EXPECT_EQ(project.opened, std::vector<std::string>{"/p/Demo.qnp"});
    boxes.clear();
    commands.Files()->OpenHistoryEntry("/p/Demo.QNP");
    EXPECT_EQ(project.opened.size(), 1u);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, notices::messageText(notices::ER_M_CANTOPENFILE));

    // A history file that has gone: the error, and the entry stays at the top.
    Init::AddHistory(files.file("Gone.java"));
    commands.Files()->ShowHistory();
    run("History1");
    EXPECT_EQ(Init::GetHistory(1, false), files.file("Gone.java"));
    EXPECT_EQ(boxes.shown().size(), 2u);
}

TEST_F(FileCommandsTest, MenuStateSwitchesWithThePagesAndFollowsTheProject)
{
    const std::string a = files.write("A.java", "a\n");
    openThroughMenu(a);
    EXPECT_FALSE(enabled("SpeedButton4"));
    // A project opened while a page stays open: the next menu choice offers its components.
    Vars->Project.Open = true;
    openThroughMenu(files.write("B.java", "b\n"));
    EXPECT_EQ(mainForm->UIState, 1);
    EXPECT_TRUE(enabled("SpeedButton4"));   // Label
    EXPECT_TRUE(enabled("SpeedButton63"));  // FindDialog
    EXPECT_FALSE(enabled("SpeedButton60")); // Image
    EXPECT_TRUE(shown("Inspector1"));
    // Each page closed by itself: "Close all" would close the project too.
    run("Schlieen1");
    run("Schlieen1");
    EXPECT_EQ(mainForm->UIState, 0);
    EXPECT_FALSE(enabled("SpeedButton4"));
    openThroughMenu(a);
    EXPECT_TRUE(enabled("SpeedButton4"));
    // The project gone while the page stays: withdrawn at the next menu choice.
    Vars->Project.Open = false;
    openThroughMenu(files.write("C.java", "c\n"));
    EXPECT_FALSE(enabled("SpeedButton4"));
    EXPECT_FALSE(shown("Inspector1"));
}

TEST_F(FileCommandsTest, CloseAllStopsAtCancelAndNeverAsksTwice)
{
    TEditor* first = openThroughMenu(files.write("A.java", "a\n"));
    TEditor* second = openThroughMenu(files.write("B.java", "b\n"));
    first->xEditor->Modified = true;
    second->xEditor->Modified = true;

    // While the question about B is open, something closes everything again: B is not asked
    // about a second time and that close counts as cancelled.
    bool innerResult = true;
    boxes.whileShown = [&] { innerResult = commands.CloseAllFiles(); };
    boxes.script({platform::IDCANCEL});
    EXPECT_FALSE(commands.CloseAllFiles());
    EXPECT_FALSE(innerResult);
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(tabform->EditorCount(), 2);

    boxes.clear();
    boxes.script({platform::IDNO, platform::IDNO});
    EXPECT_TRUE(commands.CloseAllFiles());
    EXPECT_EQ(tabform->EditorCount(), 0);
    EXPECT_EQ(mainForm->UIState, 0);
}

TEST_F(FileCommandsTest, YesForAPageWithoutNameSavesItThroughSaveAs)
{
    run("FileNewItem");
    active()->xEditor->Lines = {U"class Draft {}"};
    active()->xEditor->Modified = true;
    // Save as cancelled: the page stays open.
    boxes.script({platform::IDYES});
    run("Schlieen1");
    EXPECT_EQ(dialogs.savePresets.size(), 1u);
    EXPECT_EQ(tabform->EditorCount(), 1);

    dialogs.saveNames.push_back(files.file("Draft.java"));
    boxes.script({platform::IDYES});
    run("Schlieen1");
    EXPECT_EQ(tabform->EditorCount(), 0);
    EXPECT_EQ(files.read("Draft.java"), "class Draft {}\n");
}

TEST_F(FileCommandsTest, YesToTheClosingQuestionOnlyWritesTheFile)
{
    // Unlike the save command, saving on the way out neither writes the history nor warns
    // about the temporary directory.
    const std::string temp = platform::joinPath(Vars->Dirs.TEMP_PATH, "Scratch.java");
    platform::writeFileAtomically(temp, "old\n");
    for (const std::string& file : {files.write("Kept.java", "old\n"), temp}) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(commands.DateiOeffnen(file, false));
        boxes.clear();
        active()->xEditor->Lines = {U"new"};
        active()->xEditor->Modified = true;
        boxes.script({platform::IDYES});
        run("Schlieen1");
        EXPECT_EQ(tabform->EditorCount(), 0);
        EXPECT_EQ(platform::readFileBytes(file).value_or(""), "new\n");
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, file + ": " + notices::messageText(notices::ER_M_SAVEFILECHANGES));
        EXPECT_EQ(Init::GetHistory(1, false), "");
        EXPECT_FALSE(shown("Histline"));
    }
}

TEST_F(FileCommandsTest, EditSearchAndPrintCommandsNeedAPage)
{
    for (const char* name : {"Ausschneiden1", "Lschen1", "Kopieren1", "Einfgen1", "Suchen2", "Weitersuchen1", "Ersetzen1",
                             "Speichern1", "SpeichernUnter1", "Schlieen1", "Sourcecodeformatieren1"})
        run(name);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(tabform->EditorCount(), 0);

    TEditor* page = openThroughMenu(files.write("A.java", "one two\n"));
    page->xEditor->SelectRange(0, 0, 3, 0);
    run("Ausschneiden1");
    EXPECT_EQ(text(*page), "two\n");
    page->xEditor->SetCursorXPos(3);
    run("Einfgen1");
    EXPECT_EQ(text(*page), "twoone \n");
    page->xEditor->SelectRange(0, 0, 2, 0);
    run("Kopieren1");
    page->xEditor->SelectRange(0, 0, 2, 0);
    run("Lschen1");
    EXPECT_EQ(text(*page), "one \n");
    run("Einfgen1");
    EXPECT_EQ(text(*page), "twoone \n");

    run("Drucken1");
    run("Druckereinrichtung1");
    EXPECT_EQ(dialogs.prints, 1);
    EXPECT_EQ(dialogs.printSetups, 1);
}

// The sheets of a PDF printout (each page object names its type).
int sheetsIn(const std::string& pdf)
{
    const std::string text = platform::readFileBytes(pdf).value_or("");
    int sheets = 0;
    for (size_t at = text.find("/Type /Page\n"); at != std::string::npos; at = text.find("/Type /Page\n", at + 1))
        ++sheets;
    return sheets;
}

TEST_F(FileCommandsTest, PrintPrintsTheActivePageWithThePrinterSetUpsChoices)
{
    std::string source;
    for (int i = 1; i <= 150; ++i)
        source += "int line" + std::to_string(i) + ";\n";
    ASSERT_NE(openThroughMenu(files.write("Long.java", source)), nullptr);

    // Cancelled: nothing is printed.
    run("Drucken1");
    EXPECT_EQ(dialogs.prints, 1);
    EXPECT_TRUE(dialogs.pdfPresets.empty());

    // Set up for landscape, then printed whole into a PDF: more than one sheet. The chooser
    // starts where the user keeps files, with the page's name.
    run("Druckereinrichtung1");
    dialogs.printChoice = PrintChoice::PdfFile;
    const std::string all = files.file("all.pdf");
    dialogs.pdfNames = {all};
    run("Drucken1");
    EXPECT_TRUE(dialogs.printedLandscape);
    ASSERT_EQ(dialogs.pdfPresets.size(), 1u);
    EXPECT_EQ(dialogs.pdfPresets[0], platform::joinPath(files.path(), "Long.pdf"));
    EXPECT_GE(sheetsIn(all), 2);
    EXPECT_TRUE(platform::readFileBytes(all).value_or("").starts_with("%PDF"));

    // Only the second sheet of the range; the chooser starts beside the last printout.
    const std::string second = files.file("out/second.pdf");
    std::filesystem::create_directories(files.file("out"));
    dialogs.pdfNames = {second};
    dialogs.fromSheet = 2;
    run("Drucken1");
    EXPECT_EQ(sheetsIn(second), 1);
    dialogs.pdfNames = {};
    run("Drucken1");
    EXPECT_EQ(dialogs.pdfPresets.back(), files.file("out/Long.pdf"));

    // A printout that cannot be written says so, naming the file.
    const std::string missing = files.file("missing/dir/out.pdf");
    dialogs.pdfNames = {missing};
    dialogs.fromSheet = 0;
    boxes.clear();
    run("Drucken1");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find(missing), std::string::npos) << boxes.shown()[0].text;
    // Nothing of the printout is left in the private temporary directory.
    for (const auto& entry : std::filesystem::directory_iterator(environment.tempDir()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("printout-")) << entry.path();
}

// A printout is made in memory, whole, before anything is written: the private temporary
// directory is not touched, and a PDF that cannot be written whole (here: past the file size
// limit) is written nowhere, and the box says why, naming the file.
TEST_F(FileCommandsTest, APrintoutIsWrittenWholeOrNotAtAll)
{
    std::string source;
    for (int i = 1; i <= 4000; ++i)
        source += "    int line" + std::to_string(i) + " = " + std::to_string(i * 7919) + "; // \"quoted\" \\ äöü\n";
    ASSERT_NE(openThroughMenu(files.write("Long.java", source)), nullptr);
    dialogs.printChoice = PrintChoice::PdfFile;
    const struct timespec tempBefore = changedAt(environment.tempDir());

    const std::string cut = files.file("cut.pdf");
    {
        testing_support::FileSizeLimit limit(64 * 1024);
        dialogs.pdfNames = {cut};
        run("Drucken1");
    }
    EXPECT_FALSE(std::filesystem::exists(cut)) << std::filesystem::file_size(cut) << " bytes of the printout written";
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find(cut), std::string::npos) << boxes.shown()[0].text;
    EXPECT_NE(boxes.shown()[0].text.find(std::strerror(EFBIG)), std::string::npos) << boxes.shown()[0].text;

    const std::string whole = files.file("whole.pdf");
    dialogs.pdfNames = {whole};
    run("Drucken1");
    const std::string pdf = platform::readFileBytes(whole).value_or("");
    EXPECT_GT(pdf.size(), 64u * 1024u);
    EXPECT_TRUE(pdf.starts_with("%PDF") && pdf.find("%%EOF", pdf.size() - 16) != std::string::npos);
    EXPECT_GE(sheetsIn(whole), 40);
    EXPECT_TRUE(sameTime(changedAt(environment.tempDir()), tempBefore));
}

namespace {

// Opens a FIFO for reading after a while unless dismissed first and reads it empty, so a writer
// stuck waiting for a reader goes on; whether it had to.
class FifoReaderWatchdog {
public:
    explicit FifoReaderWatchdog(std::string fifo)
        : thread_([this, fifo = std::move(fifo)] {
              std::unique_lock lock(mutex_);
              if (wake_.wait_for(lock, std::chrono::seconds(5), [this] { return dismissed_; }))
                  return;
              stepped_ = true;
              const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
              if (fd < 0)
                  return;
              ::fcntl(fd, F_SETFL, 0);
              char buffer[4096];
              while (::read(fd, buffer, sizeof buffer) > 0) {
              }
              ::close(fd);
          })
    {
    }
    // Dismisses it; true when it had to open the FIFO.
    bool dismiss()
    {
        {
            std::lock_guard lock(mutex_);
            dismissed_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable())
            thread_.join();
        return stepped_;
    }
    ~FifoReaderWatchdog() { dismiss(); }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool dismissed_ = false;
    bool stepped_ = false;
    std::thread thread_;
};

} // namespace

// A printout into a PDF file takes the write road: a new name is made, a link is replaced and
// never written through, a FIFO is refused without being opened, and a file already there (the
// user's earlier printout) is written over only after the question, which names where a link
// leads.
TEST_F(FileCommandsTest, PrintIntoAPdfFileTakesTheWriteRoad)
{
    ASSERT_NE(openThroughMenu(files.write("Tick.java", "class Tick {}\n")), nullptr);
    const std::string bashrc = files.write("home/.bashrc", "alias ll='ls -l'\n");
    const std::string earlier = "%PDF-1.4 earlier printout\n";
    enum class Stands { Nothing, LinkElsewhere, Fifo, OwnFile };
    const struct {
        const char* what;
        Stands stands;
        int answer;          // to the question, when one is asked
        bool questionAsked;
        bool printed;        // the name holds the new PDF afterwards
    } cases[] = {
        {"nothing", Stands::Nothing, platform::IDNO, false, true},
        {"a link, No", Stands::LinkElsewhere, platform::IDNO, true, false},
        {"a link, Yes", Stands::LinkElsewhere, platform::IDYES, true, true},
        {"a FIFO", Stands::Fifo, platform::IDYES, false, false},
        {"the earlier printout, No", Stands::OwnFile, platform::IDNO, true, false},
        {"the earlier printout, Yes", Stands::OwnFile, platform::IDYES, true, true},
    };
    struct Umask {
        mode_t old = ::umask(027);
        ~Umask() { ::umask(old); }
    } umask027;
    int number = 0;
    for (const auto& example : cases) {
        SCOPED_TRACE(example.what);
        const std::string name = files.file("shared/out" + std::to_string(++number) + ".pdf");
        std::filesystem::create_directories(files.file("shared"));
        switch (example.stands) {
        case Stands::Nothing: break;
        case Stands::LinkElsewhere: std::filesystem::create_symlink(bashrc, name); break;
        case Stands::Fifo: ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0); break;
        case Stands::OwnFile: platform::writeFileAtomically(name, earlier, platform::NewFileMode::Private); break;
        }
        boxes.clear();
        boxes.script({example.answer});
        dialogs.printChoice = PrintChoice::PdfFile;
        dialogs.pdfNames = {name};
        FifoReaderWatchdog watchdog(name);
        run("Drucken1");
        EXPECT_FALSE(watchdog.dismiss()) << "the printout waited for a reader of the FIFO";

        EXPECT_EQ(platform::readFileBytes(bashrc), std::optional<std::string>("alias ll='ls -l'\n"));
        const platform::NameLook look = platform::lookAtName(name);
        const std::string now = platform::readFileBytes(name).value_or("");
        if (example.printed) {
            EXPECT_EQ(look.kind, platform::NameLook::Kind::Regular);
            EXPECT_TRUE(now.starts_with("%PDF") && now != earlier) << now.substr(0, 20);
            if (example.stands != Stands::OwnFile) {
                EXPECT_EQ(look.mode, 0640u); // the user's default: 0666 less the umask
            }
        } else if (example.stands == Stands::OwnFile) {
            EXPECT_EQ(now, earlier);
        } else if (example.stands == Stands::LinkElsewhere) {
            EXPECT_EQ(look.kind, platform::NameLook::Kind::Link);
        } else if (example.stands == Stands::Fifo) {
            EXPECT_EQ(look.kind, platform::NameLook::Kind::Fifo);
        }
        if (example.questionAsked) {
            ASSERT_EQ(boxes.shown().size(), 1u);
            const std::string& asked = boxes.shown()[0].text;
            EXPECT_EQ(asked.rfind(name + ": " + notices::messageText(notices::ER_M_FILEEXISTS), 0), 0u) << asked;
            if (example.stands == Stands::LinkElsewhere) {
                EXPECT_NE(asked.find(bashrc), std::string::npos) << asked;
            }
        } else if (example.stands == Stands::Fifo) {
            // Refused, and said so.
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_NE(boxes.shown()[0].text.find(name), std::string::npos) << boxes.shown()[0].text;
        } else {
            EXPECT_TRUE(boxes.shown().empty());
        }
    }
}

// A file name the print dialog put into the printer (its own printing into a file) is never
// written: the workbench's chooser names the file, and cancelled, nothing is printed.
TEST_F(FileCommandsTest, PrintNeverWritesTheNameOfThePrintDialog)
{
    ASSERT_NE(openThroughMenu(files.write("Tick.java", "class Tick {}\n")), nullptr);
    const std::string profile = files.write("home/.profile", "PATH=$PATH:~/bin\n");
    const std::string planted = files.file("shared/Tick.pdf");
    std::filesystem::create_directories(files.file("shared"));
    std::filesystem::create_symlink(profile, planted);
    for (const PrintChoice choice : {PrintChoice::Printer, PrintChoice::PdfFile}) {
        dialogs.printChoice = choice;
        dialogs.dialogFile = planted;
        dialogs.pdfPresets.clear();
        run("Drucken1");
        EXPECT_EQ(dialogs.pdfPresets.size(), 1u);
        EXPECT_EQ(platform::readFileBytes(profile), std::optional<std::string>("PATH=$PATH:~/bin\n"));
        EXPECT_EQ(platform::lookAtName(planted).kind, platform::NameLook::Kind::Link);
        EXPECT_TRUE(boxes.shown().empty());
    }
}

// A printout is painted only into a device that opened: into one that cannot be opened nothing
// is painted, and the printout fails as one whose painting could not start.
TEST(PdfPrintout, NothingIsPaintedIntoADeviceThatCannotBeOpened)
{
    testing_support::application();
    testing_support::ScratchEnvironment environment;
    testing_support::ScratchDir files;
    QPrinter printer(QPrinter::HighResolution);
    int paintings = 0;
    const auto paint = [&](QPagedPaintDevice& paper) {
        ++paintings;
        QPainter painter(&paper);
        return painter.isActive();
    };
    QFile missing(QString::fromStdString(files.file("missing/out.pdf")));
    EXPECT_FALSE(workbench::PdfPrintout::render(printer, paint, missing));
    EXPECT_EQ(paintings, 0);

    QBuffer buffer;
    EXPECT_TRUE(workbench::PdfPrintout::render(printer, paint, buffer));
    EXPECT_EQ(paintings, 1);
    EXPECT_TRUE(buffer.data().startsWith("%PDF"));
}

// Qt's print dialog offers no printing into a file of its own (which would open the name
// itself), and its button for a PDF file hands the choice back without a name. The PDF chooser
// gives the name without making, removing or opening anything under it: a FIFO there is not
// opened, a new name is not probed (the folder stays unchanged), a link's file stays as it is.
TEST(QtPrintDialogs, NeitherDialogOpensTheNameOfThePdfFile)
{
    testing_support::application();
    testing_support::ScratchEnvironment environment;
    testing_support::ScratchDir files;
    QtFileDialogs dialogs(nullptr);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(QString::fromStdString(files.file("earlier.pdf")));
    bool fileChoiceOffered = true;
    {
        workbench::testing::ModalScript script([&](QWidget* modal) {
            auto* dialog = workbench::testing::as<QPrintDialog>(modal);
            ASSERT_NE(dialog, nullptr);
            fileChoiceOffered = dialog->testOption(QAbstractPrintDialog::PrintToFile);
            QPushButton* pdf = nullptr;
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                if (button->text() == QtFileDialogs::PdfButtonText())
                    pdf = button;
            ASSERT_NE(pdf, nullptr);
            pdf->click();
        });
        EXPECT_EQ(dialogs.Print(printer), PrintChoice::PdfFile);
        EXPECT_TRUE(script.ran());
    }
    EXPECT_FALSE(fileChoiceOffered);
    EXPECT_TRUE(printer.outputFileName().isEmpty());

    const std::string target = files.write("home/.profile", "PATH=$PATH:~/bin\n");
    const std::string folder = files.file("shared");
    std::filesystem::create_directories(folder);
    const std::string fifo = folder + "/fifo.pdf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink(target, folder + "/link.pdf");
    for (const std::string& name : {fifo, folder + "/link.pdf", folder + "/new.pdf"}) {
        SCOPED_TRACE(name);
        const struct timespec before = changedAt(folder);
        FifoReaderWatchdog watchdog(fifo);
        workbench::testing::ModalScript script([](QWidget* modal) {
            auto* dialog = workbench::testing::as<QFileDialog>(modal);
            ASSERT_NE(dialog, nullptr);
            static_cast<QDialog*>(dialog)->accept();
        });
        EXPECT_EQ(dialogs.PdfFileName(name), name);
        EXPECT_FALSE(watchdog.dismiss()) << "the chooser opened the FIFO";
        EXPECT_TRUE(sameTime(changedAt(folder), before));
        EXPECT_FALSE(std::filesystem::exists(folder + "/new.pdf"));
        EXPECT_EQ(platform::readFileBytes(target), std::optional<std::string>("PATH=$PATH:~/bin\n"));
    }
}

TEST(PagePrinter, LinesGoOnSheetsWithTabsExpandedAndLongLinesContinued)
{
    const struct {
        std::vector<std::u32string> lines;
        int linesPerSheet;
        int columns;
        std::vector<std::vector<std::u32string>> sheets;
    } cases[] = {
        {{}, 3, 10, {{}}},
        {{U"a", U"", U"b"}, 3, 10, {{U"a", U"", U"b"}}},
        {{U"1", U"2", U"3", U"4"}, 3, 10, {{U"1", U"2", U"3"}, {U"4"}}},
        {{U"\tx", U"ab\tc"}, 5, 20, {{U"        x", U"ab      c"}}},
        {{U"abcdefghij", U"k"}, 2, 4, {{U"abcd", U"efgh"}, {U"ij", U"k"}}},
        {{U"abcd"}, 2, 4, {{U"abcd"}}},
    };
    for (const auto& example : cases)
        EXPECT_EQ(PagePrinter::Sheets(example.lines, example.linesPerSheet, example.columns, 8), example.sheets);
}

TEST_F(FileCommandsTest, OutsideMessagesOpenPages)
{
    mainForm->dispatchMessage(WMU_FILENEW, 0, 0);
    EXPECT_EQ(tabform->EditorCount(), 1);
    dialogs.openNames.push_back(files.write("M.java", "m\n"));
    mainForm->dispatchMessage(WMU_FILEOPEN, 0, 0);
    EXPECT_EQ(tabform->EditorCount(), 2);
    EXPECT_EQ(active()->Filename, files.file("M.java"));

    // The add-on's result, in the user's data directory: the page gets the name of the last
    // line, which leaves the text.
    std::filesystem::create_directories(platform::dataPath("ADDON"));
    platform::writeFileAtomically(platform::dataPath("ADDON/Addon.tmp"), "class Ticker {}\n" + files.file("Ticker.java"));
    mainForm->dispatchMessage(WMU_ADDONRESULT, 0, 0);
    ASSERT_EQ(tabform->EditorCount(), 3);
    EXPECT_EQ(active()->Filename, files.file("Ticker.java"));
    EXPECT_EQ(text(*active()), "class Ticker {}\n");
    EXPECT_TRUE(active()->xEditor->Modified);
}

TEST_F(FileCommandsTest, ColoursOfTheSettingsAreWrittenAndReachNewPages)
{
    // A fresh settings file gets all eight colour keys with their defaults.
    commands.UpdateColors("");
    for (const TColorDefault& entry : Init::DefaultColors)
        EXPECT_EQ(Init::GetColor(entry.Key, -2), entry.Value) << entry.Key;

    // A page takes the colours of the settings when it is first shown.
    Init::SetColor("Editor Background", 0x00FF00);
    Init::SetColor("Editor Font Numbers", 0x123456);
    const std::string file = files.write("Colours.java", "class Colours {}\n");
    TEditor* page = openThroughMenu(file);
    ASSERT_NE(page, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->xEditor->Color, 0x00FF00);
    EXPECT_EQ(page->xEditor->Color_Zahlen(), 0x123456);

    // A name that no page has changes no page.
    Init::SetColor("Editor Background", 0x0000FF);
    commands.UpdateColors(files.file("Other.java"));
    EXPECT_EQ(page->xEditor->Color, 0x00FF00);
    commands.UpdateColors("");
    EXPECT_EQ(page->xEditor->Color, 0x0000FF);
}

// A FIFO, a device or a directory given as a file, on each road a file name comes by: no page,
// no wait, and the file error names it.
TEST_F(FileCommandsTest, OnlyRegularFilesOpenInPages)
{
    const std::string fifo = files.file("Pipe.java");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directories(files.file("Folder.java"));
    testing_support::FifoWatchdog watchdog(fifo);

    struct Road {
        const char* what;
        std::function<bool(const std::string&)> open;
    };
    const Road roads[] = {
        {"command line", [&](const std::string& name) { return commands.DateiOeffnen(name, true); }},
        {"open dialog", [&](const std::string& name) { return openThroughMenu(name) != nullptr; }},
        {"history", [&](const std::string& name) {
             Init::AddHistory(name);
             commands.Files()->ShowHistory();
             run("History1");
             return tabform->EditorCount() > 0;
         }},
    };
    for (const Road& road : roads) {
        for (const std::string& name : {fifo, std::string("/dev/null"), files.file("Folder.java")}) {
            SCOPED_TRACE(std::string(road.what) + " " + name);
            boxes.clear();
            EXPECT_FALSE(road.open(name));
            EXPECT_EQ(tabform->EditorCount(), 0);
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].text, name + ": " + notices::messageText(notices::ER_M_CANTOPENFILE));
        }
    }
    // Without errors asked for, nothing is shown either.
    boxes.clear();
    EXPECT_FALSE(commands.DateiOeffnen(fifo, false));
    EXPECT_TRUE(boxes.shown().empty());
}

// Opening a file whose page is open brings that page to the front, whatever the spelling of its
// name; its text stays as edited. A new page that only carries the name does not count.
TEST_F(FileCommandsTest, AFileHasOnePage)
{
    const std::string a = files.write("sub/A.java", "class A {}\n");
    TEditor* pageA = openThroughMenu(a);
    pageA->xEditor->Lines = {U"class A { int edited; }"};
    pageA->xEditor->Modified = true;
    TEditor* pageB = openThroughMenu(files.write("B.java", "class B {}\n"));
    std::filesystem::create_symlink(files.file("sub"), files.file("link"));

    for (const std::string& spelling : {a, files.file("sub/./A.java"), files.file("link/A.java")}) {
        SCOPED_TRACE(spelling);
        tabform->ChooseEditor(pageB);
        boxes.clear();
        EXPECT_TRUE(commands.DateiOeffnen(spelling, true));
        EXPECT_EQ(tabform->EditorCount(), 2);
        EXPECT_EQ(active(), pageA);
        EXPECT_EQ(tabform->Tabs->currentWidget(), pageA);
        EXPECT_EQ(text(*pageA), "class A { int edited; }\n");
        EXPECT_TRUE(pageA->xEditor->Modified);
        EXPECT_TRUE(boxes.shown().empty());
    }
    // Through the open dialog too.
    tabform->ChooseEditor(pageB);
    EXPECT_EQ(openThroughMenu(files.file("link/A.java")), pageA);

    // An example has one page under its Java name.
    const std::string example = files.write("Blink.bsp", "class Blink {}\n");
    TEditor* blink = openThroughMenu(example);
    tabform->ChooseEditor(pageB);
    EXPECT_EQ(openThroughMenu(example), blink);
    EXPECT_EQ(tabform->EditorCount(), 3);

    // A new page proposing the name of a file on disk is not that file's page.
    run("FileNewItem");
    const std::string noname = platform::joinPath(Vars->Dirs.TEMP_PATH, "Noname.java");
    platform::writeFileAtomically(noname, "class Noname {}\n");
    EXPECT_TRUE(commands.DateiOeffnen(noname, false));
    EXPECT_EQ(tabform->EditorCount(), 5);
    EXPECT_EQ(text(*active()), "class Noname {}\n");

    // Once closed, the file opens into a new page, read anew.
    boxes.script({platform::IDNO});
    tabform->ChooseEditor(pageA);
    run("Schlieen1");
    EXPECT_EQ(tabform->EditorCount(), 4);
    ASSERT_TRUE(commands.DateiOeffnen(a, true));
    EXPECT_EQ(tabform->EditorCount(), 5);
    EXPECT_EQ(text(*active()), "class A {}\n");
}

// In an opening series (a project opening its files) the open pages' files are looked at once:
// a file still has one page, whether its page came before the series or in it, and a file whose
// page closed in the series gets a new one.
TEST_F(FileCommandsTest, AFileHasOnePageAlsoInAnOpeningSeries)
{
    const std::string a = files.write("sub/A.java", "class A {}\n");
    const std::string c = files.write("sub/C.java", "class C {}\n");
    std::filesystem::create_symlink(files.file("sub"), files.file("link"));
    TEditor* pageA = openThroughMenu(a);
    FileCommands::OpeningSeries series(*commands.Files());
    ASSERT_TRUE(commands.DateiOeffnen(c, false));
    TEditor* pageC = active();
    for (const auto& [spelling, page] : {std::pair{files.file("link/A.java"), pageA}, {files.file("link/C.java"), pageC},
                                         {files.file("sub/./C.java"), pageC}}) {
        SCOPED_TRACE(spelling);
        EXPECT_TRUE(commands.DateiOeffnen(spelling, false));
        EXPECT_EQ(active(), page);
    }
    EXPECT_EQ(tabform->EditorCount(), 2);
    tabform->CloseEditor(pageC);
    ASSERT_TRUE(commands.DateiOeffnen(files.file("link/C.java"), false));
    EXPECT_EQ(tabform->EditorCount(), 2);
    EXPECT_NE(active(), pageA);
    EXPECT_EQ(active()->Filename, files.file("link/C.java"));
}

// Save as of a new page starts in the directory of the file used last, else in the home
// directory; never in the private temporary directory, which the session's end may wipe.
TEST_F(FileCommandsTest, SaveAsOfANewPageStartsWhereTheUserKeepsFiles)
{
    testing_support::ScratchDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QByteArray::fromStdString(home.path()));
    auto presetOfANewPage = [&] {
        run("FileNewItem");
        dialogs.savePresets.clear();
        run("SpeichernUnter1");
        return dialogs.savePresets.empty() ? std::string() : dialogs.savePresets.back();
    };

    EXPECT_EQ(presetOfANewPage(), home.file("Noname.java"));
    // The newest history entry of an earlier run.
    Init::AddHistory(files.write("earlier/Old.java", "old\n"));
    EXPECT_EQ(presetOfANewPage(), files.file("earlier/Noname.java"));
    // A file opened in this run.
    openThroughMenu(files.write("work/Now.java", "now\n"));
    EXPECT_EQ(presetOfANewPage(), files.file("work/Noname.java"));
    // A file saved into the temporary directory keeps its warning and is no place to start in.
    run("FileNewItem");
    dialogs.saveNames.push_back(platform::joinPath(Vars->Dirs.TEMP_PATH, "Quick.java"));
    boxes.clear();
    run("SpeichernUnter1");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, notices::messageText(notices::ER_M_FINTEMPDIR));
    EXPECT_EQ(presetOfANewPage(), files.file("work/Noname.java"));
    // A saved file's directory is used next; a named page keeps its own name.
    dialogs.saveNames.push_back(files.file("kept/Saved.java"));
    std::filesystem::create_directories(files.file("kept"));
    run("SpeichernUnter1");
    EXPECT_EQ(active()->Filename, files.file("kept/Saved.java"));
    EXPECT_EQ(presetOfANewPage(), files.file("kept/Noname.java"));
    tabform->ChooseEditorByName(files.file("kept/Saved.java"));
    dialogs.savePresets.clear();
    run("SpeichernUnter1");
    EXPECT_EQ(dialogs.savePresets, std::vector<std::string>{files.file("kept/Saved.java")});

    qputenv("HOME", oldHome);
}

// The applet assistant's template opens as a new page under its own file name in the temporary
// directory; no save, save as or closing save writes into the program's WIZARD or DATA
// directories, whatever the spelling: the user is told and chooses another place.
TEST_F(FileCommandsTest, TheProgramsOwnDirectoriesAreNeverWritten)
{
    testing_support::ScratchDir tree;
    testing_support::ScratchDir home;
    const std::string templateText = "public class Ticker\n{\n}\n";
    const std::string wizardFile = tree.write("WIZARD/Ticker.java", templateText);
    tree.write("DATA/sub/Old.java", "old\n");
    std::filesystem::create_directory_symlink(tree.file("WIZARD"), home.file("templates"));
    testing_support::ScopedVariables variables({{"MERIDOLE_PROGRAM_DIR", tree.path()}, {"HOME", home.path()}});
    const auto refused = [&] {
        return std::count_if(boxes.shown().begin(), boxes.shown().end(), [](const auto& box) {
            return box.text == notices::messageText(notices::ER_M_PROGRAMDATADIR);
        });
    };

    // The new page: not named, captioned as new pages are, the template's text.
    ASSERT_TRUE(commands.Files()->OpenAsNewPage(wizardFile));
    TEditor* page = active();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->Named);
    EXPECT_EQ(page->Filename, platform::joinPath(Vars->Dirs.TEMP_PATH, "Ticker.java"));
    EXPECT_EQ(tabform->Caption(), page->Filename);
    EXPECT_EQ(text(*page), templateText);
    EXPECT_FALSE(page->xEditor->Modified);

    // Save starts at home with the class's file name; the template's directory, in any spelling,
    // is refused and the dialog comes again.
    boxes.clear();
    dialogs.saveNames = {wizardFile, home.file("templates/Ticker.java"), tree.file("DATA/sub/New.java"),
                         home.file("Ticker.java")};
    run("Speichern1");
    EXPECT_EQ(dialogs.savePresets, (std::vector<std::string>{home.file("Ticker.java"), home.file("Ticker.java"),
                                                             home.file("Ticker.java"), home.file("New.java")}));
    EXPECT_EQ(refused(), 3);
    EXPECT_TRUE(page->Named);
    EXPECT_EQ(page->Filename, home.file("Ticker.java"));
    EXPECT_EQ(platform::readFileBytes(home.file("Ticker.java")), templateText);

    // The template opened as a file of its own and changed: save, save as and the closing
    // question's Yes all ask for another place; cancelled, nothing is written.
    TEditor* opened = openThroughMenu(wizardFile);
    ASSERT_NE(opened, nullptr);
    opened->xEditor->Lines.push_back(U"// changed");
    opened->xEditor->Modified = true;
    for (const char* command : {"Speichern1", "SpeichernUnter1"}) {
        SCOPED_TRACE(command);
        boxes.clear();
        dialogs.savePresets.clear();
        run(command);
        // The template's directory is no place to start in either.
        EXPECT_EQ(dialogs.savePresets, std::vector<std::string>{home.file("Ticker.java")});
        EXPECT_EQ(refused(), std::string(command) == "Speichern1" ? 1 : 0);
        EXPECT_TRUE(opened->xEditor->Modified);
    }
    boxes.clear();
    boxes.answer(platform::IDYES);
    EXPECT_FALSE(commands.Files()->ClosePage(*opened));
    EXPECT_EQ(refused(), 1);
    EXPECT_EQ(platform::readFileBytes(wizardFile), templateText);
    EXPECT_EQ(platform::readFileBytes(tree.file("DATA/sub/Old.java")), "old\n");
    EXPECT_FALSE(std::filesystem::exists(tree.file("DATA/sub/New.java")));
    opened->xEditor->Modified = false;

    // A printout into a PDF file is refused there in the same way: the chooser comes again.
    boxes.clear();
    dialogs.printChoice = PrintChoice::PdfFile;
    dialogs.pdfNames = {tree.file("DATA/sub/Ticker.pdf"), home.file("templates/Ticker.pdf"), home.file("Ticker.pdf")};
    run("Drucken1");
    EXPECT_EQ(refused(), 2);
    EXPECT_EQ(dialogs.pdfPresets.size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(tree.file("DATA/sub/Ticker.pdf")));
    EXPECT_FALSE(std::filesystem::exists(tree.file("WIZARD/Ticker.pdf")));
    EXPECT_TRUE(platform::readFileBytes(home.file("Ticker.pdf")).value_or("").starts_with("%PDF"));
}

// File | Save as into "team", which someone has exchanged with a link to "private" by the time the
// user confirms the dialog: the question about the file standing there names the one in
// "private", where Yes writes; No leaves it as it is.
TEST_F(FileCommandsTest, SaveAsQuestionNamesThePlaceItsYesWritesIn)
{
    const std::string privateNotes = files.write("private/Notes.java", "private notes\n");
    const std::string team = files.file("team");
    std::filesystem::create_directories(team);
    TEditor* page = openThroughMenu(files.write("Draft.java", "class Draft {}\n"));
    ASSERT_NE(page, nullptr);
    for (const int answer : {platform::IDNO, platform::IDYES}) {
        SCOPED_TRACE(answer == platform::IDYES ? "Yes" : "No");
        std::filesystem::remove_all(team);
        std::filesystem::create_directory_symlink(files.file("private"), team);
        boxes.clear();
        boxes.script({answer});
        dialogs.saveNames.push_back(team + "/Notes.java");
        run("SpeichernUnter1");
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text.find(privateNotes + ": "), 0u) << boxes.shown()[0].text;
        EXPECT_EQ(platform::readFileBytes(privateNotes) == "private notes\n", answer == platform::IDNO);
    }
}

// A prints into a PDF file and saves a page as a file in "team", which M, who shares the folder
// "share" with A, has made a link to A's private folder by the time A's choice returns. Nothing
// is made or written there unasked: the question names the file where it would lie, in
// "private", and the path chosen, and Enter answers No. Yes writes there, and the page takes the
// name where its bytes went; a file standing there is asked about on its own.
TEST_F(FileCommandsTest, NothingGoesThroughAnotherUsersLinkUnaskedAndNamesSayWhereItWent)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as other users needs root";
    const std::string privateFolder = files.file("home/private");
    std::filesystem::create_directories(privateFolder);
    const std::string draft = files.write("home/Draft.java", "class Draft {}\n");
    const std::string standing = "A's own file\n";
    enum class Command { Print, SaveAs };
    const struct {
        const char* what;
        Command command;
        const char* name;
        bool stands;              // a file of A's stands under the name in "private"
        std::vector<int> answers; // to the questions, in order; none: Enter
        bool written;
    } cases[] = {
        {"print, Enter", Command::Print, "App1.pdf", false, {}, false},
        {"print, Yes", Command::Print, "App2.pdf", false, {platform::IDYES}, true},
        {"print over A's printout, Yes then No", Command::Print, "App3.pdf", true, {platform::IDYES, platform::IDNO}, false},
        {"save as, Enter", Command::SaveAs, "Notes1.java", false, {}, false},
        {"save as, Yes", Command::SaveAs, "Notes2.java", false, {platform::IDYES}, true},
        {"save as over A's file, Yes then No", Command::SaveAs, "Notes3.java", true, {platform::IDYES, platform::IDNO},
         false},
    };
    for (const auto& example : cases)
        if (example.stands)
            files.write(std::string("home/private/") + example.name, standing);
    users.GiveHomeAndSettingsToA();
    ASSERT_EQ(::chmod(privateFolder.c_str(), 0700), 0);
    const std::string team = users.SharedFolderOfM("share") + "/team";
    workbench::testing::TwoUsers::PlantLinkOfM(team, privateFolder);

    testing_support::ActingAsUser asA(workbench::testing::TwoUsers::A);
    TEditor* page = openThroughMenu(draft);
    ASSERT_NE(page, nullptr);
    for (const auto& example : cases) {
        SCOPED_TRACE(example.what);
        const std::string where = privateFolder + "/" + example.name;
        const std::string before = page->Filename;
        boxes.clear();
        for (const int answer : example.answers)
            boxes.answer(answer);
        if (example.command == Command::Print) {
            dialogs.printChoice = PrintChoice::PdfFile;
            dialogs.pdfNames = {team + "/" + example.name};
            run("Drucken1");
        } else {
            dialogs.saveNames = {team + "/" + example.name};
            run("SpeichernUnter1");
        }
        ASSERT_EQ(boxes.shown().size(), example.stands ? 2u : 1u);
        const std::string& asked = boxes.shown()[0].text;
        EXPECT_EQ(asked.find(where + ": "), 0u) << asked;
        EXPECT_NE(asked.find(team), std::string::npos) << asked;
        EXPECT_TRUE(boxes.shown()[0].style & platform::MB_DEFBUTTON2);
        if (example.stands) {
            EXPECT_EQ(boxes.shown()[1].text.find(where + ": " + notices::messageText(notices::ER_M_FILEEXISTS)), 0u)
                << boxes.shown()[1].text;
            EXPECT_EQ(platform::readFileBytes(where), standing);
        } else if (!example.written) {
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(where)));
        } else if (example.command == Command::Print) {
            EXPECT_TRUE(platform::readFileBytes(where).value_or("").starts_with("%PDF"));
        } else {
            EXPECT_EQ(platform::readFileBytes(where), "class Draft {}\n");
        }
        if (example.command == Command::SaveAs) {
            EXPECT_EQ(page->Filename, example.written ? where : before);
            EXPECT_EQ(tabform->Caption(), page->Filename);
        }
    }
    // The next printout's chooser starts where the last one went.
    dialogs.pdfNames = {};
    run("Drucken1");
    EXPECT_EQ(dialogs.pdfPresets.back(), privateFolder + "/" + toolbox::getFilenameBody(page->Filename) + ".pdf");
}

// A keeps a link "share/team/mine" to A's private folder. While A's Save as dialog is open with
// a name in "team", M, who shares "share" with A, moves "team" aside and A's link in its place.
// The link is A's, but not where A put it: nothing is made or written in "private" unasked, the
// question names the file there, and Enter answers No. The same in a sticky "share" of root's (as
// /tmp), where M cannot move A's entries but can move A's link in from a folder of his own.
TEST_F(FileCommandsTest, TheUsersOwnLinkMovedByAnotherUserLeadsNoSaveAsThereUnasked)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as other users needs root";
    const std::string privateFolder = files.file("home/private");
    std::filesystem::create_directories(privateFolder);
    const std::string draft = files.write("home/Draft.java", "class Draft {}\n");
    const std::string standing = "A's own file\n";
    const struct {
        const char* what;
        mode_t share;             // M's folder, or root's when sticky
        bool stands;              // a file of A's stands under the name in "private"
        std::vector<int> answers; // to the questions, in order; none: Enter
        bool written;
        size_t questions;
    } cases[] = {
        {"Enter", 0777, false, {}, false, 1},
        {"Yes", 0777, false, {platform::IDYES}, true, 1},
        {"over A's file, Enter", 0777, true, {}, false, 1},
        // Yes agrees to the folder, not to A's file in it: Enter keeps the file.
        {"over A's file, Yes, then Enter", 0777, true, {platform::IDYES}, false, 2},
        {"in a sticky folder, Enter", 01777, false, {}, false, 1},
    };
    for (size_t number = 0; number < std::size(cases); ++number)
        if (cases[number].stands)
            files.write("home/private/Notes" + std::to_string(number) + ".java", standing);
    users.GiveHomeAndSettingsToA();
    ASSERT_EQ(::chmod(privateFolder.c_str(), 0700), 0);

    std::optional<testing_support::ActingAsUser> asA(std::in_place, workbench::testing::TwoUsers::A);
    TEditor* page = openThroughMenu(draft);
    ASSERT_NE(page, nullptr);
    int number = 0;
    for (const auto& example : cases) {
        SCOPED_TRACE(example.what);
        const std::string name = "Notes" + std::to_string(number++) + ".java";
        const std::string where = privateFolder + "/" + name;
        // M's shared folder with M's "team" in it, and A's link in "team".
        asA.reset();
        const std::string share = users.SharedFolderOfM("share" + std::to_string(number));
        if (example.share & S_ISVTX)
            ASSERT_EQ(::chown(share.c_str(), 0, 0), 0);
        ASSERT_EQ(::chmod(share.c_str(), example.share), 0);
        const std::string team = share + "/team";
        ASSERT_EQ(::mkdir(team.c_str(), 0777), 0);
        ASSERT_EQ(::chown(team.c_str(), workbench::testing::TwoUsers::M, workbench::testing::TwoUsers::M), 0);
        ASSERT_EQ(::chmod(team.c_str(), 0777), 0);
        asA.emplace(workbench::testing::TwoUsers::A);
        ASSERT_EQ(::symlink(privateFolder.c_str(), (team + "/mine").c_str()), 0);
        const std::string before = page->Filename;

        dialogs.whileSaveIsOpen = [&] {
            asA.reset();
            {
                testing_support::ActingAsUser asM(workbench::testing::TwoUsers::M);
                EXPECT_EQ(::rename(team.c_str(), (team + ".real").c_str()), 0) << std::strerror(errno);
                EXPECT_EQ(::rename((team + ".real/mine").c_str(), team.c_str()), 0) << std::strerror(errno);
            }
            asA.emplace(workbench::testing::TwoUsers::A);
        };
        dialogs.saveNames = {team + "/" + name};
        boxes.clear();
        for (const int answer : example.answers)
            boxes.answer(answer);
        run("SpeichernUnter1");
        ASSERT_TRUE(std::filesystem::is_symlink(team));

        // The question about the folder comes first: Enter ends the save there. After Yes, the
        // file standing there is asked about, No by default.
        ASSERT_EQ(boxes.shown().size(), example.questions);
        const std::string& asked = boxes.shown()[0].text;
        EXPECT_EQ(asked.find(where + ": "), 0u) << asked;
        EXPECT_NE(asked.find(team), std::string::npos) << asked;
        for (const auto& box : boxes.shown()) {
            EXPECT_EQ(box.text.find(where + ": "), 0u) << box.text;
            EXPECT_TRUE(box.style & platform::MB_DEFBUTTON2) << box.text;
        }
        if (example.stands)
            EXPECT_EQ(platform::readFileBytes(where), standing);
        else if (example.written)
            EXPECT_EQ(platform::readFileBytes(where), "class Draft {}\n");
        else
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(where)));
        EXPECT_EQ(page->Filename, example.written ? where : before);
    }
}

namespace {

// Everything below a folder: names, kinds, owners, link targets and contents.
std::string folderState(const std::string& folder)
{
    std::string state;
    std::error_code error;
    for (auto entry = std::filesystem::recursive_directory_iterator(folder, error);
         entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        const std::string path = entry->path().string();
        const platform::NameLook look = platform::lookAtName(path);
        state += path + " " + std::to_string(static_cast<int>(look.kind)) + " " + std::to_string(look.owner) + " " +
                 (look.kind == platform::NameLook::Kind::Link ? std::filesystem::read_symlink(path).string()
                                                              : platform::readFileBytes(path).value_or("")) +
                 "\n";
    }
    return state;
}

} // namespace

// The add-on names a new page "team/Ticker.java", "team" being A's folder in "share", which A
// shares with M. Before the page's first write M puts another folder in the place of "team": a
// link to A's private folder, or a folder of M's own. Neither Ctrl+S nor the auto-save makes a
// file there unasked: Ctrl+S asks, naming the file where the folder the add-on's answer chose
// lies now and the path chosen, and Enter answers No; the auto-save makes nothing. Yes writes
// where the folder lies, and the page takes that name; a file of A's standing there is asked
// about with No as Enter's answer. A's files stay byte-equal.
TEST_F(FileCommandsTest, TheAddonsNewPageIsWrittenOnlyInTheFolderItsAnswerChose)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as other users needs root";
    using workbench::testing::TwoUsers;
    enum class Swap { LinkToPrivate, FolderOfM };
    enum class Action { AutoSave, Save };
    const struct {
        const char* what;
        Swap swap;
        Action action;
        bool stands;              // a file of A's stands under the name in "team" before the swap
        std::vector<int> answers; // none: Enter
        bool written;
    } cases[] = {
        {"link, auto-save", Swap::LinkToPrivate, Action::AutoSave, false, {}, false},
        {"link, Ctrl+S, Enter", Swap::LinkToPrivate, Action::Save, false, {}, false},
        {"link, Ctrl+S, Yes", Swap::LinkToPrivate, Action::Save, false, {platform::IDYES}, true},
        {"link, Ctrl+S over A's file, Yes then Enter", Swap::LinkToPrivate, Action::Save, true, {platform::IDYES}, false},
        {"folder of M's, auto-save", Swap::FolderOfM, Action::AutoSave, false, {}, false},
        {"folder of M's, Ctrl+S, Enter", Swap::FolderOfM, Action::Save, false, {}, false},
    };
    const std::string privateFolder = files.file("home/private");
    std::filesystem::create_directories(privateFolder);
    files.write("home/private/Notes.txt", "A's notes\n");
    users.GiveHomeAndSettingsToA();
    ASSERT_EQ(::chmod(privateFolder.c_str(), 0700), 0);
    int number = 0;
    for (const auto& example : cases) {
        SCOPED_TRACE(example.what);
        const std::string share = users.SharedFolderOfM("share" + std::to_string(++number));
        const std::string team = share + "/team";
        const std::string moved = share + "/team.old";
        const std::string chosen = team + "/Ticker.java";
        const std::string where = moved + "/Ticker.java";
        TEditor* page = nullptr;
        {
            testing_support::ActingAsUser asA(TwoUsers::A);
            std::filesystem::create_directory(team);
            if (example.stands)
                platform::writeFileAtomically(chosen, "A's ticker\n");
            std::filesystem::create_directories(platform::dataPath("ADDON"));
            platform::writeFileAtomically(platform::dataPath("ADDON/Addon.tmp"), "class Ticker {}\n" + chosen);
            mainForm->dispatchMessage(WMU_ADDONRESULT, 0, 0);
            page = active();
            ASSERT_NE(page, nullptr);
            ASSERT_EQ(page->Filename, chosen);
        }
        {
            testing_support::ActingAsUser asM(TwoUsers::M);
            ASSERT_EQ(::rename(team.c_str(), moved.c_str()), 0);
            if (example.swap == Swap::LinkToPrivate)
                ASSERT_EQ(::symlink(privateFolder.c_str(), team.c_str()), 0);
            else
                ASSERT_EQ(::mkdir(team.c_str(), 0777), 0);
        }
        const std::string privateBefore = folderState(privateFolder);
        const std::string teamBefore = folderState(team);
        {
            testing_support::ActingAsUser asA(TwoUsers::A);
            boxes.clear();
            for (const int answer : example.answers)
                boxes.answer(answer);
            if (example.action == Action::AutoSave) {
                TGeneralOption options;
                options.AutoSaveNonProject = true;
                commands.MainWindow().AutoSave()->AutoSaveTimerTimer(options);
            } else {
                tabform->ChooseEditor(page);
                run("Speichern1");
            }
        }
        EXPECT_EQ(folderState(privateFolder), privateBefore);
        EXPECT_EQ(folderState(team), teamBefore);
        if (example.action == Action::AutoSave) {
            EXPECT_TRUE(boxes.shown().empty());
        } else {
            ASSERT_EQ(boxes.shown().size(), example.stands ? 2u : 1u);
            const std::string& asked = boxes.shown()[0].text;
            EXPECT_EQ(asked.find(where + ": " + notices::messageText(notices::ER_M_FOLDERELSEWHERE, {team})), 0u) << asked;
            EXPECT_EQ(platform::defaultButtonOf(boxes.shown()[0].style), platform::IDNO);
            if (example.stands) {
                const std::string& exists = boxes.shown()[1].text;
                EXPECT_EQ(exists.find(where + ": " + notices::messageText(notices::ER_M_FILEEXISTS)), 0u) << exists;
                EXPECT_EQ(platform::defaultButtonOf(boxes.shown()[1].style), platform::IDNO);
            }
        }
        if (example.written) {
            EXPECT_EQ(platform::readFileBytes(where), "class Ticker {}\n");
            EXPECT_EQ(page->Filename, where);
            EXPECT_FALSE(page->xEditor->Modified);
        } else {
            EXPECT_EQ(platform::readFileBytes(where), example.stands ? std::optional<std::string>("A's ticker\n") : std::nullopt);
            EXPECT_EQ(page->Filename, chosen);
            EXPECT_TRUE(page->xEditor->Modified);
        }
        tabform->CloseEditor(page);
    }
}

// Someone exchanges "team" with a link to the program's DATA directory again and again while the
// user saves pages as files in "team": the folder judged is the folder written in, so whichever
// the user's choice met, DATA never gets a file.
TEST_F(FileCommandsTest, AFolderExchangedWithALinkToDataNeverLetsASaveAsIntoData)
{
    testing_support::ScratchDir tree;
    std::filesystem::create_directories(tree.file("DATA"));
    std::filesystem::create_directories(tree.file("WIZARD"));
    testing_support::ScopedVariables variables({{"MERIDOLE_PROGRAM_DIR", tree.path()}});
    const std::string team = files.file("team");
    std::filesystem::create_directories(team);
    std::filesystem::create_directory_symlink(tree.file("DATA"), files.file("team.lnk"));
    TEditor* page = openThroughMenu(files.write("Draft.java", "class Draft {}\n"));
    ASSERT_NE(page, nullptr);

    std::atomic<bool> stop = false;
    std::thread exchanger([&] {
        const int folder = ::open(files.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        while (!stop)
            ::renameat2(folder, "team", folder, "team.lnk", RENAME_EXCHANGE);
        ::close(folder);
    });
    int saved = 0;
    for (int run = 0; run < 200; ++run) {
        const std::string name = team + "/Notes" + std::to_string(run) + ".java";
        boxes.clear();
        // A refused place asks for another, and the dialog is cancelled then.
        dialogs.saveNames = {name};
        this->run("SpeichernUnter1");
        saved += page->Filename == name;
    }
    stop = true;
    exchanger.join();
    EXPECT_GT(saved, 0);
    EXPECT_TRUE(std::filesystem::is_empty(tree.file("DATA")));
}

// ---- Files that cannot be read or written ----------------------------------------------------

TEST_F(FileCommandsTest, AFileThatCannotBeReadIsReportedInTheChosenLanguage)
{
    struct Case {
        int language;
        const char* message;
    };
    for (const Case c : {Case{2, "Unable to open file."}, Case{1, "Kann Datei nicht öffnen."}}) {
        SCOPED_TRACE(c.language);
        useLanguage(c.language);
        const std::string file = files.write("Locked" + std::to_string(c.language) + ".java", "class Locked {}\n");
        ASSERT_EQ(::chmod(file.c_str(), 0), 0);
        boxes.clear();
        {
            testing_support::PermissionChecks checks;
            dialogs.openNames.push_back(file);
            run("FileOpenItem");
        }
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, file + ": " + c.message);
        // The page made for the file stays, empty and without a name of its own; the rest of
        // the command is skipped, and the menus follow the page.
        ASSERT_NE(active(), nullptr);
        EXPECT_EQ(active()->Filename, file);
        EXPECT_TRUE(active()->xEditor->Lines.empty());
        EXPECT_FALSE(active()->Named);
        EXPECT_EQ(Init::GetHistory(1, false), "");
        EXPECT_EQ(mainForm->UIState, 1);
    }
}

TEST_F(FileCommandsTest, ASaveThatFailsKeepsThePageModifiedAndSaysWhyInTheChosenLanguage)
{
    struct Case {
        int language;
        std::string text; // after the file name
    };
    const Case cases[] = {
        {2, "cannot write {}: the file is read-only"},
        {1, "Kann {} nicht schreiben: die Datei ist schreibgeschützt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        useLanguage(c.language);
        const std::string file = files.write("Fixed" + std::to_string(c.language) + ".java", "old\n");
        ASSERT_TRUE(commands.DateiOeffnen(file, false));
        QTest::keyClicks(active()->EditorView, "new ");
        ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
        boxes.clear();
        run("Speichern1");
        ASSERT_EQ(boxes.shown().size(), 1u);
        std::string expected = c.text;
        expected.replace(expected.find("{}"), 2, file);
        EXPECT_EQ(boxes.shown()[0].text, expected);
        EXPECT_EQ(boxes.shown()[0].caption, "MERIDOLE");
        EXPECT_TRUE(active()->xEditor->Modified);
        EXPECT_EQ(files.read("Fixed" + std::to_string(c.language) + ".java"), "old\n");
        EXPECT_EQ(Init::GetHistory(1, false), "");
    }
}

// A save whose file's name now leads to another file than the one opened asks first, and No
// leaves the page, the name and the file it leads to as they were. A name that leads to a FIFO is
// never written: the box says what it is and the page keeps its name and its changes.
TEST_F(FileCommandsTest, ASaveAsksWhenTheNameLeadsElsewhereAndNeverWritesAFifo)
{
    useLanguage(2);
    const std::string victim = files.write("home/.bashrc", "alias ll='ls -l'\n");
    const std::string file = files.write("shared/File.java", "class File {}\n");
    ASSERT_TRUE(commands.DateiOeffnen(file, false));
    QTest::keyClicks(active()->EditorView, "// ");
    ASSERT_EQ(::unlink(file.c_str()), 0);
    ASSERT_EQ(::symlink(victim.c_str(), file.c_str()), 0);
    boxes.clear();
    boxes.script({platform::IDNO});
    run("Speichern1");
    ASSERT_EQ(boxes.shown().size(), 1u);
    // The question says where a Yes writes: a new file in place of the link, not the file it names.
    EXPECT_EQ(boxes.shown()[0].text, file + ": " + notices::messageText(notices::ER_M_FILEREPLACEDONDISK) +
                                         "\n\nThe name is a link to " + victim +
                                         "; the link is replaced, never written through: " + victim + " stays unchanged.");
    EXPECT_EQ(boxes.shown()[0].style, platform::MB_YESNO | platform::MB_DEFBUTTON2);
    EXPECT_EQ(files.read("home/.bashrc"), "alias ll='ls -l'\n");
    EXPECT_TRUE(active()->xEditor->Modified);

    const std::string fifo = files.file("Pipe.java");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    testing_support::FifoWatchdog watchdog(fifo);
    dialogs.saveNames.push_back(fifo);
    boxes.clear();
    run("SpeichernUnter1");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "cannot write " + fifo + ": it is a FIFO (named pipe), not a file");
    EXPECT_EQ(active()->Filename, file);
    EXPECT_TRUE(active()->xEditor->Modified);
    struct stat pipe {};
    ASSERT_EQ(::lstat(fifo.c_str(), &pipe), 0);
    EXPECT_TRUE(S_ISFIFO(pipe.st_mode));
}

// A file another program changed since the page read it (as "echo ... >> file" does) is written
// over only after a question that names it; No leaves the file and the page as they were, Yes
// writes with the backup holding the other program's text. What the workbench wrote itself asks
// nothing: a save again, and a save as under the page's own name.
TEST_F(FileCommandsTest, ASaveAsksBeforeItWritesOverAnotherProgramsChange)
{
    useLanguage(2);
    const std::string file = files.write("count.java", "class Count {}\n");
    ASSERT_TRUE(commands.DateiOeffnen(file, false));
    {
        std::ofstream shell(file, std::ios::app);
        shell << "// external edit\n";
    }
    QTest::keyClicks(active()->EditorView, "x");
    boxes.clear();
    boxes.script({platform::IDNO});
    run("Speichern1");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, file + ": " + notices::messageText(notices::ER_M_FILECHANGEDONDISK));
    EXPECT_EQ(boxes.shown()[0].style, platform::MB_YESNO | platform::MB_DEFBUTTON2);
    EXPECT_EQ(files.read("count.java"), "class Count {}\n// external edit\n");
    EXPECT_FALSE(std::filesystem::exists(files.file("count.java.BAK")));
    EXPECT_TRUE(active()->xEditor->Modified);

    boxes.clear();
    boxes.script({platform::IDYES});
    run("Speichern1");
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(files.read("count.java"), "xclass Count {}\n");
    EXPECT_EQ(files.read("count.java.BAK"), "class Count {}\n// external edit\n");
    EXPECT_FALSE(active()->xEditor->Modified);

    boxes.clear();
    QTest::keyClicks(active()->EditorView, "y");
    run("Speichern1");
    QTest::keyClicks(active()->EditorView, "z");
    dialogs.saveNames.push_back(file);
    run("SpeichernUnter1");
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(files.read("count.java"), "xyzclass Count {}\n");
    EXPECT_FALSE(active()->xEditor->Modified);
}

// A backup copy that cannot be written (here: its folder takes no new file) is asked about, with
// the backup's name and why; No saves nothing, Yes saves without it.
TEST_F(FileCommandsTest, ASaveAsksWhenTheBackupCannotBeWritten)
{
    useLanguage(2);
    const std::string file = files.write("locked/App.java", "class App {}\n");
    const std::string backup = files.file("locked/App.java.BAK");
    ASSERT_TRUE(commands.DateiOeffnen(file, false));
    QTest::keyClicks(active()->EditorView, "x");
    ASSERT_EQ(::chmod(files.file("locked").c_str(), 0555), 0);
    for (const int answer : {platform::IDNO, platform::IDYES}) {
        SCOPED_TRACE(answer == platform::IDYES ? "Yes" : "No");
        boxes.clear();
        boxes.script({answer});
        {
            testing_support::PermissionChecks checks;
            run("Speichern1");
        }
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, backup + ": " + notices::messageText(notices::ER_M_BACKUPNOTWRITTEN) +
                                             "\n\ncannot write " + backup + ": Permission denied");
        EXPECT_EQ(boxes.shown()[0].style, platform::MB_YESNO | platform::MB_DEFBUTTON2);
        EXPECT_EQ(files.read("locked/App.java"), answer == platform::IDYES ? "xclass App {}\n" : "class App {}\n");
        EXPECT_EQ(active()->xEditor->Modified, answer != platform::IDYES);
    }
    ::chmod(files.file("locked").c_str(), 0755);
    EXPECT_FALSE(std::filesystem::exists(backup));
}

// A file with a second name is saved where it is, so both names show the new text. When such a
// save fails part-way (the file size limit is reached), the page stays modified and the backup
// holds the last saved text whole.
TEST_F(FileCommandsTest, AFileWithASecondNameIsSavedInPlaceAndAFailedSaveKeepsTheBackup)
{
    useLanguage(2);
    const std::string file = files.write("Linked.java", "class Linked {}\n");
    ASSERT_EQ(::link(file.c_str(), files.file("Second.java").c_str()), 0);
    ASSERT_TRUE(commands.DateiOeffnen(file, false));
    QTest::keyClicks(active()->EditorView, "// ");
    boxes.clear();
    run("Speichern1");
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(files.read("Second.java"), "// class Linked {}\n");
    EXPECT_EQ(files.read("Linked.java.BAK"), "class Linked {}\n");
    EXPECT_FALSE(active()->xEditor->Modified);

    QTest::keyClicks(active()->EditorView, "x");
    {
        std::vector<std::u32string> lines = active()->xEditor->Lines.toVector();
        lines.resize(2000, U"// a long line of comment that makes the file far bigger than the limit");
        active()->xEditor->Lines = std::move(lines);
    }
    {
        testing_support::FileSizeLimit limit(4096);
        run("Speichern1");
    }
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find(file), std::string::npos) << boxes.shown()[0].text;
    EXPECT_TRUE(active()->xEditor->Modified);
    EXPECT_EQ(files.read("Linked.java.BAK"), "// class Linked {}\n");
    struct stat linked {};
    ASSERT_EQ(::stat(file.c_str(), &linked), 0);
    EXPECT_EQ(linked.st_nlink, 2u); // the names still share the file
}

TEST_F(FileCommandsTest, YesToTheClosingQuestionWithASaveThatFailsKeepsThePage)
{
    useLanguage(1);
    const std::string file = files.write("sub/Kept.java", "old\n");
    ASSERT_TRUE(commands.DateiOeffnen(file, false));
    QTest::keyClicks(active()->EditorView, "new ");
    // The file's directory gives way to a plain file: nothing can be written under it.
    std::filesystem::remove_all(files.file("sub"));
    files.write("sub", "");
    const std::string failure = "Kann " + file + " nicht schreiben: ein Teil des Pfades ist kein Verzeichnis";

    boxes.script({platform::IDYES});
    run("Schlieen1");
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, file + ": " + notices::messageText(notices::ER_M_SAVEFILECHANGES));
    EXPECT_EQ(boxes.shown()[1].text, failure);
    EXPECT_EQ(tabform->EditorCount(), 1);
    EXPECT_TRUE(active()->xEditor->Modified);
    EXPECT_EQ(mainForm->UIState, 1);

    // Leaving the workbench asks again; the failed save keeps the window and the page.
    boxes.clear();
    boxes.script({platform::IDYES});
    EXPECT_FALSE(mainForm->close());
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].text, failure);
    EXPECT_EQ(tabform->EditorCount(), 1);
    EXPECT_TRUE(active()->xEditor->Modified);
}
