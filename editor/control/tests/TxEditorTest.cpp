// Text, caret, selection and editing of the editor control, without a window.
#include "EditorFixture.h"

#include "platform/FileIO.h"
#include "platform/Paths.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/ScratchDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// One typing case: the text and caret before, the characters typed with bracket completion on or
// off, and the text, caret and beeps after.
struct TypingCase {
    const char* name;
    TextLines lines;
    int32_t x, y;
    bool brackets;
    std::u32string typed;
    TextLines expected;
    int32_t caretX, caretY;
    // Most cases expect no beep and leave this out.
    int beeps = 0;
};

TEST(TxEditorTyping, TypedSetAndBracketCompletion)
{
    // A caret beyond the line's end is allowed, and the gap is filled when a character arrives:
    // column 10 of an empty line gives ten blanks and the "x", with the caret at 11. Completion
    // puts the caret between the pair, so "[" and "{" nest to "[{}]" with the caret at 2. The last
    // column that takes a character is 253. At 254 each character beeps, while a line of 255
    // characters takes nothing, does not beep and still moves the caret.
    const TypingCase cases[] = {
        {"gap filled with blanks", {""}, 10, 0, false, U"x", {"          x"}, 11, 0},
        {"bracket completed", {""}, 0, 0, true, U"(", {"()"}, 1, 0},
        {"bracket alone", {""}, 0, 0, false, U"(", {"("}, 1, 0},
        {"quote completed", {"ab"}, 1, 0, true, U"\"", {"a\"\"b"}, 2, 0},
        {"square and curly", {""}, 0, 0, true, U"[{", {"[{}]"}, 2, 0},
        {"umlauts change nothing", {"ab"}, 1, 0, false, U"äß", {"ab"}, 1, 0},
        {"code page quotes and 0xA1-0xBF", {""}, 0, 0, false, U"\u2018\u2019¡¿°", {"‘’¡¿°"}, 5, 0},
        {"outside the typed set", {""}, 0, 0, false, U"\u20ac\u00c0\u00ff\u4e2d\x01\x7f", {""}, 0, 0},
        {"lines appended up to the caret", {"a"}, 0, 3, false, U"z", {"a", "", "", "z"}, 1, 3},
        {"column 254 beeps", {""}, 254, 0, false, U"ab", {""}, 254, 0, 2},
        {"full line: caret moves, nothing inserted", {std::string(255, 'q')}, 3, 0, false, U"x",
         {std::string(255, 'q')}, 4, 0},
        {"column 253 still inserts", {""}, 253, 0, false, U"x", {std::string(253, ' ') + "x"}, 254, 0},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestEditor editor(c.lines);
        editor.supplementBrackets = c.brackets;
        editor.Caret(c.x, c.y);
        editor.Type(c.typed);
        EXPECT_EQ(editor.Text(), c.expected);
        EXPECT_EQ(editor.CursorXPos(), c.caretX);
        EXPECT_EQ(editor.CursorYPos(), c.caretY);
        EXPECT_EQ(editor.beeps, c.beeps);
        // The flags are set before it is known whether the character is one of the typed set, so
        // even the umlaut case ends as modified and not compiled.
        EXPECT_TRUE(editor.Modified); // also for characters that change nothing
        EXPECT_FALSE(editor.Compiled);
    }
}

TEST(TxEditorTyping, TypingReplacesAKeyboardSelection)
{
    // Two steps with Shift from column 1 select "b" and "c". Typing removes them and inserts at
    // the start of the selection, which leaves the caret at 2.
    TestEditor editor({"abcdef"});
    editor.Caret(1, 0);
    editor.Tap(VK_RIGHT, ssShift, 2);
    ASSERT_TRUE(editor.SelectionShown());
    editor.Type(U"X");
    EXPECT_EQ(editor.Text(), TextLines({"aXdef"}));
    EXPECT_EQ(editor.CursorXPos(), 2);
    EXPECT_FALSE(editor.SelectionShown());
}

