// Row painting, keyword colouring and geometry of the editor control, without a window.
#include "EditorFixture.h"

#include "editor/control/TxColorizer.h"
#include "editor/keywords/KeywordTableBuilder.h"

#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

// Each keyword has a colour of its own, so a colour in a result tells which word was found. The
// lowest byte is red: the file's 017 in the first three digits becomes 0x000011.
constexpr TColor CaseColor = 0x000011, CatchColor = 0x000022, CharColor = 0x000033, ClassColor = 0x000044;
constexpr TColor IfColor = 0x000055, XColor = 0x000066;
constexpr TColor Default = 0x123456;

// A table with 'case', 'catch', 'char', 'class', 'if' and the one-letter keyword 'x'.
TKeywordTable sampleTable()
{
    // The table comes from a real key file, so the reader is used as well. A line is nine digits
    // followed by the word, and the table is returned by value because the loaded one ends with
    // this function.
    testing_support::ScratchDir dir;
    const std::string name = dir.write("Jav.key",
                                       "017000000case\r\n034000000catch\r\n051000000char\r\n"
                                       "068000000class\r\n085000000if\r\n102000000x\r\n");
    KeywordFileLoad load = ReadKeywordFile(name);
    EXPECT_TRUE(load.table) << load.error;
    return *load.table;
}

// Adds two places after the line and fills all with -7, which is no colour of these tests. A place
// that still holds -7 was not written.
std::vector<TColor> colorize(std::u32string_view line, const TKeywordTable& table)
{
    std::vector<TColor> colors(line.size() + 2, -7);
    ColorizeLine(line, table, Default, colors.data());
    return colors;
}

TEST(TxEditorColouring, WordsEqualToAKeywordGetItsColour)
{
    const TKeywordTable table = sampleTable();
    struct Case { std::u32string word; TColor color; };
    // A word has to match as a whole and in its case: beginnings such as "cl", longer words such
    // as "classes" and "Class" stay default. Punctuation does not end a word, so "class;" and
    // "if(" are not keywords either.
    const Case cases[] = {
        {U"class", ClassColor}, {U"char", CharColor}, {U"case", CaseColor}, {U"catch", CatchColor},
        {U"chass", Default}, {U"cl", Default}, {U"classes", Default}, {U"Class", Default},
        {U"class;", Default}, {U"if(", Default}, {U"c", Default}, {U"x", XColor}, {U"y", Default},
        {U"ca", Default}, {U"\u00e4", Default}, {U"\u4e2d", Default},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.word));
        const auto colors = colorize(c.word, table);
        // The colour covers the word from the first letter to the last, not just the place where
        // the match was found.
        for (size_t i = 0; i < c.word.size(); ++i)
            EXPECT_EQ(colors[i], c.color);
        EXPECT_EQ(colors[c.word.size()], -7); // positions after the line keep what they held
    }
}

TEST(TxEditorColouring, SeparatorsAndNeighbours)
{
    const TKeywordTable table = sampleTable();
    // Tab, blank and line feed all separate words and take the blank colour. The eleven positions
    // are the tab, "if", a blank, "a", the line feed and "class".
    const std::u32string line = U"\tif a\nclass";
    const auto colors = colorize(line, table);
    const std::vector<TColor> expected = {0xFFFFFF, IfColor, IfColor, 0xFFFFFF, Default, 0xFFFFFF,
                                          ClassColor, ClassColor, ClassColor, ClassColor, ClassColor};
    // The comparison stops at the line's length and leaves out the two extra places that colorize
    // adds.
    EXPECT_EQ(std::vector<TColor>(colors.begin(), colors.begin() + static_cast<long>(line.size())), expected);

    // A one-character word right after a keyword stays default; a keyword at the line's end is coloured.
    const auto tail = colorize(U"case b char", table);
    // In "case b char" position 5 is the single "b" and position 10 the last letter of "char".
    EXPECT_EQ(tail[5], Default);
    EXPECT_EQ(tail[10], CharColor);
}

