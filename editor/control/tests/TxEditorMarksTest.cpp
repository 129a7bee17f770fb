// Error and breakpoint marks following the text, and the mark receiver.
#include "EditorFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t Error = TxEditor::ErrorMark;
constexpr int32_t Breakpoint = TxEditor::BreakpointMark;

TextLines numbered(int count)
{
    TextLines lines;
    for (int i = 0; i < count; ++i)
        lines.push_back("line " + std::to_string(i));
    return lines;
}

// Returns the marks in the order in which the editor holds them, which is not sorted by line. The
// expected lists in the tests therefore follow the order of adding.
std::vector<int32_t> marks(const TxEditor& editor, int32_t kind)
{
    std::vector<int32_t> lines;
    for (int32_t n = 0; n < editor.MarkCount(kind); ++n)
        lines.push_back(editor.GetMark(kind, n));
    return lines;
}

TEST(TxEditorMarks, AddTwiceKeepsOneAndReportsOnce)
{
    TestEditor editor(numbered(10));
    editor.Filename = "/p/A.java";
    editor.AddMark(Breakpoint, 7);
    editor.AddMark(Breakpoint, 7);
    editor.AddMark(Error, 7);
    EXPECT_EQ(editor.MarkCount(Breakpoint), 1);
    EXPECT_EQ(editor.receiver.reports,
              (std::vector<MarkReport>{{true, Breakpoint, 7, "/p/A.java"}, {true, Error, 7, "/p/A.java"}}));
    editor.ToggleMark(Breakpoint, 7);
    EXPECT_FALSE(editor.HasMark(Breakpoint, 7));
    EXPECT_TRUE(editor.HasMark(Error, 7));
    editor.RemoveMark(Breakpoint, 7); // missing: nothing reported
    // Two marks set and one removed by the toggle make three reports. The last RemoveMark adds
    // none.
    EXPECT_EQ(editor.receiver.reports.size(), 3u);
    // An index past the last mark gives -1, and a kind that holds no marks counts 0.
    EXPECT_EQ(editor.GetMark(Breakpoint, 0), -1);
    EXPECT_EQ(editor.MarkCount(3), 0);
}

TEST(TxEditorMarks, MarksFollowInsertedAndRemovedLines)
{
    TestEditor editor(numbered(20));
    editor.AddMark(Breakpoint, 10);
    editor.receiver.reports.clear();

    editor.Caret(6, 3); // end of line 3
    editor.Type(U"\r");
    EXPECT_EQ(marks(editor, Breakpoint), std::vector<int32_t>{11});
    EXPECT_TRUE(editor.receiver.reports.empty()); // moved marks are not reported

    editor.SelectRange(0, 11, 6, 11); // all of line 11
    editor.CutSelection();
    EXPECT_EQ(editor.MarkCount(Breakpoint), 0);
    EXPECT_EQ(editor.receiver.reports, (std::vector<MarkReport>{{false, Breakpoint, 11, ""}}));
}

TEST(TxEditorMarks, BackspaceJoinRemovesTheJoinedLinesMarks)
{
    TestEditor editor(numbered(10));
    editor.AddMark(Breakpoint, 5);
    editor.AddMark(Error, 5);
    editor.AddMark(Breakpoint, 8);
    editor.AddMark(Breakpoint, 2);
    editor.receiver.reports.clear();
    editor.Caret(0, 5);
    editor.Backspace();
    EXPECT_EQ(marks(editor, Breakpoint), (std::vector<int32_t>{7, 2}));
    EXPECT_EQ(editor.MarkCount(Error), 0);
    EXPECT_EQ(editor.receiver.reports,
              (std::vector<MarkReport>{{false, Error, 5, ""}, {false, Breakpoint, 5, ""}}));
}