// One case for Enter. The caret position may lie beyond the line or beyond the text.
struct EnterCase {
    const char* name;
    TextLines lines;
    int32_t x, y;
    bool insertMode;
    TextLines expected;
    int32_t caretX, caretY;
};

TEST(TxEditorTyping, EnterInBothModes)
{
    const EnterCase cases[] = {
        {"split keeps indentation", {"    foo(bar)"}, 8, 0, true, {"    foo(", "    bar)"}, 4, 1},
        {"tab indents by one blank", {"\tx = 1;", "next"}, 3, 0, true, {"\tx ", " = 1;", "next"}, 1, 1},
        {"beyond the line end", {"ab"}, 5, 0, true, {"ab", ""}, 0, 1},
        {"at column 0", {"ab"}, 0, 0, true, {"", "ab"}, 0, 1},
        {"beyond the last line", {"ab"}, 2, 3, true, {"ab", "", "", "", ""}, 0, 4},
        {"overwrite mode moves only", {"    foo(bar)", "x"}, 8, 0, false, {"    foo(bar)", "x"}, 0, 1},
    };
    for (const EnterCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestEditor editor(c.lines);
        editor.InsertMode = c.insertMode;
        editor.Caret(c.x, c.y);
        editor.Type(U"\r");
        EXPECT_EQ(editor.Text(), c.expected);
        EXPECT_EQ(editor.CursorXPos(), c.caretX);
        EXPECT_EQ(editor.CursorYPos(), c.caretY);
        EXPECT_TRUE(editor.Modified);
    }
}

TEST(TxEditorTyping, EnterStillSplitsAtColumn254)
{
    // Enter beeps at this column like any other character, but the split is carried out all the
    // same: 260 characters become 254 and 6.
    TestEditor editor({std::string(260, 'a')});
    editor.Caret(254, 0);
    editor.Type(U"\r");
    EXPECT_EQ(editor.beeps, 1);
    EXPECT_EQ(editor.Text(), TextLines({std::string(254, 'a'), std::string(6, 'a')}));
}

// One case for Backspace or Delete. The expected Modified flag is part of it because the two keys
// differ in when they set it.
struct JoinCase {
    const char* name;
    TextLines lines;
    int32_t x, y;
    int32_t key;
    TextLines expected;
    int32_t caretX, caretY;
    bool modified;
};

TEST(TxEditorEditing, BackspaceAndDeleteJoins)
{
    // A line that loses its last character is removed, so "x" between "a" and "y" leaves two
    // lines. Joining in column 0 puts the caret where the texts meet: "ab" and "cd" give column 2.
    // Beyond the line's end Backspace takes one step left, changes no text and still sets
    // Modified, as Delete does at the very end of the text. On a line beyond the text both keys do
    // nothing and leave the flag alone.
    const JoinCase cases[] = {
        {"backspace empties and removes the line", {"a", "x", "y"}, 1, 1, VK_BACK, {"a", "y"}, 0, 1, true},
        {"backspace joins at column 0", {"ab", "cd"}, 0, 1, VK_BACK, {"abcd"}, 2, 0, true},
        {"backspace in the middle", {"abc"}, 2, 0, VK_BACK, {"ac"}, 1, 0, true},
        {"backspace at the text start", {"ab"}, 0, 0, VK_BACK, {"ab"}, 0, 0, false},
        {"backspace beyond the last line", {"ab"}, 3, 4, VK_BACK, {"ab"}, 3, 4, false},
        {"backspace beyond the line end", {"ab"}, 5, 0, VK_BACK, {"ab"}, 4, 0, true},
        {"delete joins at the line end", {"ab", "cd", "e"}, 2, 0, VK_DELETE, {"abcd", "e"}, 2, 0, true},
        {"delete in the middle", {"abc"}, 1, 0, VK_DELETE, {"ac"}, 1, 0, true},
        {"delete the last character of a line", {"a", "b"}, 0, 0, VK_DELETE, {"b"}, 0, 0, true},
        {"delete at the end of the last line", {"ab"}, 2, 0, VK_DELETE, {"ab"}, 2, 0, true},
        {"delete beyond the last line", {"ab"}, 0, 2, VK_DELETE, {"ab"}, 0, 2, false},
        {"delete on an empty line joins", {"", "next"}, 0, 0, VK_DELETE, {"next"}, 0, 0, true},
        // The one-cell deletion also removes a line that was empty already.
        {"backspace beyond the end of an empty line", {"a", "", "b"}, 3, 1, VK_BACK, {"a", "b"}, 2, 1, true},
        {"delete on the empty last line", {"a", ""}, 0, 1, VK_DELETE, {"a"}, 0, 1, true},
    };
    for (const JoinCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestEditor editor(c.lines);
        editor.Caret(c.x, c.y);
        // The table is constant and key handlers get the key by reference, so the call is given a
        // copy. Both keys act on the press and need no release.
        int32_t key = c.key;
        editor.KeyDown(key, 0);
        EXPECT_EQ(editor.Text(), c.expected);
        EXPECT_EQ(editor.CursorXPos(), c.caretX);
        EXPECT_EQ(editor.CursorYPos(), c.caretY);
        EXPECT_EQ(editor.Modified, c.modified);
    }
}

