// The editor tools on the real main window and pages window, offscreen, with a temporary Java
// file and a breakpoint: the Ghostwriter by clicks and pad keys, bookmarks with a scripted name,
// find procedure following the pages, the ASCII table, formatting, replacing, the colours dialog
// in a scratch program tree with a scripted colour picker, the German texts, and shrinking with
// an injected mouse position.
#include "EditorToolsFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <gtest/gtest.h>

using namespace workbench;
using namespace tooltests;
namespace fs = std::filesystem;

// ---- Ghostwriter ---------------------------------------------------------------------------------

TEST_F(EditorToolsTest, GhostwriterTemplatesPlaceholdersAndPad)
{
    TGhostwriter& ghost = *tools().Ghostwriter();
    EXPECT_FALSE(ghost.isVisible());
    run("Ghostwriter1");
    EXPECT_TRUE(ghost.isVisible());
    EXPECT_TRUE(shown("Ghostwriter2"));
    EXPECT_TRUE(onWindowBar("Ghostwriter"));
    EXPECT_EQ(entries(ghost.ListBox1).front(), "boolean ;"); // sorted without case
    EXPECT_EQ(rowOf(ghost.ListBox1, "String ;"), rowOf(ghost.ListBox1, "public void {}") + 1);

    // No page: templates and keys do nothing.
    clickEntry(ghost.ListBox1, rowOf(ghost.ListBox1, "int ;"));
    ghost.Button(1)->click();
    deliver();

    TEditor* page = open("Ghost.java", "class A\n      x = 1;\ny\n");
    page->xEditor->ToggleMark(Breakpoint, 2);
    page->xEditor->SetCursorYPos(2);
    clickEntry(ghost.ListBox1, rowOf(ghost.ListBox1, "for {}"));
    EXPECT_EQ(textOf(*page), (std::vector<std::string>{"class A", "      x = 1;", "      for (\\;\\;\\)", "         {",
                                                       "         \\}", "      y"}));
    EXPECT_EQ(breakpoints(*page), std::vector<int32_t>{5}); // with its line
    EXPECT_EQ(page->xEditor->CursorXPos(), 11);
    EXPECT_TRUE(page->xEditor->InSelection(11, 2));

    // Pad keys are posted: they reach the control once the click is over.
    ghost.Button(1)->click();
    EXPECT_EQ(textOf(*page)[2], "      for (\\;\\;\\)");
    deliver();
    EXPECT_EQ(textOf(*page)[2], "      for (1;\\;\\)");
    ghost.Button(21)->click(); // OK: the next placeholder
    ghost.Button(25)->click();
    deliver();
    EXPECT_EQ(textOf(*page)[2], "      for (1;=;\\)");
    ghost.Button(21)->click();
    QTest::keyClick(ghost.ListBox1, Qt::Key_X); // a key pressed in the Ghostwriter reaches the page
    deliver();
    EXPECT_EQ(textOf(*page)[2], "      for (1;=;x)");
    ghost.Button(19)->click(); // "<-"
    ghost.Button(20)->click(); // the space key types a blank
    ghost.Button(17)->click(); // "<"
    deliver();
    EXPECT_EQ(textOf(*page)[2], "      for (1;=; )");
    EXPECT_EQ(page->xEditor->CursorXPos(), 15);

    // "()" gives one pair with the caret between, with bracket completion on or off.
    for (const bool completion : {true, false}) {
        SCOPED_TRACE(completion);
        page->xEditor->supplementBrackets = completion;
        page->xEditor->SetCursorYPos(0);
        page->xEditor->SetCursorXPos(7);
        ghost.Button(5)->click();
        deliver();
        EXPECT_EQ(textOf(*page)[0], "class A()");
        EXPECT_EQ(page->xEditor->CursorXPos(), 8);
        page->xEditor->ReplaceLine(0, U"class A");
    }
    page->xEditor->SetCursorXPos(7);
    ghost.Button(6)->click();
    deliver();
    EXPECT_EQ(textOf(*page)[0], "class A''");
    EXPECT_EQ(page->xEditor->CursorXPos(), 8);

    // Enter on a template inserts it and types no line break into the page.
    page->xEditor->SetCursorYPos(1);
    page->xEditor->SetCursorXPos(0);
    ghost.ListBox1->SelectRow(rowOf(ghost.ListBox1, "int ;"));
    QTest::keyClick(ghost.ListBox1, Qt::Key_Return);
    deliver();
    EXPECT_EQ(textOf(*page)[1], "int \\;");
    EXPECT_EQ(textOf(*page)[2], "      x = 1;");
    EXPECT_EQ(breakpoints(*page), std::vector<int32_t>{6});
    // The arrow keys only move the selection.
    const size_t lines = textOf(*page).size();
    QTest::keyClick(ghost.ListBox1, Qt::Key_Down);
    deliver();
    EXPECT_EQ(textOf(*page).size(), lines);

    // A click below the entries inserts nothing.
    ghost.resize(182, 700);
    deliver();
    QTest::mouseClick(ghost.ListBox1->viewport(), Qt::LeftButton, {}, QPoint(20, ghost.ListBox1->viewport()->height() - 3));
    EXPECT_EQ(textOf(*page).size(), lines);

    click("SpeedButton16");
    EXPECT_FALSE(ghost.isVisible());
    EXPECT_FALSE(shown("Ghostwriter2"));
    EXPECT_FALSE(onWindowBar("Ghostwriter"));
}

