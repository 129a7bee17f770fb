// Bookmark lines: the name a line carries, finding a name exactly, adding above a line and
// removing without touching code, with the marks following.
#include "editor/control/tests/EditorFixture.h"
#include "editor/tools/BookmarkLines.h"

#include <gtest/gtest.h>

using namespace edtools;

namespace {

std::vector<std::u32string> u32(const TextLines& lines)
{
    std::vector<std::u32string> result;
    for (const auto& line : lines)
        result.push_back(platform::toUtf32(line));
    return result;
}

} // namespace

TEST(BookmarkLines, NameOfALine)
{
    const struct {
        const char* line;
        std::optional<std::u32string> name;
    } cases[] = {
        {"//BOOKMARK:0", U"0"},
        {"   //BOOKMARK:abc  ", U"abc"},
        {"int x = 1; //BOOKMARK:x", U"x"},   // code before the marker is not part of the name
        {"//BOOKMARK: a", U" a"},
        {"//BOOKMARK:", U""},
        {"//bookmark:x", std::nullopt},
        {"// BOOKMARK:x", std::nullopt},
        {"int y;", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(BookmarkName(platform::toUtf32(c.line)), c.name);
    }
    EXPECT_EQ(BookmarkNames(u32({"a", "//BOOKMARK:z", "b //BOOKMARK:y", "//BOOKMARK:z2"})),
              (std::vector<std::u32string>{U"z", U"y", U"z2"}));
}

TEST(BookmarkLines, FindTakesTheNameExactly)
{
    const auto lines = u32({"x", "//BOOKMARK:10", "y", "//BOOKMARK:1", "q //BOOKMARK:1"});
    EXPECT_EQ(FindBookmark(lines, U"1"), 3);
    EXPECT_EQ(FindBookmark(lines, U"10"), 1);
    EXPECT_EQ(FindBookmark(lines, U"100"), -1);
    EXPECT_EQ(FindBookmark({}, U"1"), -1);
}

TEST(BookmarkLines, AddInsertsAboveAndMovesMarksAndCaret)
{
    TestEditor editor({"class A", "int x;", "}"});
    editor.AddMark(TxEditor::BreakpointMark, 1);
    editor.Caret(2, 1);
    AddBookmark(editor, editor.CursorYPos(), U"0");
    EXPECT_EQ(editor.Text(), (TextLines{"class A", "//BOOKMARK:0", "int x;", "}"}));
    EXPECT_EQ(editor.GetMark(TxEditor::BreakpointMark, 0), 2);
    EXPECT_EQ(editor.CursorYPos(), 2); // still on "int x;"
    EXPECT_TRUE(editor.Modified);
    EXPECT_FALSE(editor.Compiled);

    // With the caret below the text the empty lines come first, so the list and the text agree.
    editor.Caret(0, 6);
    AddBookmark(editor, editor.CursorYPos(), U"end");
    EXPECT_EQ(editor.Text(), (TextLines{"class A", "//BOOKMARK:0", "int x;", "}", "", "", "//BOOKMARK:end"}));
    EXPECT_EQ(BookmarkNames(editor.Lines), (std::vector<std::u32string>{U"0", U"end"}));
}

TEST(BookmarkLines, RemoveTakesOnlyTheBookmark)
{
    TestEditor editor({"//BOOKMARK:10", "  //BOOKMARK:1  ", "int y; //BOOKMARK:y", "z();"});
    editor.AddMark(TxEditor::BreakpointMark, 3);
    editor.AddMark(TxEditor::ErrorMark, 2);

    EXPECT_TRUE(RemoveBookmark(editor, U"1")); // a line of its own goes
    EXPECT_EQ(editor.Text(), (TextLines{"//BOOKMARK:10", "int y; //BOOKMARK:y", "z();"}));
    EXPECT_EQ(editor.GetMark(TxEditor::BreakpointMark, 0), 2);
    EXPECT_EQ(editor.GetMark(TxEditor::ErrorMark, 0), 1);

    EXPECT_TRUE(RemoveBookmark(editor, U"y")); // code stays
    EXPECT_EQ(editor.Text(), (TextLines{"//BOOKMARK:10", "int y;", "z();"}));
    EXPECT_EQ(editor.GetMark(TxEditor::ErrorMark, 0), 1);

    editor.Modified = false;
    EXPECT_FALSE(RemoveBookmark(editor, U"1")); // gone by hand: nothing
    EXPECT_FALSE(editor.Modified);
    EXPECT_EQ(editor.LineCount(), 3);
}