TEST(TxEditorClipboard, CopyCutAndBackwardsSelections)
{
    const TextLines text = {"abcd", "", "efgh"};
    for (bool backwards : {false, true}) {
        SCOPED_TRACE(backwards ? "backwards" : "forwards");
        TestEditor copy(text);
        copy.Caret(3, 2);
        if (backwards)
            copy.SelectRange(1, 2, 2, 0);
        else
            copy.SelectRange(2, 0, 1, 2);
        copy.CopySelection();
        EXPECT_EQ(copy.clipboard.Text(), U"cd\n\nef");
        EXPECT_EQ(copy.Text(), text);
        // Copying puts the caret at the upper end of the selection, whichever end was the start.
        EXPECT_EQ(copy.CursorXPos(), 2);
        EXPECT_EQ(copy.CursorYPos(), 0);
        EXPECT_FALSE(copy.Modified); // copying is no change
        EXPECT_FALSE(copy.SelectionShown());

        TestEditor cut(text);
        if (backwards)
            cut.SelectRange(1, 2, 2, 0);
        else
            cut.SelectRange(2, 0, 1, 2);
        cut.CutSelection();
        EXPECT_EQ(cut.clipboard.Text(), U"cd\n\nef");
        // The rests of the first and last line stay two separate lines and are not joined to
        // "abgh". The empty line between them goes.
        EXPECT_EQ(cut.Text(), TextLines({"ab", "gh"}));
        EXPECT_TRUE(cut.Modified);
    }
}

TEST(TxEditorClipboard, CopyBeyondTheTextReadsEmptyLines)
{
    TestEditor editor({"abc"});
    editor.SelectRange(1, 0, 4, 2);
    editor.CopySelection();
    EXPECT_EQ(editor.clipboard.Text(), U"bc\n\n");
    EXPECT_EQ(editor.Text(), TextLines({"abc"}));
}

// One paste case. It has no expected caret, since pasting leaves the caret where it was.
struct PasteCase {
    const char* name;
    TextLines lines;
    int32_t x, y;
    std::u32string clip;
    TextLines expected;
};

