// TxEditor: typing, inserting, the selection, cut/copy/paste, Backspace, Delete, word jumps.
#include "editor/control/TxEditor.h"

#include "platform/Beep.h"

#include <algorithm>
#include <climits>

namespace {

int codeOf(char32_t ch)
{
    return platform::windows1252Code(ch);
}

// The characters typing inserts: blank to tilde, the two single quotes and 0xA1 to 0xBF of
// the Windows code page.
bool isTypedCharacter(char32_t ch)
{
    const int code = codeOf(ch);
    return (code >= 0x20 && code <= 0x7E) || code == 0x91 || code == 0x92 || (code >= 0xA1 && code <= 0xBF);
}

// Word characters for word jumps: 'A' to 'Z' and the codes 0x61 to 0x83.
bool isWordCharacter(char32_t ch)
{
    const int code = codeOf(ch);
    return (code >= 'A' && code <= 'Z') || (code >= 0x61 && code <= 0x83);
}

// The partner that bracket completion adds after an opening character, or 0.
char32_t closingPartner(char32_t ch)
{
    switch (ch) {
    case U'(': return U')';
    case U'[': return U']';
    case U'{': return U'}';
    case U'"': return U'"';
    case U'\'': return U'\'';
    default: return 0;
    }
}

bool isIndentation(char32_t ch)
{
    return ch == U' ' || ch == U'\t';
}

} // namespace

void TxEditor::EnsureLine(int32_t line)
{
    while (LineCount() <= line)
        Lines.push_back({});
}

void TxEditor::MarkEdited()
{
    Modified = true;
    Compiled = false;
}

// Pairs the erase with a mark shift of -1, as erasing alone would leave the marks below on their
// old line numbers. The line must exist, and callers see to MarkEdited themselves.
void TxEditor::RemoveLine(int32_t line)
{
    Lines.erase(static_cast<size_t>(line));
    ShiftMarks(line, -1, true);
}

// ---- Typing ------------------------------------------------------------------------------------

void TxEditor::KeyPress(char32_t& key)
{
    if (OnKeyPress)
        OnKeyPress(*this, key);
    // Read only after the handler has run, so a handler that takes key by reference can swap the
    // character.
    const char32_t ch = key;
    RemoveMark(ErrorMark, cursorY_);
    MarkEdited();
    EnsureLine(cursorY_);
    // At the column limit no character goes in, but Enter still works, so the user can leave a
    // full line.
    if (cursorX_ >= TypingColumnLimit) {
        platform::beep();
        if (ch == U'\r')
            EnterKey();
        return;
    }
    // Tested before isTypedCharacter, which also accepts these characters but adds no partner. The
    // partner goes in at the advanced caret, which then stays put: "(" typed at column 4 puts ")"
    // at column 5 and leaves the caret at 5, between the two.
    if (const char32_t partner = closingPartner(ch)) {
        InsertChar(cursorX_, cursorY_, ch);
        SetCursorXPos(cursorX_ + 1);
        if (supplementBrackets)
            InsertChar(cursorX_, cursorY_, partner);
    } else if (isTypedCharacter(ch)) {
        InsertChar(cursorX_, cursorY_, ch);
        SetCursorXPos(cursorX_ + 1);
    } else if (ch == U'\r') {
        EnterKey();
    }
}

void TxEditor::TypeChar(char32_t ch)
{
    KeyPress(ch);
}