TEST(TxEditorMarks, DeletingALineWithAnErrorMark)
{
    TestEditor editor(numbered(10));
    editor.AddMark(Error, 2);
    editor.AddMark(Breakpoint, 6);
    editor.receiver.reports.clear();
    editor.SelectRange(0, 2, 10, 2);
    editor.DeleteSelection();
    EXPECT_EQ(editor.MarkCount(Error), 0);
    EXPECT_EQ(marks(editor, Breakpoint), std::vector<int32_t>{5});
    EXPECT_EQ(editor.receiver.reports, (std::vector<MarkReport>{{false, Error, 2, ""}}));
}

TEST(TxEditorMarks, PastedLinesMoveLaterMarks)
{
    TestEditor editor(numbered(10));
    editor.AddMark(Breakpoint, 4);
    editor.AddMark(Breakpoint, 1);
    editor.Caret(2, 1);
    editor.clipboard.SetText(U"a\nb\nc");
    editor.PasteText();
    EXPECT_EQ(marks(editor, Breakpoint), (std::vector<int32_t>{6, 1}));
}

TEST(TxEditorMarks, TurningBreakpointsOffClearsThemInOrder)
{
    // The lines are added out of order on purpose: the removals must be reported as 8, 3, 5, in
    // the order of adding.
    TestEditor editor(numbered(10));
    for (int32_t line : {8, 3, 5})
        editor.AddMark(Breakpoint, line);
    editor.receiver.reports.clear();
    editor.SetMarks2enabled(false);
    EXPECT_EQ(editor.receiver.reports,
              (std::vector<MarkReport>{{false, Breakpoint, 8, ""}, {false, Breakpoint, 3, ""}, {false, Breakpoint, 5, ""}}));
    // While breakpoints are off, adding one has no effect. Error marks do not depend on this
    // switch.
    editor.AddMark(Breakpoint, 1);
    EXPECT_EQ(editor.MarkCount(Breakpoint), 0);
    editor.AddMark(Error, 1);
    EXPECT_EQ(editor.MarkCount(Error), 1);
}

TEST(TxEditorMarks, TypingRemovesTheErrorMarkAndRepaintsFirst)
{
    TestEditor editor(numbered(5));
    editor.AddMark(Error, 2);
    editor.Caret(0, 2);
    // Placing the caret and the mark may have recorded repaints too, so the list is emptied to
    // hold those of the typed character alone. Each entry is a pair of first and last row.
    editor.invalidated.clear();
    editor.Type(U"x");
    EXPECT_FALSE(editor.HasMark(Error, 2));
    ASSERT_GE(editor.invalidated.size(), 2u);
    EXPECT_EQ(editor.invalidated.front(), std::make_pair(0, editor.MaxCanvasLines()));
    EXPECT_EQ(editor.invalidated.back(), std::make_pair(2, 2)); // then the typed line alone

    // A character outside the typed set changes no text, but takes the mark all the same.
    editor.AddMark(Error, 3);
    editor.Caret(0, 3);
    editor.Modified = false;
    editor.Type(U"\u00e4");
    EXPECT_FALSE(editor.HasMark(Error, 3));
    EXPECT_EQ(editor.Text()[3], "line 3");
    EXPECT_TRUE(editor.Modified);
}

TEST(TxEditorMarks, SpecialMarkGoesToItsLine)
{
    TestEditor editor(numbered(60));
    editor.SetSpecialMark(12);
    EXPECT_EQ(editor.ScrollVPos(), 0);
    EXPECT_EQ(editor.CursorYPos(), 12);
    EXPECT_EQ(editor.CursorXPos(), 0);
    editor.SetSpecialMark(40);
    EXPECT_EQ(editor.ScrollVPos(), 38);
    editor.SetSpecialMark(12);
    EXPECT_EQ(editor.ScrollVPos(), 10);
    EXPECT_EQ(editor.CursorYPos(), 12);

    // The marker stays on its line while lines come and go above it.
    editor.Caret(0, 0);
    editor.Type(U"\r");
    // Unlike the breakpoint and error marks, this number is not shifted by the new line at the top
    // and stays 12.
    EXPECT_EQ(editor.SpecialMark(), 12);
}