TEST(TxEditorClipboard, PasteSplitsAtEveryLineEnd)
{
    // CR LF is one break and a lone CR or LF is one too. The rest of the caret line goes behind
    // the last piece, so "1\n2\n3" at column 1 of "ab" gives "a1", "2" and "3b". Unlike typing,
    // pasting beyond the line's end adds no blanks: "abc" at column 8 becomes "abcXY". Missing
    // lines up to the caret line are still filled in. The zero character needs the length of 3, as
    // the literal would otherwise end at it.
    const PasteCase cases[] = {
        {"CR LF in the middle", {"abcdef"}, 3, 0, U"XY\r\nZW", {"abcXY", "ZWdef"}},
        {"at the end", {"abcdef"}, 6, 0, U"XY\r\nZW", {"abcdefXY", "ZW"}},
        {"ending with a break", {"abcdef"}, 3, 0, U"XY\r\n", {"abcXY", "def"}},
        {"beyond the end, no blanks", {"abc"}, 8, 0, U"XY", {"abcXY"}},
        {"lone LF is a break", {"abcdef"}, 3, 0, U"XY\nZW", {"abcXY", "ZWdef"}},
        {"lone CR is a break", {"abcdef"}, 3, 0, U"XY\rZW", {"abcXY", "ZWdef"}},
        {"several lines", {"ab", "z"}, 1, 0, U"1\n2\n3", {"a1", "2", "3b", "z"}},
        {"beyond the last line", {"ab"}, 2, 2, U"x\ny", {"ab", "", "x", "y"}},
        {"cut at a zero character", {"ab"}, 1, 0, std::u32string(U"X\0Y", 3), {"aXb"}},
    };
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestEditor editor(c.lines);
        editor.Caret(c.x, c.y);
        editor.clipboard.SetText(c.clip);
        editor.PasteText();
        EXPECT_EQ(editor.Text(), c.expected);
        EXPECT_EQ(editor.CursorXPos(), c.x); // the caret stays before the pasted text
        EXPECT_EQ(editor.CursorYPos(), c.y);
        EXPECT_TRUE(editor.Modified);
    }

    // An empty clipboard must leave the text and also the Modified flag untouched.
    TestEditor empty({"ab"});
    empty.clipboard.Clear();
    empty.PasteText();
    EXPECT_EQ(empty.Text(), TextLines({"ab"}));
    EXPECT_FALSE(empty.Modified);
}

// Typing or pasting over whole selected lines puts the new text where those lines stood.
TEST(TxEditorClipboard, ReplacingWholeLines)
{
    const TextLines text = {"l0", "l1", "l2", "l3"};
    {
        TestEditor editor(text);
        editor.Caret(0, 1);
        editor.Tap(VK_DOWN, ssShift, 2); // lines 1 and 2, up to column 0 of line 3
        editor.Type(U"x");
        EXPECT_EQ(editor.Text(), TextLines({"l0", "x", "l3"}));
        EXPECT_EQ(editor.CursorXPos(), 1);
        EXPECT_EQ(editor.CursorYPos(), 1);
    }
    {
        TestEditor editor(text);
        editor.Caret(0, 1);
        editor.Tap(VK_DOWN, ssShift, 2);
        editor.clipboard.SetText(U"P\nQ");
        editor.PasteText();
        EXPECT_EQ(editor.Text(), TextLines({"l0", "P", "Q", "l3"}));
    }
    {
        TestEditor editor(text); // a selection running beyond the text
        editor.SelectRange(0, 2, 5, 7);
        editor.Type(U"(");
        EXPECT_EQ(editor.Text(), TextLines({"l0", "l1", "("}));
    }
    {
        TestEditor editor(text); // one whole line
        editor.SelectRange(0, 1, 1, 1);
        editor.clipboard.SetText(U"new");
        editor.PasteText();
        EXPECT_EQ(editor.Text(), TextLines({"l0", "new", "l2", "l3"}));
    }
    {
        TestEditor editor(text); // plain deletion still removes emptied lines
        // The same selection as in the block before, but nothing follows to fill the place, so the
        // line goes away altogether.
        editor.SelectRange(0, 1, 1, 1);
        editor.DeleteSelection();
        EXPECT_EQ(editor.Text(), TextLines({"l0", "l2", "l3"}));
    }
}