void TxEditor::EnterKey()
{
    const int32_t y = cursorY_;
    // Outside insert mode Enter splits nothing and only moves the caret to the start of the next
    // line.
    if (!InsertMode) {
        SetCursorXPos(0);
        SetCursorYPos(y + 1);
        return;
    }
    EnsureLine(y);
    std::u32string rest;
    int32_t indent = 0;
    // Splits at the caret, or at the line's end if the caret stands beyond it. The indentation is
    // counted after the cut, so only blanks left of the caret count: "    x" split at column 2
    // gives indent 2 and the rest "  x". A tab counts as one column and becomes one blank in the
    // new line.
    Lines.modifyLine(static_cast<size_t>(y), [&](std::u32string& text) {
        const size_t cut = std::min(static_cast<size_t>(cursorX_), text.size());
        rest = text.substr(cut);
        text.resize(cut);
        indent = static_cast<int32_t>(std::find_if_not(text.begin(), text.end(), isIndentation) - text.begin());
    });
    Lines.insert(static_cast<size_t>(y) + 1, std::u32string(static_cast<size_t>(indent), U' ') + rest);
    ShiftMarks(y + 1, +1, false);
    SetCursorXPos(indent);
    RefreshCaret();
    SetCursorYPos(y + 1);
}

void TxEditor::InsertChar(int32_t column, int32_t line, char32_t ch)
{
    // Replacing the selection moves the caret to where it began, so the column and line passed in
    // no longer fit and are read again from the caret. This method doesn't advance the caret past
    // the new character; callers do.
    if (selectionShown_) {
        ReplaceSelection();
        column = cursorX_;
        line = cursorY_;
    } else {
        RepaintLine = line;
    }
    if (column < 0 || line < 0)
        return;
    EnsureLine(line);
    if (column < TypingColumnLimit && static_cast<int32_t>(Lines[static_cast<size_t>(line)].size()) < TypingLineLimit) {
        Lines.modifyLine(static_cast<size_t>(line), [&](std::u32string& text) {
            // The caret may stand beyond the line's end, so the gap is filled with blanks: "x" at
            // column 5 of "ab" gives "ab   x".
            if (text.size() < static_cast<size_t>(column))
                text.append(static_cast<size_t>(column) - text.size(), U' ');
            text.insert(static_cast<size_t>(column), 1, ch);
        });
        MarkEdited();
    }
    Paint();
}

void TxEditor::InsertText(std::u32string_view text, int32_t column, int32_t line)
{
    MarkEdited();
    if (line < 0)
        return;
    column = std::max(column, 0);
    EnsureLine(line);
    // The text ends at its first NUL. Without one, find returns npos and substr keeps everything.
    text = text.substr(0, text.find(U'\0'));

    std::vector<std::u32string> segments = SplitText(text);

    std::u32string rest;
    // A column beyond the line's end is pulled back to it, with no padding as in InsertChar. When
    // the text has several lines, the tail behind the cut is set aside for the last of them: "a",
    // break, "b" put into "xyz" at column 1 gives "xa" and "byz".
    Lines.modifyLine(static_cast<size_t>(line), [&](std::u32string& first) {
        const size_t cut = std::min(static_cast<size_t>(column), first.size());
        if (segments.size() > 1) {
            rest = first.substr(cut);
            first.resize(cut);
        }
        first.insert(cut, segments[0]);
    });
    // Marks are shifted once per added line, so they keep step with the text. The caret isn't
    // touched here.
    for (size_t k = 1; k < segments.size(); ++k) {
        const int32_t at = line + static_cast<int32_t>(k);
        std::u32string added = std::move(segments[k]);
        if (k + 1 == segments.size())
            added += rest;
        Lines.insert(static_cast<size_t>(at), std::move(added));
        ShiftMarks(at, +1, false);
    }
}

std::vector<std::u32string> TxEditor::SplitText(std::u32string_view text)
{
    // Starts with one empty line, so even empty text yields an element and InsertText can use
    // segments[0] unchecked. CR LF counts as one break, a lone CR or LF as one each, and a break
    // at the end leaves an empty last line.
    std::vector<std::u32string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\r' || text[i] == U'\n') {
            if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    return lines;
}

// ---- Selection ---------------------------------------------------------------------------------

bool TxEditor::InSelection(int32_t column, int32_t line) const
{
    const int32_t sx = SelectedStartX, sy = SelectedStartY, ex = SelectedEndX, ey = SelectedEndY;
    if (sy == ey)
        return line == ey && column >= std::min(sx, ex) && column <= std::max(sx, ex);
    if (sy < ey)
        return line >= sy && line <= ey && !(line == sy && column < sx) && !(line == ey && column > ex);
    return line >= ey && line <= sy && !(line == sy && column > sx) && !(line == ey && column < ex);
}