TEST(TxEditorColouring, EmptyTableColoursNothing)
{
    // Without keywords the letters still need a colour: they must get the default one and not keep
    // the -7.
    const TKeywordTable empty;
    const auto colors = colorize(U"class x", empty);
    EXPECT_EQ(colors[0], Default);
    EXPECT_EQ(colors[6], Default);
}

// Keeps the keyword table in the same object as the editor, because the editor is given a pointer
// to it. The base is built before the table exists, so the table is handed over in the
// constructor's body.
struct PaintFixture : TestEditor {
    TKeywordTable table = sampleTable();
    explicit PaintFixture(TextLines lines) : TestEditor(std::move(lines))
    {
        SetKeywordTable(&table);
        Color_Default = Default;
    }
};

TEST(TxEditorPainting, CellsCarryKeywordSelectionAndMarkColours)
{
    PaintFixture editor({"class a", "x  y", "if x", "case"});
    editor.SelectRange(2, 1, 0, 2); // from cell 2 of line 1 to cell 0 of line 2

    const TxRow row0 = editor.PaintRow(0);
    ASSERT_TRUE(row0.HasLine);
    // There is one cell for each character of the line, and X is the column plus the gutter cell:
    // column 6 starts at pixel 7 * 8 = 56.
    ASSERT_EQ(row0.Cells.size(), 7u);
    EXPECT_EQ(row0.Cells[0].Text, ClassColor);
    EXPECT_EQ(row0.Cells[0].Back, 0xFFFFFF);
    EXPECT_EQ(row0.Cells[0].X, 8); // one gutter cell
    EXPECT_EQ(row0.Cells[5].Text, 0xFFFFFF); // a blank: the table's blank colour
    EXPECT_EQ(row0.Cells[6].Text, Default);
    EXPECT_EQ(row0.Cells[6].X, 8 * 7);
    EXPECT_EQ(row0.Y, 0);

    // Selection inverts: a selected blank is drawn on the blank colour, white on white.
    const TxRow row1 = editor.PaintRow(1);
    EXPECT_EQ(row1.Y, 16);
    // Cell 0 lies before the selection's start in column 2 and keeps its keyword colour on white.
    // Cell 3 is selected, so its default text colour becomes the background.
    EXPECT_EQ(row1.Cells[0].Text, XColor);
    EXPECT_EQ(row1.Cells[0].Back, 0xFFFFFF);
    EXPECT_EQ(row1.Cells[2].Text, 0xFFFFFF);
    EXPECT_EQ(row1.Cells[2].Back, 0xFFFFFF);
    EXPECT_EQ(row1.Cells[3].Text, 0xFFFFFF);
    EXPECT_EQ(row1.Cells[3].Back, Default);
    const TxRow row2 = editor.PaintRow(2);
    // The end cell is part of the selection, so the "i" of "if" is inverted and the "f" is not.
    // The keyword colour is found first and then swapped with the background.
    EXPECT_EQ(row2.Cells[0].Text, 0xFFFFFF);
    EXPECT_EQ(row2.Cells[0].Back, IfColor);
    EXPECT_EQ(row2.Cells[1].Text, IfColor);
    EXPECT_EQ(row2.Cells[1].Back, 0xFFFFFF);

    // Marks override: an error line is white on blue, with a breakpoint too white on red.
    editor.AddMark(TxEditor::ErrorMark, 3);
    for (const TxCell& cell : editor.PaintRow(3).Cells) {
        EXPECT_EQ(cell.Text, 0xFFFFFF);
        EXPECT_EQ(cell.Back, 0xFF0000);
    }
    // With both marks on the line the breakpoint's background wins. The keyword colour of "case"
    // shows in neither case.
    editor.AddMark(TxEditor::BreakpointMark, 3);
    for (const TxCell& cell : editor.PaintRow(3).Cells)
        EXPECT_EQ(cell.Back, 0x0000FF);

    // Row 4 lies below the four lines of text.
    EXPECT_FALSE(editor.PaintRow(4).HasLine);
}