TEST_F(EditorToolsTest, PlaceholderWalkBelongsToItsPage)
{
    TGhostwriter& ghost = *tools().Ghostwriter();
    run("Ghostwriter1");
    TEditor* first = open("First.java", "a\n");
    ghost.Button(4)->click(); // "{}": the braces template, its placeholder selected
    EXPECT_EQ(textOf(*first), (std::vector<std::string>{"   {", "   \\}", "a"}));
    EXPECT_TRUE(first->xEditor->InSelection(3, 1));
    first->xEditor->TypeChar(U'x');

    TEditor* second = open("Second.java", "\\ b\n");
    ghost.Button(21)->click(); // another page: OK does nothing there
    EXPECT_FALSE(second->xEditor->SelectionShown());

    first->xEditor->Modified = false;
    tabform->CloseEditor(first);
    ghost.Button(21)->click();
    EXPECT_FALSE(second->xEditor->SelectionShown());
}

TEST_F(EditorToolsTest, ShrinkingFollowsTheMouseAndTheOptions)
{
    TGhostwriter& ghost = *tools().Ghostwriter();
    TZeichenTabelle& ascii = *tools().ZeichenTabelle();
    EXPECT_EQ(ghost.pos(), QPoint(mainForm->ScreenWidth - 200, 295));
    EXPECT_EQ(ascii.pos(), QPoint(mainForm->ScreenWidth - 200, 175));
    run("Ghostwriter1");
    const QSize full = ghost.size();
    EXPECT_EQ(full, QSize(182, 329));
    const QSize fullFrame = ghost.frameGeometry().size();

    cursor.at.reset(); // no position: the tick is skipped
    ghost.Timer1Timer();
    EXPECT_EQ(ghost.size(), full);
    cursor.at = ghost.frameGeometry().topLeft() + QPoint(5, 5);
    ghost.Timer1Timer();
    EXPECT_EQ(ghost.size(), full);
    cursor.at = QPoint(10, 10);
    ghost.Timer1Timer();
    EXPECT_EQ(ghost.frameGeometry().size(), QSize(180, 30));
    EXPECT_TRUE(ghost.isVisible());
    EXPECT_TRUE(shown("Ghostwriter2"));
    cursor.at = ghost.frameGeometry().topLeft() + QPoint(90, 15);
    ghost.Timer1Timer();
    EXPECT_EQ(ghost.frameGeometry().size(), QSize(180, fullFrame.height())); // the height back, the width stays

    // The option keeps it whole; the ASCII table has none and always shrinks.
    mainForm->Options.Shrinkghostwriter = false;
    mainForm->Options.Shrinkbookmark = false;
    mainForm->Options.Shrinkfindprocedure = false;
    cursor.at = QPoint(10, 10);
    ghost.Timer1Timer();
    EXPECT_FALSE(ghost.Shrunk());
    run("ASCIITabelle1");
    ascii.Timer1Timer();
    EXPECT_TRUE(ascii.Shrunk());
    EXPECT_EQ(ascii.frameGeometry().size(), QSize(180, 30));

    // The window item brings its window back to the front.
    ascii.showMinimized();
    run("ASCIITable1");
    EXPECT_FALSE(ascii.isMinimized());
    EXPECT_TRUE(ascii.isVisible());
}

