#pragma once
// The source editor control without its window: the text as a list of lines (one element per
// character), the caret, the selection, every editing operation, the key and mouse handling in
// the terms of the key table, the scroll positions, the error and breakpoint marks, and what
// each row of the view shows. The Qt widget (TxEditorWidget) derives from it and supplies the
// window through the protected hooks; tests use it bare.
//
// Lines and columns count from 0. The caret may stand beyond the end of its line and beyond
// the last line; editing at the caret first appends the lines its position implies.
#include "editor/control/TCallback.h"
#include "editor/control/TxClipboard.h"
#include "editor/control/VirtualKeys.h"
#include "editor/helpers/TPointerChain.h"
#include "editor/helpers/SharedLines.h"
#include "editor/keywords/TKeywordTable.h"

#include "platform/TextCodec.h"
#include "platform/OpenedFiles.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using TColor = int32_t; // Windows colour value 0x00BBGGRR

// A scroll bar's state; the position stays within Min and Max.
struct TxScrollBar {
    int32_t Min = 0;
    int32_t Max = 0;
    int32_t Position = 0;
    int32_t SmallChange = 1;
    int32_t LargeChange = 5;
    int32_t Thickness = 16;
    // Moves the position (kept within range); false when it did not change.
    bool SetPosition(int32_t position);
};

// One character cell of a painted row.
struct TxCell {
    int32_t X = 0;      // left edge in pixels
    char32_t Char = 0;
    TColor Text = 0;
    TColor Back = 0;
};

// What one row of the view shows.
struct TxRow {
    int32_t Y = 0;              // top edge in pixels
    bool HasLine = false;       // false: the row lies below the text and is only filled
    std::u32string Gutter;      // line number or the current-line marker, drawn at x 0
    TColor GutterText = 0;
    TColor GutterBack = 0;
    std::vector<TxCell> Cells;  // the visible cells, left to right
};

// The text of a control as a save would write it, apart from the control: its lines, shared with
// the control until it changes them, and the form of its file. Any thread may turn it into bytes.
struct TxText {
    SharedLines Lines;
    platform::TextEncoding Encoding = platform::TextEncoding::Utf8;
    platform::LineEnd LineEnd = platform::LineEnd::LF;
    bool Utf8Bom = false;
    // The bytes a save writes.
    std::string Bytes() const;
};

// A line of the text is painted from this many characters at most.
inline constexpr int32_t PaintedColumns = 1024;

class TxEditor {
public:
    static constexpr int32_t MaxCaretColumn = 255;
    static constexpr int32_t TypingColumnLimit = 254; // typing inserts only left of this column
    static constexpr int32_t TypingLineLimit = 255;   // ... and only into shorter lines
    static constexpr int32_t ErrorMark = 1;
    static constexpr int32_t BreakpointMark = 2;

    TxEditor();
    virtual ~TxEditor();
    TxEditor(const TxEditor&) = delete;
    TxEditor& operator=(const TxEditor&) = delete;

    // ---- Text and plain properties ---------------------------------------------------------
    SharedLines Lines;                    // its version tells whether the text changed
    std::string Filename;               // passed to the mark receiver
    TColor Color = 0xFFFFFF;            // background of the text area
    TColor Color_Default = 0;           // characters that are not part of a keyword
    bool CreateBakFiles = false;
    bool InsertMode = true;
    bool supplementBrackets = false;
    int32_t SelectedStartX = 0, SelectedStartY = 0, SelectedEndX = 0, SelectedEndY = 0;
    bool Modified = false;              // set by every edit and by loading
    bool Compiled = false;              // compiled without error since the last change
    int32_t PaintSkip = 0;              // coming paints that return at once

    // The line, or an empty line beyond the text.
    std::u32string_view LineAt(int32_t line) const;
    int32_t LineCount() const { return static_cast<int32_t>(Lines.size()); }