TEST(TxEditorPainting, GutterNumbersAndCurrentLineMarker)
{
    TextLines lines;
    for (int i = 0; i < 12; ++i)
        lines.push_back("int i;");
    PaintFixture editor(lines);
    EXPECT_EQ(editor.PaintRow(8).Gutter, U"");
    editor.SetShowLineNumbers(true);
    EXPECT_EQ(editor.GutterCells(), 5);
    // Rows count from 0 and the shown numbers from 1, so row 8 shows 9. With the number column on,
    // the text starts after five cells at pixel 40.
    EXPECT_EQ(editor.PaintRow(8).Gutter, U"9");
    EXPECT_EQ(editor.PaintRow(8).GutterText, Default);
    EXPECT_EQ(editor.PaintRow(8).Cells[0].X, 5 * 8);
    editor.SetSpecialMark(8);
    // The marker takes the place of the number. It does not depend on the number column and is
    // painted with the same text when that column is off.
    const TxRow marker = editor.PaintRow(8);
    EXPECT_EQ(marker.Gutter, U"--->");
    EXPECT_EQ(marker.GutterText, 0xFFFFFF);
    EXPECT_EQ(marker.GutterBack, 0x0000FF);
    editor.SetShowLineNumbers(false);
    EXPECT_EQ(editor.GutterCells(), 1);
    EXPECT_EQ(editor.PaintRow(8).Gutter, U"--->"); // partly overdrawn by the text from x 8
    EXPECT_EQ(editor.PaintRow(8).Cells[0].X, 8);
}

TEST(TxEditorPainting, NumberColumnWidensFromTenThousandLines)
{
    struct Case {
        int lines;
        int32_t cells;
    };
    // The column has one cell more than the digits of the last number and at least five cells:
    // 9999 gives 4 + 1 = 5 and 10000 gives 5 + 1 = 6. The cases stand on both sides of each step.
    for (const Case c : {Case{9999, 5}, Case{10000, 6}, Case{99999, 6}, Case{100000, 7}}) {
        SCOPED_TRACE(c.lines);
        PaintFixture editor(TextLines(static_cast<size_t>(c.lines), "int i;"));
        editor.SetShowLineNumbers(true);
        EXPECT_EQ(editor.GutterCells(), c.cells);
        // PaintRow takes a row of the view, so the last line is scrolled to the top and painted as
        // row 0.
        editor.SetScrollVPos(c.lines - 1);
        const TxRow last = editor.PaintRow(0);
        EXPECT_EQ(last.Gutter, platform::toUtf32(std::to_string(c.lines)));
        EXPECT_EQ(last.Cells[0].X, c.cells * editor.FontWidth()); // one free cell after the number
        EXPECT_EQ(editor.CellX(0), c.cells * editor.FontWidth());
        // Each cell that the number column takes is lost to the text: six cells leave 81 - 6 = 75
        // columns.
        EXPECT_EQ(editor.MaxCanvasChars(), 81 - c.cells); // 80 with the one cell of no numbers
        editor.SetShowLineNumbers(false);
        EXPECT_EQ(editor.GutterCells(), 1);
    }
}

TEST(TxEditorPainting, ALineThatWidensTheNumberColumnRepaintsEveryRow)
{
    // Overwrite mode: Enter on the last line moves below it, and the typed character makes
    // line 10,000, which moves the text of every row one cell to the right.
    PaintFixture editor(TextLines(9999, "int i;"));
    editor.SetShowLineNumbers(true);
    editor.Caret(0, 9998);
    editor.InsertMode = false;
    editor.Type("\r");
    // Repaints caused by Enter are dropped here, so that what follows belongs to the typed
    // character.
    editor.invalidated.clear();
    editor.Type("x");
    EXPECT_EQ(editor.LineCount(), 10000);
    // The text has grown from 9999 to 10000 lines, and the column from five cells to six.
    EXPECT_EQ(editor.GutterCells(), 6);
    EXPECT_TRUE(editor.FullRepaintRequested());
}