TEST(TxEditorSelection, InSelectionBothDirections)
{
    // The editor has no text: the test depends on the four coordinates alone, which are set
    // directly.
    TestEditor editor;
    struct Case { int32_t sx, sy, ex, ey, column, line; bool inside; };
    const Case cases[] = {
        {2, 1, 5, 1, 2, 1, true}, {5, 1, 2, 1, 3, 1, true}, {2, 1, 5, 1, 6, 1, false}, {2, 1, 5, 1, 3, 0, false},
        {2, 1, 3, 3, 1, 1, false}, {2, 1, 3, 3, 2, 1, true}, {2, 1, 3, 3, 200, 2, true}, {2, 1, 3, 3, 4, 3, false},
        {2, 1, 3, 3, 3, 3, true}, {3, 3, 2, 1, 4, 3, false}, {3, 3, 2, 1, 3, 3, true}, {3, 3, 2, 1, 1, 1, false},
        {3, 3, 2, 1, 2, 1, true}, {3, 3, 2, 1, 0, 4, false},
    };
    for (const Case& c : cases) {
        editor.SelectedStartX = c.sx;
        editor.SelectedStartY = c.sy;
        editor.SelectedEndX = c.ex;
        editor.SelectedEndY = c.ey;
        EXPECT_EQ(editor.InSelection(c.column, c.line), c.inside)
            << c.sx << "," << c.sy << "-" << c.ex << "," << c.ey << " @ " << c.column << "," << c.line;
    }
}

TEST(TxEditorSelection, ShiftArrowsSelectWhatTheCaretPasses)
{
    // The caret stands between cells and the selection is made of cells. Going right from 1 to 4
    // passes cells 1 to 3, so the end is one less than the caret.
    TestEditor editor({"abcdefgh"});
    editor.Caret(1, 0);
    editor.Tap(VK_RIGHT, ssShift, 3);
    EXPECT_EQ(editor.CursorXPos(), 4);
    EXPECT_EQ(editor.SelectedStartX, 1);
    EXPECT_EQ(editor.SelectedEndX, 3);

    TestEditor back({"abcdefgh"});
    back.Caret(4, 0);
    back.Tap(VK_LEFT, ssShift, 3);
    EXPECT_EQ(back.CursorXPos(), 1);
    // Going left, the first cell passed is 3, the one before the caret's old column 4. The start
    // is therefore shifted by one, and both directions select "bcd".
    EXPECT_EQ(back.SelectedStartX, 3);
    EXPECT_EQ(back.SelectedEndX, 1);
    back.CopySelection();
    EXPECT_EQ(back.clipboard.Text(), U"bcd");

    // Moving without Shift drops the selection and repaints the view.
    editor.invalidated.clear();
    editor.Tap(VK_RIGHT);
    EXPECT_FALSE(editor.SelectionShown());
    EXPECT_TRUE(editor.FullRepaintRequested());
}

TEST(TxEditorSelection, ShiftHomeEndAndPageKeys)
{
    // Shift with End takes in everything from the caret's cell to the end of the line.
    TestEditor editor({"abc def", "x"});
    editor.Caret(2, 0);
    editor.Press(VK_END, ssShift);
    editor.CopySelection();
    EXPECT_EQ(editor.clipboard.Text(), U"c def");
    // Home differs from Shift with the left arrow: it selects cells 0 to 5, so the "e" at the old
    // caret column is included.
    editor.Caret(5, 0);
    editor.Press(VK_HOME, ssShift);
    editor.CopySelection();
    EXPECT_EQ(editor.clipboard.Text(), U"abc de"); // the anchor cell is part of it

    // Page Down with Shift selects up to the cell before the caret; Page Up back to the anchor.
    TextLines lines;
    for (int i = 0; i < 40; ++i)
        lines.push_back("l" + std::to_string(i));
    TestEditor paged(lines);
    paged.Caret(1, 2);
    paged.Press(VK_NEXT, ssShift);
    EXPECT_EQ(paged.CursorYPos(), 21);
    EXPECT_TRUE(paged.InSelection(1, 2));
    EXPECT_TRUE(paged.InSelection(0, 21));
    EXPECT_FALSE(paged.InSelection(1, 21));
    // Back at the start the selection does not become empty. Column 1 of "l2" remains, which is
    // the "2".
    paged.Press(VK_PRIOR, ssShift);
    EXPECT_EQ(paged.CursorYPos(), 2);
    paged.CopySelection();
    EXPECT_EQ(paged.clipboard.Text(), U"2"); // the anchor cell alone
}