    // ---- Caret and scrolling ---------------------------------------------------------------
    int32_t CursorXPos() const { return cursorX_; }
    int32_t CursorYPos() const { return cursorY_; }
    // Negative or unchanged values are ignored; a column above 254 becomes 255. The view
    // scrolls to the caret.
    void SetCursorXPos(int32_t x);
    void SetCursorYPos(int32_t y);
    int32_t ScrollVPos() const { return ScrollerV.Position; }
    int32_t ScrollHPos() const { return ScrollerH.Position; }
    // Scroll the view; the caret is pulled into it.
    void SetScrollVPos(int32_t v);
    void SetScrollHPos(int32_t h);
    void ScrollCaretIntoView(int32_t column, int32_t line, bool caretFollows);
    void RefreshCaret();
    void GotoLine(int32_t line);

    TxScrollBar ScrollerV{0, 10, 0};
    TxScrollBar ScrollerH{0, 255, 0};

    // ---- Editing ---------------------------------------------------------------------------
    void InsertChar(int32_t column, int32_t line, char32_t ch);
    // Inserts text with line breaks (CR LF, CR or LF) at the cell; the caret stays.
    void InsertText(std::u32string_view text, int32_t column, int32_t line);
    // The lines of a text with line breaks (CR LF, CR or LF); a break at the end is followed by
    // an empty line.
    static std::vector<std::u32string> SplitText(std::u32string_view text);
    void CopySelection();
    void CutSelection();
    void DeleteSelection();
    void PasteText();
    void Backspace();
    void DeleteKey();
    void SelectRange(int32_t startX, int32_t startY, int32_t endX, int32_t endY);
    void StartSelection(TShiftState shift);
    void ExtendSelection();
    bool InSelection(int32_t column, int32_t line) const;
    bool SelectionShown() const { return selectionShown_; }
    void WordJump(bool right);
    void BeginUpdate();
    void EndUpdate();
    int32_t LeadingBlanks(int32_t line) const;
    std::u32string TrimmedLine(int32_t line) const;

    // Whole-line edits for the editor tools, with the effects of the control's own editing: the
    // marks below follow the text, the text counts as modified and not compiled, the caret stays
    // with its line and the view is repainted. A line beyond the end first gets the empty lines
    // up to it.
    void InsertLine(int32_t line, std::u32string_view text);  // before the line now at `line`
    void DeleteLine(int32_t line);                           // with its marks; outside the text: nothing
    void ReplaceLine(int32_t line, std::u32string_view text); // the marks stay

    // Loads a file (UTF-8, else Windows-1252); throws platform::FileError when it cannot be read.
    // The control remembers which file it read (platform::readUserFile).
    void LoadText(const std::string& filename);
    // Writes the lines with the encoding and line end the file was read with (new texts: UTF-8,
    // LF); first copies the file's old text to "<file>.BAK" when makeBackup and CreateBakFiles are
    // both on. Under the name last read or written, only the file read or written is written (the
    // questions decide about anything else standing there); any other name is one the control
    // never read (platform::saveNewFile), in the folder given; without one it is a first write,
    // into the folder held since the name was chosen (HoldFolder) or else the one holding it, asked
    // about where the path no longer leads there by the user's own links. False when a question
    // said No or was asked of nobody (nothing written). Throws platform::FileError when the file
    // cannot be written.
    bool SaveWithBackup(const std::string& filename, bool makeBackup, const platform::WriteQuestions& questions = {},
                        const platform::Folder* folder = nullptr);
    // The same, saying under which name the text went: filename, or, for a name never written
    // before, the file's path in its folder's real place where the question
    // WriteQuestions::folderElsewhere moved it there. Nothing when a question said No.
    std::optional<std::string> SaveUnderName(const std::string& filename, bool makeBackup,
                                             const platform::WriteQuestions& questions = {},
                                             const platform::Folder* folder = nullptr);
    // The name was chosen with its folder held open (a dialog's answer): until the name's first
    // write has succeeded, that write goes there and is judged there (platform::saveFirstWrite).
    void HoldFolder(const std::string& filename, platform::Folder folder);
    // The bytes a save would write.
    std::string FileBytes() const;
    // The text with the form a save gives it; costs one pointer per chunk of lines.
    TxText Text() const { return {Lines, encoding_, lineEnd_, utf8Bom_}; }
    // The encoding the file was read with (new texts: UTF-8).
    platform::TextEncoding Encoding() const { return encoding_; }

