// Keyboard, mouse, scrolling and key repetition of the editor control, without a window.
#include "EditorFixture.h"

#include <gtest/gtest.h>

namespace {

TextLines numbered(int count)
{
    TextLines lines;
    for (int i = 0; i < count; ++i)
        lines.push_back("line " + std::to_string(i));
    return lines;
}

TEST(TxEditorKeys, ArrowsActOnRelease)
{
    // The press alone leaves the caret where it is and the release makes the step. Two taps right
    // and one left then end in column 1.
    TestEditor editor(numbered(5));
    editor.Press(VK_DOWN);
    EXPECT_EQ(editor.CursorYPos(), 0);
    editor.Release(VK_DOWN);
    EXPECT_EQ(editor.CursorYPos(), 1);
    editor.Tap(VK_RIGHT, 0, 2);
    editor.Tap(VK_LEFT);
    editor.Tap(VK_UP);
    EXPECT_EQ(editor.CursorXPos(), 1);
    EXPECT_EQ(editor.CursorYPos(), 0);
    editor.Tap(VK_UP);
    editor.Tap(VK_LEFT, 0, 3);
    EXPECT_EQ(editor.CursorXPos(), 0);
    EXPECT_EQ(editor.CursorYPos(), 0);
}

TEST(TxEditorKeys, LimitsOfTheMovementKeys)
{
    // The caret may stand below the text, but each key has its own limit. With three lines, twelve
    // steps down stop at 3 + 5 = 8, while Page Down stops at 3, one past the last index.
    TestEditor editor(numbered(3));
    editor.Tap(VK_DOWN, 0, 12);
    EXPECT_EQ(editor.CursorYPos(), 8); // Lines.Count + 5
    editor.Caret(0, 0);
    editor.Press(VK_NEXT);
    EXPECT_EQ(editor.CursorYPos(), 3); // Page Down stops at Lines.Count
    // Back to the start, so that the column limit is measured from 0: 300 steps to the right end
    // at 255.
    editor.Caret(0, 0);
    editor.Tap(VK_RIGHT, 0, 300);
    EXPECT_EQ(editor.CursorXPos(), 255);

    // With enough text a page is 19 lines, one less than the view's 20, so a line of the old page
    // stays in sight: 0, 19, 38 and back. The third Page Up starts at 0 and stays there.
    TestEditor paged(numbered(100));
    paged.Press(VK_NEXT);
    EXPECT_EQ(paged.CursorYPos(), 19); // MaxCanvasLines - 1
    paged.Press(VK_NEXT);
    EXPECT_EQ(paged.CursorYPos(), 38);
    paged.Press(VK_PRIOR);
    EXPECT_EQ(paged.CursorYPos(), 19);
    paged.Press(VK_PRIOR);
    paged.Press(VK_PRIOR);
    EXPECT_EQ(paged.CursorYPos(), 0);
}

TEST(TxEditorKeys, CtrlUpAndDownScrollTheView)
{
    TestEditor editor(numbered(100));
    editor.Caret(0, 10);
    editor.Tap(VK_DOWN, ssCtrl);
    EXPECT_EQ(editor.ScrollVPos(), 1);
    EXPECT_EQ(editor.CursorYPos(), 10);
    editor.Tap(VK_UP, ssCtrl);
    EXPECT_EQ(editor.ScrollVPos(), 0); // line 0 at the top
    editor.Tap(VK_UP, ssCtrl);
    EXPECT_EQ(editor.ScrollVPos(), 0);
}

TEST(TxEditorKeys, HomeEndInsertTab)
{
    // End, Home and Insert act on the press, unlike the arrows, so no release is needed before the
    // checks.
    TestEditor editor({"abc", "x"});
    editor.Press(VK_END);
    EXPECT_EQ(editor.CursorXPos(), 3);
    editor.Press(VK_HOME);
    EXPECT_EQ(editor.CursorXPos(), 0);
    editor.Press(VK_INSERT);
    EXPECT_FALSE(editor.InsertMode);
    editor.Press(VK_INSERT);
    EXPECT_TRUE(editor.InsertMode);

    // Tab inserts on release; its character only marks the text modified.
    editor.Caret(1, 0);
    editor.Press(VK_TAB);
    char32_t tab = U'\t';
    editor.KeyPress(tab);
    // Between the press and the release the text is still the old one. The release then puts the
    // tab before "bc" and moves the caret from column 1 to 2.
    EXPECT_EQ(editor.Text(), TextLines({"abc", "x"}));
    EXPECT_TRUE(editor.Modified);
    editor.Release(VK_TAB);
    EXPECT_EQ(editor.Text(), TextLines({"a\tbc", "x"}));
    EXPECT_EQ(editor.CursorXPos(), 2);
}

TEST(TxEditorKeys, OwnEventsMayCancelTheKey)
{
    TestEditor editor({"abc", "def"});
    editor.AddMark(TxEditor::ErrorMark, 0);
    std::vector<int32_t> seen;
    editor.OnKeyDown = [&](TxEditor&, int32_t& key, TShiftState) { seen.push_back(key); key = 0; };
    editor.OnKeyUp = [&](TxEditor&, int32_t& key, TShiftState) { seen.push_back(-key); key = 0; };
    editor.Press(VK_END);
    editor.Release(VK_DOWN);
    EXPECT_EQ(editor.CursorXPos(), 0);
    EXPECT_EQ(editor.CursorYPos(), 0);
    EXPECT_EQ(seen, (std::vector<int32_t>{VK_END, -VK_DOWN}));
    EXPECT_FALSE(editor.HasMark(TxEditor::ErrorMark, 0)); // removed on the press all the same

    // The handler gets the character by reference and the editor inserts what it leaves there, so
    // typing "a" at column 0 yields "Z".
    editor.OnKeyPress = [](TxEditor&, char32_t& key) { key = U'Z'; };
    editor.Type(U"a");
    EXPECT_EQ(editor.Text(), TextLines({"Zabc", "def"}));
}

// The repetition timer, driven tick by tick.
TEST(TxEditorKeys, HeldArrowRepeatsFromTheSixthTick)
{
    TestEditor editor(numbered(50));
    editor.keysDown = {VK_DOWN};
    for (int tick = 1; tick <= 5; ++tick)
        editor.KeyRepeatTick();
    editor.RunPosted();
    EXPECT_EQ(editor.CursorYPos(), 0);
    editor.KeyRepeatTick();
    editor.KeyRepeatTick();
    editor.RunPosted();
    EXPECT_EQ(editor.CursorYPos(), 2);
    editor.keysDown.clear();
    editor.Release(VK_DOWN); // the release adds one more step
    EXPECT_EQ(editor.CursorYPos(), 3);
    // A tick that finds no key held sets the count back to 0, so the next held arrow has to wait
    // through the delay again.
    editor.KeyRepeatTick();
    EXPECT_EQ(editor.RepeatTicks(), 0);

    // Two held arrows count twice per tick; the repeat reads Shift at that moment.
    editor.keysDown = {VK_DOWN, VK_RIGHT};
    // The count is shared by the held keys: Down and Right bring it to 1 and 2, then 3 and 4, then
    // 5 and 6. Down's 5 is still below the limit in the third tick, so Right alone is queued.
    editor.shiftNow = ssShift;
    for (int tick = 1; tick <= 3; ++tick)
        editor.KeyRepeatTick();
    EXPECT_EQ(editor.posted, (std::deque<int32_t>{VK_RIGHT})); // Right's count reached 6 first
    editor.RunPosted();
    EXPECT_TRUE(editor.SelectionShown());
}

TEST(TxEditorKeys, RepetitionWaitsForTheFocus)
{
    // Two ticks with Up held bring the count to 2. The key is then let go while the focus is away,
    // and the ten ticks that follow neither queue a step nor touch the count.
    TestEditor editor(numbered(50));
    editor.keysDown = {VK_UP};
    editor.KeyRepeatTick();
    editor.KeyRepeatTick();
    editor.focused = false;
    editor.keysDown.clear();
    for (int tick = 0; tick < 10; ++tick)
        editor.KeyRepeatTick();
    EXPECT_TRUE(editor.posted.empty());
    EXPECT_EQ(editor.RepeatTicks(), 2); // not reset until the focus is back
    editor.focused = true;
    editor.KeyRepeatTick();
    EXPECT_EQ(editor.RepeatTicks(), 0);
}

TEST(TxEditorKeys, RepeatRemovesTheErrorMarkAndFiresNoEvent)
{
    TestEditor editor(numbered(5));
    editor.AddMark(TxEditor::ErrorMark, 0);
    bool fired = false;
    editor.OnKeyUp = [&](TxEditor&, int32_t&, TShiftState) { fired = true; };
    editor.ArrowKeyRepeat(VK_DOWN);
    EXPECT_FALSE(editor.HasMark(TxEditor::ErrorMark, 0));
    EXPECT_EQ(editor.CursorYPos(), 1);
    EXPECT_FALSE(fired);
}

TEST(TxEditorMouse, DragThresholdAndSelection)
{
    // A drag starts at a distance of 3 pixels from the point of the press. The move by 2 in both
    // directions stays below that, and the move by 3 in x alone is enough.
    TestEditor editor(numbered(10));
    const int32_t x = editor.XOf(2), y = editor.YOf(1);
    editor.MouseDown(TMouseButton::mbLeft, ssLeft, x, y);
    EXPECT_EQ(editor.CursorXPos(), 2);
    EXPECT_EQ(editor.CursorYPos(), 1);
    editor.MouseMove(ssLeft, x + 2, y - 2);
    EXPECT_FALSE(editor.SelectionShown());
    editor.MouseMove(ssLeft, x + 3, y);
    EXPECT_TRUE(editor.SelectionShown());
    editor.MouseMove(ssLeft, editor.XOf(4), editor.YOf(2));
    editor.MouseUp(TMouseButton::mbLeft, 0, editor.XOf(4), editor.YOf(2));
    EXPECT_FALSE(editor.Dragging());
    EXPECT_EQ(editor.CursorXPos(), 2); // the caret stays where the button went down
    editor.CopySelection();
    EXPECT_EQ(editor.clipboard.Text(), U"ne 1\nline "); // both end cells included
}

TEST(TxEditorMouse, EventsGetPixelsOnPressAndCellsOnRelease)
{
    TestEditor editor(numbered(10));
    std::vector<int32_t> down, up;
    editor.OnMouseDown = [&](TxEditor&, TMouseButton, TShiftState, int32_t x, int32_t y) { down = {x, y}; };
    editor.OnMouseUp = [&](TxEditor&, TMouseButton, TShiftState, int32_t c, int32_t l) { up = {c, l}; };
    editor.MouseDown(TMouseButton::mbRight, 0, 100, 50);
    editor.MouseUp(TMouseButton::mbRight, 0, 100, 50);
    EXPECT_EQ(down, (std::vector<int32_t>{100, 50}));
    EXPECT_EQ(up, (std::vector<int32_t>{100 / 8 - 1, 50 / 16}));
}

TEST(TxEditorMouse, GutterClickTogglesABreakpoint)
{
    // The mark is switched on the press: the later presses in this test have no release and are
    // checked at once. The caret moves to the clicked line as well.
    TestEditor editor(numbered(10));
    editor.Caret(5, 0);
    editor.MouseDown(TMouseButton::mbLeft, ssLeft, 2, editor.YOf(3));
    editor.MouseUp(TMouseButton::mbLeft, 0, 2, editor.YOf(3));
    EXPECT_TRUE(editor.HasMark(TxEditor::BreakpointMark, 3));
    EXPECT_EQ(editor.CursorYPos(), 3);
    EXPECT_EQ(editor.CursorXPos(), 5); // a click in the gutter keeps the caret column
    // Within the first three character widths: with a one-cell gutter, text column 1 too.
    editor.MouseDown(TMouseButton::mbLeft, ssLeft, 3 * 8 - 1, editor.YOf(3));
    // Pixel 23 is still inside the zone of 24 pixels, so the mark goes away, but it also lies on
    // text column 23 / 8 - 1 = 1, so the caret column changes too. Pixel 24 is the first one
    // outside the zone.
    EXPECT_FALSE(editor.HasMark(TxEditor::BreakpointMark, 3));
    EXPECT_EQ(editor.CursorXPos(), 1);
    editor.MouseDown(TMouseButton::mbLeft, ssLeft, 3 * 8, editor.YOf(4));
    EXPECT_FALSE(editor.HasMark(TxEditor::BreakpointMark, 4));

    // With breakpoints turned off the same click sets no mark but still moves the caret to the
    // line.
    editor.SetMarks2enabled(false);
    editor.MouseDown(TMouseButton::mbLeft, ssLeft, 2, editor.YOf(6));
    EXPECT_EQ(editor.MarkCount(TxEditor::BreakpointMark), 0);
    EXPECT_EQ(editor.CursorYPos(), 6);
}

TEST(TxEditorMouse, DraggingOutsideScrollsAndClampsTheEnd)
{
    // One move below the last row scrolls by two lines. Twenty more would go far past the text, so
    // they show that the position stops at 28.
    TestEditor editor(numbered(30));
    editor.MouseDown(TMouseButton::mbLeft, ssLeft, editor.XOf(3), editor.YOf(5));
    const int32_t below = TestEditor::ViewHeight - 5;
    editor.MouseMove(ssLeft, editor.XOf(3), below);
    EXPECT_EQ(editor.ScrollVPos(), 2);
    for (int i = 0; i < 20; ++i)
        editor.MouseMove(ssLeft, editor.XOf(3), below);
    EXPECT_EQ(editor.ScrollVPos(), 28); // 29 and 30 would reach or pass Lines.Count

    // Left of the gutter and above the window: no negative selection end.
    editor.MouseMove(ssLeft, -40, -40);
    EXPECT_GE(editor.SelectedEndX, 0);
    EXPECT_GE(editor.SelectedEndY, 0);
    editor.MouseUp(TMouseButton::mbLeft, 0, -40, -40);
    editor.CutSelection();
    EXPECT_GE(editor.CursorXPos(), 0);
    EXPECT_GE(editor.CursorYPos(), 0);
    EXPECT_LT(editor.LineCount(), 30);
}

TEST(TxEditorScrolling, ScrollPositionsPullTheCaretAlong)
{
    TestEditor editor(numbered(100));
    editor.SetScrollVPos(50);
    EXPECT_EQ(editor.ScrollVPos(), 50);
    EXPECT_EQ(editor.CursorYPos(), 50);
    editor.SetScrollVPos(100); // not below Lines.Count
    editor.SetScrollVPos(-1);
    EXPECT_EQ(editor.ScrollVPos(), 50);
    editor.SetScrollHPos(300);
    EXPECT_EQ(editor.ScrollHPos(), 255);
    EXPECT_EQ(editor.CursorXPos(), 254);

    // Moving the caret scrolls the view to it.
    TestEditor follow(numbered(100));
    follow.SetCursorYPos(25);
    EXPECT_EQ(follow.ScrollVPos(), 6);
    follow.SetCursorXPos(100);
    EXPECT_EQ(follow.ScrollHPos(), 20);
    follow.SetCursorXPos(0);
    EXPECT_EQ(follow.ScrollHPos(), 0);

    // A moved scroll bar pulls the caret into the view.
    follow.ScrollerV.SetPosition(60);
    follow.ScrollerVScroll();
    EXPECT_EQ(follow.CursorYPos(), 60);
}

TEST(TxEditorFocus, CaretExistsOnlyWithTheFocus)
{
    TestEditor editor({"abc"});
    EXPECT_TRUE(editor.CaretExists()); // the first paint takes the focus
    // The caret has not been placed yet: column 0 behind the one-cell gutter would be pixel 8, not
    // 0.
    EXPECT_EQ(editor.CaretPixelX(), 0);
    editor.WMKillFocus();
    EXPECT_FALSE(editor.CaretExists());
    // The caret is moved while it does not exist, so gaining the focus must take the current
    // position. Column 2 plus the gutter cell is pixel 24, and the caret starts 2 pixels below the
    // top of its row.
    editor.Caret(2, 0);
    editor.WMSetFocus();
    EXPECT_TRUE(editor.CaretExists());
    EXPECT_EQ(editor.CaretPixelX(), 8 * 3);
    EXPECT_EQ(editor.CaretPixelY(), 2);
    EXPECT_EQ(editor.CaretHeight(), 13);
}

} // namespace