// One jump with Ctrl and an arrow. The line does not change, so a column is enough as the result.
struct WordJumpCase {
    const char* name;
    TextLines lines;
    int32_t x, y;
    bool right;
    int32_t caretX;
};

TEST(TxEditorSelection, WordJump)
{
    // Words are made of letters, so the digit in "a1b" separates and a jump from 0 ends at 2.
    // Going right, the end of the line is reached over separators, but inside the last word the
    // caret stays, here at 5. Going left from a word's start leads to the word before it. With
    // nothing but separators on the left, as in "  (x" at 2, the caret does not move.
    const WordJumpCase cases[] = {
        {"right to the next word", {"foo bar"}, 1, 0, true, 4},
        {"right inside the last word", {"foo bar"}, 5, 0, true, 5},
        {"right over separators to the line end", {"foo  "}, 0, 0, true, 5},
        {"digits separate words", {"a1b"}, 0, 0, true, 2},
        {"left to the word start", {"foo bar"}, 6, 0, false, 4},
        {"left from a word start", {"foo bar"}, 4, 0, false, 0},
        {"left at column 0", {"foo"}, 0, 0, false, 0},
        {"left over leading separators only", {"  (x"}, 2, 0, false, 2},
        {"left from beyond the line end", {"ab cd"}, 9, 0, false, 3},
        {"right beyond the text", {"ab"}, 3, 5, true, 3},
        {"left beyond the text", {"ab"}, 3, 5, false, 3},
    };
    for (const WordJumpCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestEditor editor(c.lines);
        editor.Caret(c.x, c.y);
        editor.Tap(c.right ? VK_RIGHT : VK_LEFT, ssCtrl);
        EXPECT_EQ(editor.CursorXPos(), c.caretX);
        EXPECT_EQ(editor.Text(), c.lines);
    }
}

// End, Home and word jumps on a caret line beyond the text treat the line as empty.
TEST(TxEditorSelection, KeysOnAMissingLine)
{
    TestEditor editor({"abc"});
    editor.Caret(7, 3);
    editor.Press(VK_END);
    EXPECT_EQ(editor.CursorXPos(), 0);
    editor.Caret(4, 3);
    editor.Press(VK_END, ssShift);
    editor.Tap(VK_RIGHT, ssCtrl | ssShift);
    editor.Tap(VK_LEFT, ssCtrl | ssShift);
    editor.CopySelection();
    EXPECT_EQ(editor.Text(), TextLines({"abc"}));
}

TEST(TxEditorCaret, PropertiesAndLineHelpers)
{
    TestEditor editor({"      ", "\t int x; \t ", "x"});
    // A column that is too large is cut to 255, but a negative one is ignored and leaves the caret
    // at 255.
    editor.SetCursorXPos(300);
    EXPECT_EQ(editor.CursorXPos(), 255);
    editor.SetCursorXPos(-1);
    EXPECT_EQ(editor.CursorXPos(), 255);
    editor.SetCursorYPos(-3);
    EXPECT_EQ(editor.CursorYPos(), 0);

    EXPECT_EQ(editor.LeadingBlanks(0), 6);
    // The tab and the blank count one each. A line outside the text, on either side, has 0.
    EXPECT_EQ(editor.LeadingBlanks(1), 2);
    EXPECT_EQ(editor.LeadingBlanks(3), 0);
    EXPECT_EQ(editor.LeadingBlanks(-1), 0);
    // All leading blanks and tabs are taken off, but at the end blanks alone: the last blank goes
    // and the tab before it stops the trimming.
    EXPECT_EQ(editor.TrimmedLine(1), U"int x; \t");
    EXPECT_EQ(editor.TrimmedLine(0), U"");
    EXPECT_EQ(editor.TrimmedLine(9), U"");
}