    // ---- Marks -----------------------------------------------------------------------------
    bool HasMark(int32_t kind, int32_t line) const;
    void AddMark(int32_t kind, int32_t line);
    void RemoveMark(int32_t kind, int32_t line);
    void ToggleMark(int32_t kind, int32_t line);
    void ClearMarks(int32_t kind);
    int32_t MarkCount(int32_t kind) const;
    int32_t GetMark(int32_t kind, int32_t n) const; // -1 when there is no such mark
    // Follows one inserted line (delta +1) or one removed line (delta -1, deleted true).
    void ShiftMarks(int32_t line, int32_t delta, bool deleted);
    bool Marks2enabled() const { return marks2enabled_; }
    void SetMarks2enabled(bool enabled);
    int32_t SpecialMark() const { return specialMark_; }
    void SetSpecialMark(int32_t line);

    // ---- Painting --------------------------------------------------------------------------
    bool ShowLineNumbers() const { return showLineNumbers_; }
    void SetShowLineNumbers(bool show);
    // Cells left of the text: 1 without line numbers; with them 5, and from 10,000 lines on the
    // digits of the last line's number and one more, so no number runs into the text.
    int32_t GutterCells() const;
    TColor Color_Sonderzeichen() const { return colorSonderzeichen_; }
    TColor Color_Zahlen() const { return colorZahlen_; }
    bool Colorize_Sonderzeichen() const { return colorizeSonderzeichen_; }
    bool Colorize_Zahlen() const { return colorizeZahlen_; }
    void SetColor_Sonderzeichen(TColor color);
    void SetColor_Zahlen(TColor color);
    void SetColorize_Sonderzeichen(bool on);
    void SetColorize_Zahlen(bool on);

    // Geometry in pixels; the window sets the control's size and the font's measures.
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    void SetBounds(int32_t width, int32_t height);
    int32_t FontHeight() const { return fontHeight_; } // the font's height, negative: character height
    void SetFontMetrics(int32_t fontHeight, int32_t fontWidth);
    int32_t FontWidth() const { return fontWidth_; }
    int32_t LineHeight() const;
    int32_t MaxCanvasLines() const;
    int32_t MaxCanvasChars() const;
    int32_t CellX(int32_t column) const; // left edge of a text column in the view
    int32_t RowY(int32_t line) const;    // top edge of a line's row in the view
    void PixelToCell(int32_t x, int32_t y, int32_t& column, int32_t& line) const;

    // Requests a repaint: all visible rows, or only the row of RepaintLine.
    void Paint();
    // What the row (0 = top of the view) shows now.
    TxRow PaintRow(int32_t row) const;
    bool Drawable() const; // there is something to draw and painting is not suspended
    bool FirstPaintDone() const { return firstPaintDone_; }
    bool UpdateLocked() const { return updateLocked_; }

    int32_t RepaintLine = -1; // the only line the next paint draws, -1 for all
    bool ClearRows = false;

    // The caret as the window draws it: exists only while the control has the focus.
    bool CaretExists() const { return caretExists_; }
    int32_t CaretPixelX() const { return caretPixelX_; }
    int32_t CaretPixelY() const { return caretPixelY_; }
    int32_t CaretHeight() const { return fontHeight_ < 0 ? -fontHeight_ : fontHeight_; }