// ---- Bookmarks --------------------------------------------------------------------------------------

TEST_F(EditorToolsTest, BookmarksAddGoAndRemoveWithTheBreakpointFollowing)
{
    TBookmark& marks = *tools().Bookmark();
    TEditor* page = open("Marks.java", "class B {\nint a;\nint b;\n}\n");
    page->xEditor->ToggleMark(Breakpoint, 2);
    page->xEditor->Compiled = true;
    page->xEditor->SetCursorYPos(1);

    names.answers = {"first"};
    run("Lesezeichensetzen1");
    EXPECT_EQ(names.defaults, std::vector<std::string>{"0"});
    EXPECT_EQ(textOf(*page), (std::vector<std::string>{"class B {", "//BOOKMARK:first", "int a;", "int b;", "}"}));
    EXPECT_EQ(breakpoints(*page), std::vector<int32_t>{3});
    EXPECT_TRUE(page->xEditor->Modified);
    EXPECT_FALSE(page->xEditor->Compiled);
    EXPECT_EQ(entries(marks.ListBox1), std::vector<std::string>{"first"});

    click("SpeedButton14"); // the list window
    EXPECT_TRUE(marks.isVisible());
    EXPECT_TRUE(shown("Bookmarks1"));
    EXPECT_TRUE(onWindowBar("Bookmarks"));

    page->xEditor->SetCursorYPos(0);
    names.answers = {"10"};
    click("SpeedButton13");
    page->xEditor->SetCursorYPos(5);
    names.answers = {"1"};
    run("Lesezeichensetzen1");
    EXPECT_EQ(names.defaults, (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(textOf(*page), (std::vector<std::string>{"//BOOKMARK:10", "class B {", "//BOOKMARK:first", "int a;",
                                                       "int b;", "//BOOKMARK:1", "}"}));
    EXPECT_EQ(breakpoints(*page), std::vector<int32_t>{4});
    EXPECT_EQ(entries(marks.ListBox1), (std::vector<std::string>{"1", "10", "first"}));

    // A click goes at once, to the line of exactly that name; Enter goes too, arrows do not.
    clickEntry(marks.ListBox1, 0);
    EXPECT_EQ(page->xEditor->CursorYPos(), 5);
    EXPECT_EQ(page->xEditor->SelectedEndX, 11); // the whole line
    clickEntry(marks.ListBox1, 1);
    EXPECT_EQ(page->xEditor->CursorYPos(), 0);
    QTest::keyClick(marks.ListBox1, Qt::Key_Down);
    EXPECT_EQ(page->xEditor->CursorYPos(), 0);
    QTest::keyClick(marks.ListBox1, Qt::Key_Return);
    EXPECT_EQ(page->xEditor->CursorYPos(), 2);

    // Remove: the bookmark line goes, the breakpoint moves up with its line.
    marks.ListBox1->SelectRow(2);
    QTest::mouseClick(marks.DeleteButton, Qt::LeftButton);
    EXPECT_EQ(textOf(*page), (std::vector<std::string>{"//BOOKMARK:10", "class B {", "int a;", "int b;",
                                                       "//BOOKMARK:1", "}"}));
    EXPECT_EQ(breakpoints(*page), std::vector<int32_t>{3});
    EXPECT_EQ(entries(marks.ListBox1), (std::vector<std::string>{"1", "10"}));

    // Cancelling the name adds nothing.
    names.answers = {""};
    run("Lesezeichensetzen1");
    EXPECT_EQ(textOf(*page).size(), 6u);

    // The list follows the active page.
    open("Other.java", "int c; //BOOKMARK:other\n");
    EXPECT_EQ(entries(marks.ListBox1), std::vector<std::string>{"other"});
    tabform->Tabs->setCurrentIndex(0);
    EXPECT_EQ(entries(marks.ListBox1), (std::vector<std::string>{"1", "10"}));

    run("GehezuLesezeichen1");
    EXPECT_FALSE(marks.isVisible());
    EXPECT_FALSE(shown("Bookmarks1"));
}

// A name typed with blanks around it is kept without them, so Go finds its line and Remove
// takes the line out of the source; a name of blanks only adds nothing.
TEST_F(EditorToolsTest, BookmarkNamesWithBlanksAreTrimmedSoGoAndRemoveFindThem)
{
    struct Case {
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {{"start ", "start"}, {"  two words\t ", "two words"}, {" lead", "lead"}};
    TBookmark& marks = *tools().Bookmark();
    TEditor* page = open("Blanks.java", "class C {\n}\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        page->xEditor->SetCursorYPos(1);
        names.answers = {c.typed};
        run("Lesezeichensetzen1");
        EXPECT_EQ(textOf(*page)[1], std::string("//BOOKMARK:") + c.kept);
        const int row = rowOf(marks.ListBox1, c.kept);
        ASSERT_GE(row, 0);

        page->xEditor->SetCursorYPos(0);
        clickEntry(marks.ListBox1, row);
        EXPECT_EQ(page->xEditor->CursorYPos(), 1);
        marks.ListBox1->SelectRow(row);
        QTest::mouseClick(marks.DeleteButton, Qt::LeftButton);
        EXPECT_EQ(textOf(*page), (std::vector<std::string>{"class C {", "}"}));
        EXPECT_TRUE(entries(marks.ListBox1).empty());
    }
    names.answers = {"   "};
    run("Lesezeichensetzen1");
    EXPECT_EQ(textOf(*page).size(), 2u);
    EXPECT_TRUE(entries(marks.ListBox1).empty());
}

// ---- Find procedure ---------------------------------------------------------------------------------

TEST_F(EditorToolsTest, FindProcedureFollowsThePagesAndForgetsAClosedOne)
{
    TFindprocedure& finder = *tools().Findprocedure();
    TEditor* first = open("Procs.java",
                          "public class Procs {\n"
                          "   int hidden;\n"
                          "   public int x;\n"
                          "\n"
                          "   public void f(int a) {}\n"
                          "}\n");
    run("FindeProzedur1");
    EXPECT_TRUE(finder.isVisible());
    EXPECT_TRUE(shown("Findprocedure1"));
    EXPECT_EQ(entries(finder.ListBox1),
              (std::vector<std::string>{"public class Procs { (0)", "public int x; (2)", "public void f(int a) {} (4)"}));
    clickEntry(finder.ListBox1, 2);
    EXPECT_EQ(finder.LastLine(), 4);
    EXPECT_EQ(first->xEditor->CursorYPos(), 4);
    EXPECT_EQ(first->xEditor->CursorXPos(), 0);

    // Hidden, it still follows the active page.
    QTest::mouseClick(finder.CancelBtn, Qt::LeftButton);
    EXPECT_FALSE(finder.isVisible());
    TEditor* second = open("More.java", "class More {\n  public More() {}\n}\n");
    EXPECT_EQ(finder.Page(), second);
    EXPECT_EQ(entries(finder.ListBox1), std::vector<std::string>{"public More() {} (1)"});
    tabform->Tabs->setCurrentIndex(0);
    EXPECT_EQ(finder.Page(), first);
    EXPECT_EQ(entries(finder.ListBox1).size(), 3u);

    click("SpeedButton15");
    EXPECT_TRUE(finder.isVisible());
    run("Allesschlieen1");
    EXPECT_EQ(tabform->EditorCount(), 0);
    EXPECT_EQ(finder.Page(), nullptr);
    EXPECT_TRUE(entries(finder.ListBox1).empty());
    QTest::mouseClick(finder.OKBtn, Qt::LeftButton); // nothing to go to
    EXPECT_EQ(finder.LastLine(), -1);
}

// ---- ASCII table --------------------------------------------------------------------------------------

TEST_F(EditorToolsTest, AsciiTableShowsCodesOfKeys)
{
    TZeichenTabelle& ascii = *tools().ZeichenTabelle();
    run("ASCIITabelle1");
    EXPECT_TRUE(ascii.isVisible());
    EXPECT_TRUE(shown("ASCIITable1"));
    EXPECT_TRUE(onWindowBar("ASCII table"));
    ASSERT_EQ(ascii.ListBox1->count(), 256);
    EXPECT_EQ(ascii.ListBox1->item(65)->text(), "  65=A");
    EXPECT_EQ(ascii.ListBox1->item(0)->text(), "  0=");   // the character 0 ends the text shown
    EXPECT_EQ(ascii.ListBox1->item(9)->text(), "  9=\t");
    EXPECT_EQ(ascii.ListBox1->item(128)->text(), QString::fromUtf8("  128=€"));
    EXPECT_EQ(ascii.Panel1->text(), "Press a key");

    QTest::keyClick(ascii.ListBox1, Qt::Key_A);
    EXPECT_EQ(ascii.Panel1->text(), "ASCII Value=97");
    QTest::keyClick(ascii.ListBox1, Qt::Key_F1);
    EXPECT_EQ(ascii.Panel1->text(), "ASCII Value=112");

    ascii.hide();
    EXPECT_FALSE(shown("ASCIITable1"));
    click("SpeedButton43");
    EXPECT_TRUE(ascii.isVisible());
    EXPECT_EQ(ascii.ListBox1->count(), 256); // filled once
}

// ---- Format sourcecode and replace ------------------------------------------------------------------

TEST_F(EditorToolsTest, FormatSourcecodeLaysOutByCodeBraces)
{
    TEditor* page = open("Layout.java", "class A {\n"
                                        "int x;\n"
                                        "String s = \"{\"; // }\n"
                                        "if (a) { b(); }\n"
                                        "}\n" +
                                            Marker + "\n  {  x\n");
    page->xEditor->ToggleMark(Breakpoint, 1);
    run("Sourcecodeformatieren1");
    EXPECT_EQ(textOf(*page), (std::vector<std::string>{"class A ", "   {", "   int x;", "   String s = \"{\"; // }",
                                                       "   if (a) ", "      {", "      b(); ", "      }", "   }", Marker,
                                                       "  {  x"}));
    EXPECT_EQ(breakpoints(*page), std::vector<int32_t>{2});
    EXPECT_TRUE(page->xEditor->Modified);
}

TEST_F(EditorToolsTest, ReplaceFindsReplacesAndReplacesAll)
{
    TEditor* page = open("Words.java", "foo Foo\nbar foo\n");
    page->xEditor->ToggleMark(Breakpoint, 1);
    run("Ersetzen1");
    TReplaceDialog& dialog = *tools().ReplaceDialog();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), "Replace");

    dialog.FindText->setText("foo");
    dialog.ReplaceText->setText("qux");
    dialog.MatchCase->setChecked(true);
    QTest::mouseClick(dialog.FindNextButton, Qt::LeftButton);
    EXPECT_TRUE(page->xEditor->InSelection(0, 0));
    QTest::mouseClick(dialog.ReplaceButton, Qt::LeftButton); // replaces it and finds the next
    EXPECT_EQ(textOf(*page), (std::vector<std::string>{"qux Foo", "bar foo"}));
    EXPECT_EQ(page->xEditor->SelectedStartY, 1);
    EXPECT_EQ(page->xEditor->SelectedStartX, 4);

    dialog.MatchCase->setChecked(false);
    QTest::mouseClick(dialog.ReplaceAllButton, Qt::LeftButton);
    EXPECT_EQ(textOf(*page), (std::vector<std::string>{"qux qux", "bar qux"}));
    EXPECT_EQ(dialog.Result->text(), "2 replaced.");
    EXPECT_EQ(breakpoints(*page), std::vector<int32_t>{1});
    EXPECT_TRUE(boxes.shown().empty());
    QTest::mouseClick(dialog.ReplaceAllButton, Qt::LeftButton);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, notices::messageText(notices::ER_M_SEARCHSTRINGNOTFOUND));

    // Its page closing takes it away.
    page->xEditor->Modified = false;
    tabform->CloseEditor(page);
    EXPECT_FALSE(dialog.isVisible());
}