TEST(TxEditorCaret, GotoLineAndUpdateLock)
{
    TextLines lines;
    for (int i = 0; i < 60; ++i)
        lines.push_back("line " + std::to_string(i));
    TestEditor editor(lines);
    editor.GotoLine(12);
    EXPECT_EQ(editor.ScrollVPos(), 0);
    EXPECT_EQ(editor.CursorYPos(), 12);
    editor.GotoLine(40);
    EXPECT_EQ(editor.ScrollVPos(), 38); // the line becomes the third one shown
    EXPECT_EQ(editor.CursorYPos(), 40);
    editor.GotoLine(1);
    EXPECT_EQ(editor.ScrollVPos(), 0);
    editor.GotoLine(99); // outside the text: nothing moves
    EXPECT_EQ(editor.CursorYPos(), 1);

    editor.BeginUpdate();
    // Emptied after the lock is set, so anything found later was recorded during it. Neither the
    // insertion nor a Paint may draw until EndUpdate asks for one full repaint.
    editor.invalidated.clear();
    editor.InsertText(U"a\nb", 0, 0);
    editor.Paint();
    EXPECT_TRUE(editor.invalidated.empty());
    editor.EndUpdate();
    EXPECT_TRUE(editor.FullRepaintRequested());
}

// A found text outside the view is brought in: to the top when the caret column stays, else by
// the caret's own scrolling.
TEST(TxEditorCaret, SelectRangeShowsItsStart)
{
    TextLines lines;
    for (int i = 0; i < 100; ++i)
        lines.push_back("line " + std::to_string(i));
    TestEditor editor(lines);
    // The caret column stays 0, so the line goes to the top of the view. The next range lies above
    // the view and changes the column, yet it also ends up at the top.
    editor.SelectRange(0, 50, 3, 50);
    EXPECT_EQ(editor.ScrollVPos(), 50);
    EXPECT_EQ(editor.CursorYPos(), 50);
    EXPECT_TRUE(editor.SelectionShown());
    editor.SelectRange(2, 10, 4, 10); // above the view
    EXPECT_EQ(editor.ScrollVPos(), 10);
    EXPECT_EQ(editor.CursorXPos(), 2);

    TestEditor moved(lines);
    moved.SelectRange(5, 60, 8, 60);
    EXPECT_LE(moved.ScrollVPos(), 60);
    EXPECT_GE(moved.ScrollVPos() + moved.MaxCanvasLines(), 60);
    EXPECT_EQ(moved.CursorYPos(), 60);
    moved.CopySelection();
    EXPECT_EQ(moved.clipboard.Text(), U"60");
}