// Both ends are inclusive, as in InSelection. The caret goes to the start of the range, not its
// end, and a negative startY leaves the caret's line as it was.
void TxEditor::SelectRange(int32_t startX, int32_t startY, int32_t endX, int32_t endY)
{
    SelectedStartX = startX;
    SelectedStartY = startY;
    SelectedEndX = endX;
    SelectedEndY = endY;
    selectionShown_ = true;
    if (startY >= 0)
        cursorY_ = startY;
    SetCursorXPos(startX);
    if (startY >= 0 && (startY < ScrollVPos() || startY > ScrollVPos() + MaxCanvasLines())) {
        SyncVerticalRange();
        if (ScrollerV.SetPosition(startY))
            ScrollBarsChanged();
    }
    ScrollCaretIntoView(cursorX_, cursorY_, true);
}

// Call this before the caret moves and ExtendSelection after it. With Shift, an anchored selection
// keeps its start; otherwise a new one begins at the caret. Without Shift the selection is
// dropped, and the later ExtendSelection does nothing.
void TxEditor::StartSelection(TShiftState shift)
{
    if (shift & ssShift) {
        if (selectionShown_ && selectionAnchored_)
            return;
        selectionShown_ = true;
        SelectedStartX = SelectedEndX = cursorX_;
        SelectedStartY = SelectedEndY = cursorY_;
        selectionAnchored_ = true;
    } else {
        if (selectionShown_) {
            selectionShown_ = false;
            RepaintLine = -1;
            Paint();
        }
        selectionAnchored_ = false;
    }
}

void TxEditor::ExtendSelection()
{
    if (!selectionAnchored_)
        return;
    SelectedEndX = cursorX_;
    // Must run before SelectedEndY is updated: it compares the caret with the previous end, and
    // only if the line is the same is repainting that one line enough.
    if (cursorY_ == SelectedEndY)
        RepaintLine = cursorY_;
    SelectedEndY = cursorY_;
    // The cell under the caret is not part of a selection that grows forwards.
    if (SelectedEndY > SelectedStartY || (SelectedEndY == SelectedStartY && SelectedEndX > SelectedStartX))
        SelectedEndX = cursorX_ - 1;
    Paint();
}

// ---- Copy, cut, delete, paste -----------------------------------------------------------------

void TxEditor::ClipSelection(bool remove, bool copy, bool keepStartLine)
{
    if (!selectionShown_)
        return;
    if (remove)
        MarkEdited(); // copying leaves the text as it is, and unmodified
    // Puts the ends in reading order, because the loop below runs downwards and treats the start
    // as the first line.
    if (SelectedStartY > SelectedEndY) {
        std::swap(SelectedStartX, SelectedEndX);
        std::swap(SelectedStartY, SelectedEndY);
    } else if (SelectedStartY == SelectedEndY && SelectedStartX > SelectedEndX) {
        std::swap(SelectedStartX, SelectedEndX);
    }
    if (remove)
        EnsureLine(SelectedEndY);
    // The caret goes to the start of the selection before any text is removed. InsertChar and
    // PasteText rely on this to find where the new text belongs.
    SetCursorXPos(SelectedStartX);
    SetCursorYPos(SelectedStartY);

    std::u32string clip;
    int32_t endLine = SelectedEndY;
    bool first = true;
    for (int32_t i = std::max(SelectedStartY, 0); i <= endLine;) {
        const bool last = i == endLine;
        const std::u32string_view text = LineAt(i);
        // The part runs from the start column (first line) or 0 to the end column (last line,
        // inclusive) or the line's end; cells beyond the line's end hold nothing.
        const int64_t from = first ? std::max(SelectedStartX, 0) : 0;
        // The end column is inclusive, hence the + 1: columns 2 to 4 of "abcdef" become the
        // half-open range 2 to 5, "cde". The sum is made in 64 bits so that the largest int32_t
        // column can't overflow.
        const int64_t to = last ? static_cast<int64_t>(SelectedEndX) + 1 : INT64_MAX;
        const size_t a = static_cast<size_t>(std::min<int64_t>(from, static_cast<int64_t>(text.size())));
        const size_t b = static_cast<size_t>(std::clamp<int64_t>(to, static_cast<int64_t>(a), static_cast<int64_t>(text.size())));
        // Copying comes before removing because text is a view of the stored line, which
        // modifyLine may change or move.
        if (copy) {
            clip += text.substr(a, b - a);
            if (!last)
                clip += ClipboardLineBreak;
        }
        bool removed = false;
        if (remove) {
            bool emptied = false;
            Lines.modifyLine(static_cast<size_t>(i), [&](std::u32string& line) {
                line.erase(a, b - a);
                emptied = line.empty();
            });
            // An emptied line goes; the remainders of the first and last line stay two lines.
            // A replacement keeps the first line, so the new text stands where the selection began.
            if (emptied && !(keepStartLine && first)) {
                RemoveLine(i);
                --endLine;
                ClearRows = true;
                RepaintLine = -1;
                removed = true;
            }
        }
        first = false;
        if (!removed)
            ++i;
    }
    if (copy)
        clipboard_->SetText(clip);
    selectionShown_ = false;
    ScrollCaretIntoView(cursorX_, cursorY_, true);
}