    // ---- Input, in the terms of the key table ---------------------------------------------
    void KeyDown(int32_t& key, TShiftState shift);
    void KeyUp(int32_t& key, TShiftState shift);
    void KeyPress(char32_t& key);
    void TypeChar(char32_t ch);          // a character typed from another window
    void ArrowKeyRepeat(int32_t key);    // one repeated step of a held arrow key
    void KeyRepeatTick();                // the 30 ms repetition timer
    int32_t RepeatTicks() const { return repeatTicks_; }
    void MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y);
    void MouseMove(TShiftState shift, int32_t x, int32_t y);
    void MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y);
    bool Dragging() const { return dragging_; }
    void FirstPaint();
    void WMSetFocus();
    void WMKillFocus();
    // A scroll bar was moved by the user.
    void ScrollerVScroll();
    void ScrollerHScroll();

    // The control's own events; the key events may change or clear the key.
    std::function<void(TxEditor& sender, int32_t& key, TShiftState shift)> OnKeyDown;
    std::function<void(TxEditor& sender, int32_t& key, TShiftState shift)> OnKeyUp;
    // After the control has acted on a released key or a repeated arrow step: the caret stands
    // where the key took it (OnKeyUp comes before the move).
    std::function<void(TxEditor& sender)> OnKeyActed;
    std::function<void(TxEditor& sender, char32_t& key)> OnKeyPress;
    std::function<void(TxEditor& sender, TMouseButton button, TShiftState shift, int32_t x, int32_t y)> OnMouseDown;
    std::function<void(TxEditor& sender, TShiftState shift, int32_t x, int32_t y)> OnMouseMove;
    // Gets the cell (column, line) under the pointer, not pixels.
    std::function<void(TxEditor& sender, TMouseButton button, TShiftState shift, int32_t column, int32_t line)> OnMouseUp;

    // ---- Collaborators ---------------------------------------------------------------------
    void SetClipboard(TxClipboard* clipboard);          // null: the control's own memory clipboard
    void SetMarkReceiver(TxMarkReceiver* receiver);     // null: Callback()
    void SetKeywordTable(const TKeywordTable* table);   // null: KeywordTable()
    const TKeywordTable& Keywords() const { return *keywords_; }

protected:
    // The window behind the control. The defaults serve a control without a window.
    virtual void InvalidateRows(int32_t firstRow, int32_t lastRow);
    virtual void CaretChanged() {}
    virtual void ScrollBarsChanged() {}
    virtual bool HasKeyboardFocus() const { return caretExists_; }
    virtual bool IsKeyDown(int32_t key) const;
    virtual TShiftState KeyboardShiftState() const { return 0; }
    virtual void PostArrowKeyRepeat(int32_t key) { ArrowKeyRepeat(key); }
    virtual void RequestFocus() {}

private:
    void EnsureLine(int32_t line);
    void MarkEdited();
    void RemoveLine(int32_t line);
    void ClipSelection(bool remove, bool copy, bool keepStartLine = false);
    void ReplaceSelection();
    void EnterKey();
    void ArrowAction(int32_t key, TShiftState shift);
    void PlaceCaret(int32_t column, int32_t line);
    void SyncVerticalRange();

    class MarkChain;
    MarkChain* Chain(int32_t kind) const;

    int32_t cursorX_ = 0, cursorY_ = 0;
    bool selectionShown_ = false;
    bool selectionAnchored_ = false;
    int32_t paintedGutterCells_ = 1;
    bool showLineNumbers_ = false;
    int32_t specialMark_ = -1;
    bool marks2enabled_ = true;
    TColor colorSonderzeichen_ = 0xFF0000;
    TColor colorZahlen_ = 255;
    bool colorizeSonderzeichen_ = true;
    bool colorizeZahlen_ = true;
    bool updateLocked_ = false;
    bool firstPaintDone_ = false;
    bool firstFocus_ = true;
    int32_t caretShown_ = 0;
    bool caretExists_ = false;
    int32_t caretPixelX_ = 0, caretPixelY_ = 0;
    int32_t repeatTicks_ = 0;
    int32_t downX_ = 0, downY_ = 0;
    bool dragging_ = false;
    int32_t lastHPos_ = 0, lastVPos_ = 0;
    int32_t width_ = 0, height_ = 0;
    int32_t fontHeight_ = -13, fontWidth_ = 8;

    std::unique_ptr<MarkChain> errorMarks_;
    std::unique_ptr<MarkChain> breakpointMarks_;

    TxMemoryClipboard ownClipboard_;
    TxClipboard* clipboard_ = &ownClipboard_;
    TxMarkReceiver* markReceiver_;
    const TKeywordTable* keywords_;

    platform::TextEncoding encoding_ = platform::TextEncoding::Utf8;
    platform::LineEnd lineEnd_ = platform::LineEnd::LF;
    bool utf8Bom_ = false;
    // The files this control read or wrote, by the name it used: a page saved under another name
    // (a project's save as that is not taken in the end) still knows its own file.
    platform::OpenedFiles openedFiles_;
};