// ---- Languages ------------------------------------------------------------------------------------------

TEST_F(EditorToolsTest, GermanTexts)
{
    commands.UpdateDialogLanguage(1);
    EXPECT_EQ(tools().Farben()->windowTitle(), "Optionen | Farben");
    EXPECT_EQ(tools().Farben()->Panel1->text(), "Momentane Farbe");
    EXPECT_EQ(tools().Farben()->Label1->text(), "Farbe");
    EXPECT_EQ(tools().Bookmark()->windowTitle(), "Lesezeichen");
    EXPECT_EQ(tools().ZeichenTabelle()->windowTitle(), "ASCII Tabelle");
    EXPECT_EQ(tools().ZeichenTabelle()->Panel1->text(), QString::fromUtf8("Taste drücken!"));

    Vars->Language = 1;
    TEditor* page = open("German.java", "x\n");
    ASSERT_NE(page, nullptr);
    run("Ersetzen1");
    EXPECT_EQ(tools().ReplaceDialog()->windowTitle(), "Ersetzen");
    EXPECT_EQ(tools().ReplaceDialog()->ReplaceAllButton->text(), "&Alle ersetzen");

    commands.UpdateDialogLanguage(3); // no such language: the texts stay
    EXPECT_EQ(tools().Bookmark()->windowTitle(), "Lesezeichen");
    commands.UpdateDialogLanguage(2);
    EXPECT_EQ(tools().Farben()->windowTitle(), "Options | Colors");
    EXPECT_EQ(tools().Bookmark()->windowTitle(), "Bookmarks");
    EXPECT_EQ(tools().ZeichenTabelle()->Panel1->text(), "Press key!");
}