// Stands in for the page that receives breakpoint changes and writes each call down as text. The
// calls carry no mark kind, so an error mark passed on by mistake would show up as an extra entry.
class RecordingPage : public TxMarkForwarder {
public:
    std::vector<std::string> calls;
    void ForwardMarkSet(int32_t line, const std::string& file) override
    {
        calls.push_back("set " + std::to_string(line) + " " + file);
    }
    void ForwardMarkCleared(int32_t line, const std::string& file) override
    {
        calls.push_back("cleared " + std::to_string(line) + " " + file);
    }
};

TEST(TxEditorMarks, TheReceiverForwardsBreakpointsToTheActivePage)
{
    RecordingPage page;
    RecordingPage* active = nullptr;
    // The lookup holds a reference to the variable, so setting it later changes the answer for the
    // next report without a new registration.
    Callback().SetActivePageLookup([&] { return active; });

    TestEditor editor(numbered(5));
    editor.SetMarkReceiver(nullptr); // the global receiver
    editor.Filename = "/p/B.java";
    editor.AddMark(Breakpoint, 1); // no active page: dropped
    active = &page;
    editor.AddMark(Error, 2);
    editor.AddMark(Breakpoint, 3);
    editor.ClearMarks(Breakpoint);
    EXPECT_EQ(page.calls, (std::vector<std::string>{"set 3 /p/B.java", "cleared 1 /p/B.java", "cleared 3 /p/B.java"}));
    // The receiver is shared beyond this test and the lookup refers to a local variable. It must
    // be taken out before the test returns, or a later report would use a variable that no longer
    // exists.
    Callback().SetActivePageLookup({});
}

} // namespace

TEST(TxEditorMarks, WholeLineEditsMoveMarksCaretAndState)
{
    TestEditor editor(numbered(6));
    editor.AddMark(Breakpoint, 4);
    editor.AddMark(Error, 1);
    editor.Compiled = true;
    editor.Caret(2, 3);
    editor.receiver.reports.clear();

    editor.InsertLine(2, U"new");
    EXPECT_EQ(editor.Text(), (TextLines{"line 0", "line 1", "new", "line 2", "line 3", "line 4", "line 5"}));
    EXPECT_EQ(marks(editor, Breakpoint), std::vector<int32_t>{5});
    EXPECT_EQ(marks(editor, Error), std::vector<int32_t>{1});
    EXPECT_EQ(editor.CursorYPos(), 4); // still on "line 3"
    EXPECT_TRUE(editor.Modified);
    EXPECT_FALSE(editor.Compiled);

    // The flags are put back so that the checks below show what ReplaceLine does to them.
    // Replacing a line keeps its marks.
    editor.Modified = false;
    editor.Compiled = true;
    editor.ReplaceLine(5, U"changed");
    EXPECT_EQ(editor.Text()[5], "changed");
    EXPECT_EQ(marks(editor, Breakpoint), std::vector<int32_t>{5});
    EXPECT_TRUE(editor.Modified);
    EXPECT_FALSE(editor.Compiled);

    editor.DeleteLine(0);
    EXPECT_EQ(marks(editor, Breakpoint), std::vector<int32_t>{4});
    EXPECT_EQ(marks(editor, Error), std::vector<int32_t>{0});
    EXPECT_EQ(editor.CursorYPos(), 3);
    editor.DeleteLine(4); // the breakpoint's line: the mark goes and is reported
    EXPECT_EQ(editor.MarkCount(Breakpoint), 0);
    EXPECT_EQ(editor.receiver.reports, (std::vector<MarkReport>{{false, Breakpoint, 4, ""}}));
    editor.DeleteLine(40); // outside the text: nothing
    EXPECT_EQ(editor.LineCount(), 5);

    // Beyond the end: the empty lines up to it come first.
    editor.InsertLine(7, U"far");
    EXPECT_EQ(editor.Text(), (TextLines{"line 1", "new", "line 2", "line 3", "line 5", "", "", "far"}));
    editor.ReplaceLine(9, U"end");
    EXPECT_EQ(editor.LineCount(), 10);
    EXPECT_EQ(editor.Text()[9], "end");
}