void TxEditor::ReplaceSelection()
{
    ClipSelection(true, false, true);
    EnsureLine(cursorY_);
}

void TxEditor::CopySelection()
{
    ClipSelection(false, true);
}

void TxEditor::CutSelection()
{
    ClipSelection(true, true);
    MarkEdited();
}

void TxEditor::DeleteSelection()
{
    ClipSelection(true, false);
}

void TxEditor::PasteText()
{
    const std::optional<std::u32string> text = clipboard_->Text();
    // With nothing to paste, a shown selection is still deleted.
    if (!text || text->empty()) {
        DeleteSelection();
        return;
    }
    if (selectionShown_)
        ReplaceSelection();
    MarkEdited();
    // The caret is read after ReplaceSelection has moved it to the start of the old selection.
    // InsertText doesn't move it, so it ends up before the pasted text.
    InsertText(*text, cursorX_, cursorY_);
    ScrollCaretIntoView(cursorX_, cursorY_, true);
}

// ---- Backspace and Delete ---------------------------------------------------------------------

void TxEditor::Backspace()
{
    if (selectionShown_ || cursorY_ >= LineCount()) {
        DeleteSelection();
        return;
    }
    const int32_t y = cursorY_;
    if (cursorX_ == 0) {
        if (y == 0)
            return;
        // Taken before the lines are joined, as the caret belongs at the seam: "ab" and "cd"
        // become "abcd" with the caret at 2.
        const auto previousLength = static_cast<int32_t>(Lines[static_cast<size_t>(y) - 1].size());
        SetCursorYPos(y - 1);
        SetCursorXPos(previousLength);
        const std::u32string joined = Lines[static_cast<size_t>(y)]; // a change may move the chunk it stands in
        Lines.modifyLine(static_cast<size_t>(y) - 1, [&](std::u32string& line) { line += joined; });
        MarkEdited();
        RemoveLine(y);
        selectionShown_ = false;
        RefreshCaret();
        return;
    }
    SetCursorXPos(cursorX_ - 1);
    // Start and end are the same cell, and since the end is inclusive, this selects exactly one
    // character for DeleteSelection. Beyond the line's end the cell holds nothing: in "abc" a
    // caret at 7 just moves to 6.
    SelectedStartX = SelectedEndX = cursorX_;
    SelectedStartY = SelectedEndY = cursorY_;
    selectionShown_ = true;
    RepaintLine = cursorY_;
    DeleteSelection();
}