TEST(TxEditorPainting, HorizontalScrollAndVisibleColumns)
{
    PaintFixture editor({std::string(200, 'a') + " class"});
    EXPECT_EQ(editor.PaintRow(0).Cells.size(), 80u); // MaxCanvasChars
    // The line has 206 characters, so 16 are left from column 190 on. Cell 11 is column 201, the
    // "c" of "class", and its colour is right although the line's beginning is out of view.
    editor.SetScrollHPos(190);
    const TxRow row = editor.PaintRow(0);
    ASSERT_EQ(row.Cells.size(), 16u);
    EXPECT_EQ(row.Cells[0].X, 8);
    EXPECT_EQ(row.Cells[11].Char, U'c');
    EXPECT_EQ(row.Cells[11].Text, ClassColor);
    // Column 220 is past the end of the line: the row has no cells, and no blanks are made up for
    // it.
    editor.SetScrollHPos(220);
    EXPECT_TRUE(editor.PaintRow(0).Cells.empty());
}

TEST(TxEditorPainting, GeometryOfAHundredPixelWindow)
{
    TestEditor editor({"a", "b", "c", "d", "e", "f", "g"});
    editor.SetBounds(300, 100);
    editor.SetFontMetrics(-13, 8);
    EXPECT_EQ(editor.LineHeight(), 16);
    EXPECT_EQ(editor.MaxCanvasLines(), 4);
    // This works out as 276 / 8 = 34, less one, so 33 columns.
    EXPECT_EQ(editor.MaxCanvasChars(), (300 - 16 - 8) / 8 - 1);
    editor.invalidated.clear();
    editor.Paint();
    EXPECT_EQ(editor.invalidated, (std::vector<std::pair<int32_t, int32_t>>{{0, 4}})); // five rows
    int32_t column = 0, line = 0;
    editor.PixelToCell(3, 40, column, line);
    EXPECT_EQ(column, -1); // in the gutter
    EXPECT_EQ(line, 2);
}

TEST(TxEditorPainting, WhatEachChangeRepaints)
{
    TestEditor editor({"abc", "def", "ghi"});
    editor.invalidated.clear();
    // Inserting inside a line changes no other line, so just its own row is repainted.
    editor.InsertChar(1, 1, U'x');
    EXPECT_EQ(editor.invalidated, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}}));

    // PaintSkip counts paints to leave out. The first Paint draws nothing and uses the count up,
    // the second one draws again.
    editor.PaintSkip = 1;
    editor.invalidated.clear();
    editor.Paint();
    EXPECT_TRUE(editor.invalidated.empty());
    editor.Paint();
    EXPECT_EQ(editor.invalidated.size(), 1u);

    // The vertical bar's range follows the text with every paint.
    editor.Lines = std::vector<std::u32string>(50);
    editor.Paint();
    EXPECT_EQ(editor.ScrollerV.Max, 50);
}

TEST(TxEditorPainting, NothingIsDrawnBeforeTheFirstPaint)
{
    // Derives from TxEditor itself because the test editor has had its first paint by the time a
    // test gets it. It counts the repaint requests instead of drawing.
    class Fresh : public TxEditor {
    public:
        int invalidations = 0;
        void InvalidateRows(int32_t, int32_t) override { ++invalidations; }
    } editor;
    editor.Lines = {U"abc"};
    // A Paint that comes too early draws nothing and does not count as the first one. FirstPaint
    // has to be called before anything is shown.
    editor.Paint();
    EXPECT_EQ(editor.invalidations, 0);
    EXPECT_FALSE(editor.FirstPaintDone());
    editor.FirstPaint();
    EXPECT_TRUE(editor.FirstPaintDone());
    EXPECT_GT(editor.invalidations, 0);
}

} // namespace