// ---- Colours ------------------------------------------------------------------------------------------

TEST_F(EditorToolsTest, ColoursChangeAndDefaultReachThePagesAtOnce)
{
    TEditor* page = open("Paint.java", "x\n");
    auto* control = static_cast<TxEditorWidget*>(page->EditorView);
    withColoursDialog([&](TFarben& farben) {
        EXPECT_TRUE(farben.isVisible());
        EXPECT_EQ(farben.CurrentGroup(), 4);
        const int background = rowOf(farben.ListBox1, "Editor Background");
        ASSERT_GE(background, 0);
        clickEntry(farben.ListBox1, background);
        EXPECT_EQ(farben.PanelColor(), 0xFFFFFF);

        picker.answers = {0x00FF00};
        // The dialog stays open while its own picker is up, whatever becomes active meanwhile.
        picker.whileUp = [&] {
            mainForm->show();
            mainForm->activateWindow();
            QTest::qWait(20);
        };
        QTest::mouseClick(farben.BitBtn2, Qt::LeftButton);
        picker.whileUp = nullptr;
        QTest::qWait(20);
        EXPECT_TRUE(farben.isVisible());
        EXPECT_EQ(picker.initials, std::vector<int32_t>{0xFFFFFF});
        EXPECT_EQ(Init::GetColor("Editor Background", -1), 0x00FF00);
        EXPECT_EQ(farben.PanelColor(), 0x00FF00);
        EXPECT_EQ(page->xEditor->Color, 0x00FF00);
        const QImage image = control->grab().toImage();
        EXPECT_GT(pixelsOfColour(image, *page->xEditor, 20, 3, 0x00FF00), 20);

        picker.answers = {std::nullopt}; // cancelled: nothing written
        QTest::mouseClick(farben.BitBtn2, Qt::LeftButton);
        EXPECT_EQ(Init::GetColor("Editor Background", -1), 0x00FF00);

        QTest::mouseClick(farben.Button1, Qt::LeftButton); // "&Set default"
        EXPECT_EQ(Init::GetColor("Editor Background", -1), 0xFFFFFF);
        EXPECT_EQ(page->xEditor->Color, 0xFFFFFF);
        EXPECT_EQ(farben.PanelColor(), 0xFFFFFF);
    });
    EXPECT_FALSE(tools().Farben()->isVisible());
}

