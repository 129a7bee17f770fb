// TxEditor: the key table, key repetition, the mouse, focus and the scroll bars.
#include "editor/control/TxEditor.h"

#include <algorithm>
#include <cstdlib>

bool TxEditor::IsKeyDown(int32_t) const
{
    return false;
}

void TxEditor::KeyDown(int32_t& key, TShiftState shift)
{
    if (OnKeyDown)
        OnKeyDown(*this, key, shift);
    RemoveMark(ErrorMark, cursorY_);
    // The arrow keys and Tab fall through to default; KeyUp acts on them.
    switch (key) {
    case VK_BACK:
        Backspace();
        break;
    case VK_PRIOR: {
        StartSelection(shift);
        const int32_t y = cursorY_ - MaxCanvasLines() + 1;
        SetCursorYPos(y > 0 ? y : 0);
        ExtendSelection();
        break;
    }
    case VK_NEXT: {
        StartSelection(shift);
        const int32_t y = cursorY_ + MaxCanvasLines() - 1;
        // The cap is one row below the last line. The caret may stand there, and typing creates
        // the line through EnsureLine.
        SetCursorYPos(y < LineCount() ? y : LineCount());
        ExtendSelection();
        break;
    }
    case VK_END:
        StartSelection(shift);
        SetCursorXPos(static_cast<int32_t>(LineAt(cursorY_).size())); // a missing line counts as empty
        ExtendSelection();
        break;
    case VK_HOME:
        StartSelection(shift);
        SetCursorXPos(0);
        ExtendSelection();
        break;
    case VK_INSERT:
        InsertMode = !InsertMode;
        break;
    case VK_DELETE:
        DeleteKey();
        break;
    default:
        break;
    }
}

void TxEditor::KeyUp(int32_t& key, TShiftState shift)
{
    if (OnKeyUp)
        OnKeyUp(*this, key, shift);
    if (key == VK_TAB) {
        InsertChar(cursorX_, cursorY_, U'\t');
        // Reads the caret again after InsertChar, which may have moved it while replacing a
        // selection.
        SetCursorXPos(cursorX_ + 1);
    } else {
        ArrowAction(key, shift);
    }
    if (OnKeyActed)
        OnKeyActed(*this);
}

// Shared by KeyUp and ArrowKeyRepeat. With Ctrl, Up and Down scroll the view and leave caret and
// selection alone, while Left and Right jump by words.
void TxEditor::ArrowAction(int32_t key, TShiftState shift)
{
    const bool ctrl = shift & ssCtrl;
    switch (key) {
    case VK_LEFT:
        // Moving left anchors after the move, so Shift+Left selects the character passed over.
        if (!ctrl && cursorX_ > 0)
            SetCursorXPos(cursorX_ - 1);
        StartSelection(shift);
        if (ctrl)
            WordJump(false);
        ExtendSelection();
        break;
    case VK_UP:
        if (ctrl) {
            SetScrollVPos(ScrollVPos() - 1);
        } else {
            StartSelection(shift);
            if (cursorY_ > 0)
                SetCursorYPos(cursorY_ - 1);
            ExtendSelection();
        }
        break;
    case VK_DOWN:
        if (cursorY_ >= LineCount() + 5)
            break;
        if (ctrl) {
            SetScrollVPos(ScrollVPos() + 1);
        } else {
            StartSelection(shift);
            SetCursorYPos(cursorY_ + 1);
            ExtendSelection();
        }
        break;
    case VK_RIGHT:
        if (cursorX_ >= MaxCaretColumn)
            break;
        StartSelection(shift);
        if (ctrl)
            WordJump(true);
        else
            SetCursorXPos(cursorX_ + 1);
        ExtendSelection();
        break;
    default:
        break;
    }
}

void TxEditor::ArrowKeyRepeat(int32_t key)
{
    RemoveMark(ErrorMark, cursorY_);
    // The virtual key codes for Left, Up, Right and Down are consecutive, so this range test
    // covers just these four. The Shift state is asked for here because the repeat carries only
    // the key.
    if (key >= VK_LEFT && key <= VK_DOWN)
        ArrowAction(key, KeyboardShiftState());
    if (OnKeyActed)
        OnKeyActed(*this);
}