TEST(TxEditorFiles, LoadAndSaveKeepEncodingAndLineEnd)
{
    testing_support::ScratchDir dir;
    // The bytes FC and DF are the two special letters in Windows-1252. The literal is broken
    // before the "e" because a hex escape would take it as another digit.
    const std::string name = dir.write("src/Demo.applet.java", "class A {\r\n  // Gr\xfc\xdf" "e\r\n}\r\n");
    TestEditor editor;
    // The caret is moved away first, so the checks below show that loading sets it back to the
    // start.
    editor.Caret(3, 2);
    editor.LoadText(name);
    EXPECT_EQ(editor.Text(), TextLines({"class A {", "  // Grüße", "}"}));
    EXPECT_EQ(editor.CursorXPos(), 0);
    EXPECT_EQ(editor.CursorYPos(), 0);
    EXPECT_TRUE(editor.Modified);

    editor.Lines.setLine(2, U"} // end");
    editor.CreateBakFiles = true;
    // The old bytes go to a file with .BAK added to the full name, not in place of the extension.
    // The new text keeps the CR LF and the code page.
    editor.SaveWithBackup(name, true);
    EXPECT_EQ(dir.read("src/Demo.applet.java.BAK"), "class A {\r\n  // Gr\xfc\xdf" "e\r\n}\r\n");
    EXPECT_EQ(dir.read("src/Demo.applet.java"), "class A {\r\n  // Gr\xfc\xdf" "e\r\n} // end\r\n");

    // A character the code page lacks turns the file into UTF-8; no backup without the option.
    editor.Lines.setLine(0, U"class \u0394 {");
    editor.CreateBakFiles = false;
    // The name is new, but the text keeps the line end of the file it was loaded from.
    editor.SaveWithBackup(dir.file("src/Other.java"), true);
    EXPECT_EQ(dir.read("src/Other.java"), "class \xce\x94 {\r\n  // Gr\xc3\xbc\xc3\x9f" "e\r\n} // end\r\n");
    EXPECT_FALSE(platform::fileExists(dir.file("src/Other.java.BAK")));

    EXPECT_THROW(editor.LoadText(dir.file("missing.java")), platform::FileError);
}

// A save of an unchanged text gives back the file's bytes: its line end is the one most lines
// use, a stray CR stays in its line, and a byte-order mark stays in front of a Windows-1252 text.
TEST(TxEditorFiles, UnchangedTextSavesTheSameBytes)
{
    // The second text has three LF against one CR LF and the third has three lone CR against one
    // CR LF, so the rarer kind is rewritten. In the fifth the byte E9 is not valid UTF-8, so the
    // text is read as Windows-1252 although a byte-order mark stands in front.
    const std::string files[] = {
        "class A { // \r stray\n}\n\n",
        "a\r\nb\nc\nd\n",
        "a\rb\r\nc\rd\r",
        "x\r\ny\r\n\r\n",
        "\xEF\xBB\xBF// caf\xE9\nclass B {}\n",
        "\xEF\xBB\xBF// caf\xC3\xA9\r\n",
    };
    // The expected bytes, in the same order as the files. The two texts with mixed line ends are
    // written out, as they are the ones that change.
    const std::string saved[] = {
        files[0],
        "a\nb\nc\nd\n",
        "a\rb\rc\rd\r",
        files[3],
        files[4],
        files[5],
    };
    testing_support::ScratchDir dir;
    for (size_t i = 0; i < std::size(files); ++i) {
        const std::string name = dir.write("File" + std::to_string(i) + ".java", files[i]);
        TestEditor editor;
        editor.LoadText(name);
        editor.SaveWithBackup(name, false);
        EXPECT_EQ(dir.read("File" + std::to_string(i) + ".java"), saved[i]) << i;
    }
}

// A save that fails part-way (the file size limit is reached) leaves the old file whole and no
// temporary file beside it.
TEST(TxEditorFiles, ASaveFailingPartWayLeavesTheOldFileWhole)
{
    testing_support::ScratchDir dir;
    const std::string old = "class A {}\n";
    const std::string name = dir.write("A.java", old);
    TestEditor editor;
    editor.LoadText(name);
    // About 70 characters in 2000 lines come to some 140,000 bytes, so the limit of 4096 is
    // reached long after the writing has begun.
    editor.Lines = std::vector<std::u32string>(2000, U"// a long line of comment that makes the file far bigger than the limit");
    {
        // The limit lives in this block alone and is gone before the results are read.
        testing_support::FileSizeLimit limit(4096);
        EXPECT_THROW(editor.SaveWithBackup(name, false), platform::FileError);
    }
    EXPECT_TRUE(dir.read("A.java") == old) << "the old content is not whole";
    // Counts the entries of the directory. One means that A.java is alone there, with no temporary
    // file left over.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

} // namespace