TEST_F(EditorToolsTest, AnotherWindowBecomingActiveEndsTheColoursDialog)
{
    withColoursDialog([&](TFarben& farben) {
        mainForm->show();
        mainForm->activateWindow();
        // However slow the machine: the dialog goes once the activation comes in.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !farben.isVisible(); }, 10000));
    });
}

TEST_F(EditorToolsTest, ColoursOkWritesTheUsersGroupsAndRepaintsAMovedKeyword)
{
    TEditor* page = open("Keys.java", "while (x) run();\n");
    const TxEditor& editor = *page->xEditor;
    ASSERT_EQ(editor.PaintRow(0).Cells.at(0).Text, 0xFF0000); // "while" of group 1
    const std::string group2Before = program.read("DATA/Gr2.kwd");

    withColoursDialog([&](TFarben& farben) {
        ToolListBox* group1 = farben.GroupList(1);
        ToolListBox* group2 = farben.GroupList(2);
        const int group2Count = group2->count();
        QTest::mouseClick(farben.Button4, Qt::LeftButton); // nothing selected in group 4: nothing moves
        EXPECT_EQ(farben.CurrentGroup(), 4);
        EXPECT_EQ(group2->count(), group2Count);

        clickEntry(group1, rowOf(group1, "while"));
        EXPECT_EQ(farben.CurrentGroup(), 1);
        QTest::mouseClick(farben.Button4, Qt::LeftButton);
        EXPECT_EQ(farben.CurrentGroup(), 2);
        EXPECT_EQ(rowOf(group1, "while"), -1);
        EXPECT_EQ(group2->SelectedRow(), rowOf(group2, "while"));
        EXPECT_EQ(group2->palette().color(QPalette::Base), TxEditorWidget::ToQColor(TFarben::Highlight));

        // Enter in the keyword field adds and keeps the dialog open.
        farben.Edit1->setText("myKeyword");
        QTest::keyClick(farben.Edit1, Qt::Key_Return);
        EXPECT_TRUE(farben.isVisible());
        EXPECT_GE(rowOf(group2, "myKeyword"), 0);
        EXPECT_EQ(farben.Edit1->selectedText(), "myKeyword");
        farben.Edit1->setText("MYKEYWORD"); // there already, without regard to case
        QTest::mouseClick(farben.Button2, Qt::LeftButton);
        EXPECT_EQ(rowOf(group2, "MYKEYWORD"), -1);

        // A keyword the table cannot hold: OK says so and the dialog stays, also when another
        // window becomes active while the box is up.
        const std::string tooLong(32, 'k');
        farben.Edit1->setText(QString::fromStdString(tooLong));
        QTest::mouseClick(farben.Button2, Qt::LeftButton);
        boxes.whileShown = [&] {
            mainForm->show();
            mainForm->activateWindow();
            QTest::qWait(20);
        };
        QTest::mouseClick(farben.BitBtn1, Qt::LeftButton);
        QTest::qWait(20);
        EXPECT_TRUE(farben.isVisible());
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_NE(boxes.shown()[0].text.find("longer than 31"), std::string::npos);
        EXPECT_EQ(ownData("Gr2.kwd"), "");
        group2->SelectRow(rowOf(group2, tooLong));
        QTest::mouseClick(farben.Button3, Qt::LeftButton);
        EXPECT_EQ(rowOf(group2, tooLong), -1);

        QTest::mouseClick(farben.BitBtn1, Qt::LeftButton);
        EXPECT_FALSE(farben.isVisible());
    });
    // The lists went to the user's copies; the program tree's stay.
    const std::string group1 = ownData("Gr1.kwd");
    const std::string group2 = ownData("Gr2.kwd");
    EXPECT_EQ(program.read("DATA/Gr2.kwd"), group2Before);
    EXPECT_NE(group1, "");
    EXPECT_EQ(group1.find("\r\nwhile\r\n"), std::string::npos);
    EXPECT_NE(group2.find("\r\nwhile\r\n"), std::string::npos);
    EXPECT_NE(group2.find("myKeyword\r\n"), std::string::npos);

    // The table was rebuilt and the page repainted: "while" in group 2's green.
    EXPECT_EQ(editor.PaintRow(0).Cells.at(0).Text, 0x8000);
    QCoreApplication::processEvents();
    const QImage image = page->EditorView->grab().toImage();
    EXPECT_GT(pixelsOfColour(image, editor, 1, 0, 0x8000), 0);
    EXPECT_EQ(pixelsOfColour(image, editor, 1, 0, 0xFF0000), 0);
}