void TxEditor::KeyRepeatTick()
{
    if (!HasKeyboardFocus())
        return;
    bool anyDown = false;
    for (int32_t key : {VK_DOWN, VK_UP, VK_LEFT, VK_RIGHT}) {
        if (!IsKeyDown(key))
            continue;
        anyDown = true;
        // The first five counts only build up a delay, and the sixth posts the first repeat. The
        // four keys share the counter, so two held keys use up the delay twice as fast. It starts
        // again once no arrow key is down.
        if (++repeatTicks_ > 5)
            PostArrowKeyRepeat(key);
    }
    if (!anyDown)
        repeatTicks_ = 0;
}

// ---- Mouse -------------------------------------------------------------------------------------

void TxEditor::MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y)
{
    if (OnMouseDown)
        OnMouseDown(*this, button, shift, x, y);
    downX_ = x;
    downY_ = y;
    int32_t column = 0, line = 0;
    PixelToCell(x, y, column, line);
    SetCursorXPos(column); // a click in the gutter keeps the caret column
    SetCursorYPos(line);
    dragging_ = true;
    // Only the start is set here, clamped because a click in the gutter can give a negative
    // column. The selection stays hidden until MouseMove has seen a real drag.
    SelectedStartX = std::max(column, 0);
    SelectedStartY = std::max(line, 0);
    selectionShown_ = false;
    // A press within the first three character widths toggles the breakpoint. This has to follow
    // SetCursorYPos, since cursorY_ names the clicked line.
    if (x < 3 * fontWidth_)
        ToggleMark(BreakpointMark, cursorY_);
    RepaintLine = -1;
    Paint();
}

void TxEditor::MouseMove(TShiftState shift, int32_t x, int32_t y)
{
    if (OnMouseMove)
        OnMouseMove(*this, shift, x, y);
    if (!dragging_)
        return;
    int32_t column = 0, line = 0;
    PixelToCell(x, y, column, line);
    // The pointer must be more than 2 pixels from where the button went down, so a slightly shaky
    // click selects nothing. Coming back within that distance leaves the last end in place.
    if (std::abs(x - downX_) > 2 || std::abs(y - downY_) > 2) {
        // The end is the cell under the pointer, included; outside the text area it is clamped.
        SelectedEndX = std::max(column, 0);
        SelectedEndY = std::max(line, 0);
        selectionShown_ = true;
    }
    // Dragging near an edge scrolls by 2 with each move event, and in a corner both directions can
    // scroll at once.
    if (y > height_ - ScrollerH.Thickness - LineHeight())
        SetScrollVPos(ScrollVPos() + 2);
    if (y < LineHeight())
        SetScrollVPos(ScrollVPos() - 2);
    if (x > width_ - ScrollerV.Thickness - 2 * fontWidth_)
        SetScrollHPos(ScrollHPos() + 2);
    if (x < 2 * fontWidth_)
        SetScrollHPos(ScrollHPos() - 2);
    RepaintLine = -1;
    Paint();
}

void TxEditor::MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y)
{
    int32_t column = 0, line = 0;
    PixelToCell(x, y, column, line);
    // This handler gets the cell's column and line, whereas OnMouseDown and OnMouseMove get
    // pixels.
    if (OnMouseUp)
        OnMouseUp(*this, button, shift, column, line);
    dragging_ = false;
}

// ---- Focus, first paint, scroll bars ----------------------------------------------------------

void TxEditor::FirstPaint()
{
    if (!firstPaintDone_)
        Paint();
    WMSetFocus();
    firstPaintDone_ = true;
    RepaintLine = -1;
    Paint();
}

void TxEditor::WMSetFocus()
{
    RequestFocus();
    caretExists_ = true;
    // The first focus places the caret at the top left pixel; later ones bring the existing caret
    // position back into view.
    if (firstFocus_) {
        caretPixelX_ = 0;
        caretPixelY_ = 0;
        firstFocus_ = false;
        CaretChanged();
    } else {
        ScrollCaretIntoView(cursorX_, cursorY_, false);
    }
    caretShown_ = 1;
}

void TxEditor::WMKillFocus()
{
    caretExists_ = false;
    CaretChanged();
}

void TxEditor::ScrollerVScroll()
{
    RepaintLine = -1;
    // Compares with the position handled last, so a notification without a real change doesn't
    // touch the view.
    if (ScrollerV.Position != lastVPos_) {
        ScrollCaretIntoView(cursorX_, cursorY_, true);
        lastVPos_ = ScrollerV.Position;
    }
}

void TxEditor::ScrollerHScroll()
{
    RepaintLine = -1;
    if (ScrollerH.Position != lastHPos_) {
        ScrollCaretIntoView(cursorX_, cursorY_, true);
        lastHPos_ = ScrollerH.Position;
    }
}