void TxEditor::DeleteKey()
{
    if (selectionShown_) {
        DeleteSelection();
        return;
    }
    const int32_t y = cursorY_;
    if (y >= LineCount())
        return;
    // Only a caret exactly at the line's end pulls up the next line. On the last line, or further
    // right, the one-cell selection below is used instead.
    if (cursorX_ == static_cast<int32_t>(Lines[static_cast<size_t>(y)].size()) && y != LineCount() - 1) {
        const std::u32string joined = Lines[static_cast<size_t>(y) + 1]; // a change may move the chunk it stands in
        Lines.modifyLine(static_cast<size_t>(y), [&](std::u32string& line) { line += joined; });
        RemoveLine(y + 1);
        MarkEdited();
        RefreshCaret();
        return;
    }
    SelectedStartX = SelectedEndX = cursorX_;
    SelectedStartY = SelectedEndY = y;
    selectionShown_ = true;
    DeleteSelection();
}

// ---- Word jumps and line helpers --------------------------------------------------------------

void TxEditor::WordJump(bool right)
{
    const std::u32string_view line = LineAt(cursorY_);
    const auto length = static_cast<int32_t>(line.size());
    // p is the 1-based position of the character right of the caret.
    const auto wordAt = [&](int32_t p) { return p >= 1 && p <= length && isWordCharacter(line[static_cast<size_t>(p) - 1]); };
    // In "foo bar" a jump right from column 1 starts at p = 2, leaves "foo" at p = 4, finds "b" at
    // p = 5 and sets column 4. If no word follows, the caret goes to the line's end.
    int32_t p = cursorX_ + 1;
    if (right) {
        while (wordAt(p))
            ++p;
        if (p > length)
            return; // inside the line's last word, or beyond the line
        while (p <= length && !wordAt(p))
            ++p;
        SetCursorXPos(p - 1);
    } else {
        // Steps back at least once, so a caret at the start of a word goes on to the word before:
        // from column 4 of "foo bar" to column 0. With no word to the left, the caret stays.
        do {
            if (p <= 1)
                return;
            --p;
        } while (!wordAt(p));
        while (p > 0 && wordAt(p))
            --p;
        SetCursorXPos(p);
    }
}

int32_t TxEditor::LeadingBlanks(int32_t line) const
{
    if (line < 0 || line >= LineCount())
        return 0;
    const std::u32string_view text = Lines[static_cast<size_t>(line)];
    return static_cast<int32_t>(std::find_if_not(text.begin(), text.end(), isIndentation) - text.begin());
}

std::u32string TxEditor::TrimmedLine(int32_t line) const
{
    std::u32string_view text = LineAt(line);
    text.remove_prefix(static_cast<size_t>(std::find_if_not(text.begin(), text.end(), isIndentation) - text.begin()));
    while (!text.empty() && text.back() == U' ')
        text.remove_suffix(1);
    return std::u32string(text);
}

// ---- Whole-line edits --------------------------------------------------------------------------

void TxEditor::InsertLine(int32_t line, std::u32string_view text)
{
    if (line < 0)
        return;
    EnsureLine(line - 1);
    Lines.insert(static_cast<size_t>(line), std::u32string(text));
    ShiftMarks(line, +1, false);
    // Text inserted at or above the caret's line pushes that line down, and the caret goes with
    // it.
    if (line <= cursorY_)
        ++cursorY_;
    MarkEdited();
    RepaintLine = -1;
    ClearRows = true;
    Paint();
}

void TxEditor::DeleteLine(int32_t line)
{
    if (line < 0 || line >= LineCount())
        return;
    RemoveLine(line);
    // If the caret's own line is deleted, the caret keeps its index and so stands on the line that
    // followed.
    if (line < cursorY_)
        --cursorY_;
    MarkEdited();
    RepaintLine = -1;
    ClearRows = true;
    Paint();
}

void TxEditor::ReplaceLine(int32_t line, std::u32string_view text)
{
    if (line < 0)
        return;
    EnsureLine(line);
    Lines.setLine(static_cast<size_t>(line), std::u32string(text));
    MarkEdited();
    RepaintLine = line;
    Paint();
}