TEST_F(EditorToolsTest, DefaultKeywordListsComeBackAtOnceButTheTableOnlyAfterOk)
{
    // The user's own list of group 1 is read before the program tree's.
    const std::string shipped = program.read("DATA/Gr1.kwd");
    fs::create_directories(platform::dataPath("DATA"));
    platform::writeFileAtomically(platform::dataPath("DATA/Gr1.kwd"), "onlyone\r\n");
    const int32_t tableCount = KeywordTable().Count;
    withColoursDialog([&](TFarben& farben) {
        EXPECT_EQ(entries(farben.GroupList(1)), std::vector<std::string>{"onlyone"});
        QTest::mouseClick(farben.Button5, Qt::LeftButton);
        EXPECT_EQ(ownData("Gr1.kwd"), program.read("DATA/Gr1.def"));
        EXPECT_GE(rowOf(farben.GroupList(1), "while"), 0);
    });
    EXPECT_EQ(ownData("Gr1.kwd"), program.read("DATA/Gr1.def"));
    EXPECT_EQ(program.read("DATA/Gr1.kwd"), shipped);
    EXPECT_EQ(KeywordTable().Count, tableCount);

    // A group file that neither the user nor the program tree has: the dialog says so and does
    // not open.
    fs::remove(platform::dataPath("DATA/Gr3.kwd"));
    fs::remove(program.file("DATA/Gr3.kwd"));
    boxes.clear();
    run("Farben1");
    EXPECT_FALSE(tools().Farben()->isVisible());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find("Gr3.kwd"), std::string::npos);
}

TEST_F(EditorToolsTest, ToolItemsAreMainWindowComponentsNamedOnce)
{
    for (const std::string& name : tools().Commands().names()) {
        EXPECT_TRUE(mainForm->item(name)) << name;
        EXPECT_FALSE(commands.Files()->Commands().has(name)) << name;
        EXPECT_FALSE(commands.Build().Commands().has(name)) << name;
    }
}
