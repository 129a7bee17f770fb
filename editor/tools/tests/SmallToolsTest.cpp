// The smaller tool logic: find-procedure entries, ASCII entries, the shrinking rule, the order of
// the sorted lists and replacing text.
#include "editor/control/tests/EditorFixture.h"
#include "editor/tools/AsciiEntries.h"
#include "editor/tools/CaselessOrder.h"
#include "editor/tools/ProcedureEntries.h"
#include "editor/tools/ShrinkRule.h"
#include "editor/tools/TextReplace.h"

#include <gtest/gtest.h>

using namespace edtools;

// The expected entries pin down the search: "public" is matched as a substring and by case, so
// "republic" counts and "Public y;" does not. The number is the line's index from zero, so the
// second line gets (1). Leading blanks are dropped, as in "public int x; (4)", while a leading tab
// stays.
TEST(ProcedureEntries, LinesWithPublicAndTheirNumbers)
{
    const std::vector<std::u32string> lines = {
        U"class A", U"\tpublic void f()", U"republic", U"Public y;", U"   public int x;", U"// public in a comment",
        U"s = \"public\";", U"private int z;",
    };
    EXPECT_EQ(ProcedureEntries(lines),
              (std::vector<std::u32string>{U"\tpublic void f() (1)", U"republic (2)", U"public int x; (4)",
                                           U"// public in a comment (5)", U"s = \"public\"; (6)"}));
    EXPECT_TRUE(ProcedureEntries({U"Public", U""}).empty());

    // The way back from an entry to its line. Only the closing parentheses hold the number, so
    // "(int a)" before "(7)" does no harm; an open bracket, letters or no brackets give no line.
    const struct {
        std::u32string entry;
        std::optional<int32_t> line;
    } cases[] = {
        {U"public void f(int a) (7)", 7},
        {U"public int x; (12)", 12},
        {U"public x (", std::nullopt},
        {U"no number (abc)", std::nullopt},
        {U"none", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProcedureEntryLine(c.entry), c.line) << platform::toUtf8(c.entry);
}

TEST(AsciiEntries, CodesAndCharacters)
{
    EXPECT_EQ(AsciiEntry(65), U"  65=A");
    EXPECT_EQ(AsciiEntry(9), U"  9=\t");
    // The NUL is added as a character, since a string built from a plain literal would end before
    // it.
    EXPECT_EQ(AsciiEntry(0), std::u32string(U"  0=") + U'\0');
    // The two blanks in front are fixed, not padding to a width: three-digit codes have them as
    // well.
    EXPECT_EQ(AsciiEntry(128), U"  128=\u20AC"); // the Windows code page's euro sign
    EXPECT_EQ(AsciiEntry(176), U"  176=\u00B0");
    EXPECT_EQ(AsciiEntry(255), U"  255=\u00FF");
    EXPECT_EQ(TypedCharacterCode(U'a'), 97);
    EXPECT_EQ(TypedCharacterCode(U'\u20AC'), 128);
    EXPECT_EQ(TypedCharacterCode(U'\u00E4'), 228);
    // A character the code page lacks gives its own code point, so results can exceed 255.
    EXPECT_EQ(TypedCharacterCode(U'\u4E00'), 0x4E00);
}

TEST(ShrinkRule, StripWhileTheMouseIsElsewhere)
{
    // The right edge is 100 + 182 = 282 and the bottom 200 + 329 = 529. Both count as inside, so x
    // = 283 is the first column outside.
    const ToolRect window{100, 200, 182, 329};
    const ToolRect strip{100, 200, 180, 30};
    ShrinkRule rule;
    EXPECT_EQ(rule.Tick(window, std::nullopt, true), window);               // no mouse: skipped
    EXPECT_EQ(rule.Tick(window, ScreenPoint{282, 529}, true), window);      // on the border: inside
    EXPECT_EQ(rule.Tick(window, ScreenPoint{283, 300}, false), window);     // not allowed
    EXPECT_EQ(rule.Tick(window, ScreenPoint{283, 300}, true), strip);
    EXPECT_TRUE(rule.Shrunk());
    EXPECT_EQ(rule.SavedHeight(), 329);
    EXPECT_EQ(rule.Tick(strip, ScreenPoint{0, 0}, true), strip);            // stays a strip
    // The point lies in the strip, which spans 100 to 280 and 200 to 230. Without a kept size only
    // the height was saved, so 329 comes back and the width does not.
    const ToolRect grown = rule.Tick(strip, ScreenPoint{150, 210}, true);
    EXPECT_EQ(grown, (ToolRect{100, 200, 180, 329}));                       // the width stays 180
    EXPECT_FALSE(rule.Shrunk());
    EXPECT_EQ(rule.Tick(grown, ScreenPoint{150, 210}, true), grown);
}

TEST(ShrinkRule, AKeptSizeComesBackWhole)
{
    ShrinkRule rule;
    // With a size kept beforehand, growing restores the width too: 207 x 332 in place of the
    // strip's 180 x 30.
    rule.KeepSize(207, 332);
    const ToolRect window{100, 200, 207, 332};
    const ToolRect strip{100, 200, 180, 30};
    EXPECT_EQ(rule.Shrink(window, false), window);
    EXPECT_EQ(rule.Shrink(window, true), strip);
    EXPECT_EQ(rule.Shrink(strip, true), strip);
    // Forgotten while a strip: shrinking again keeps the size given, not the strip's.
    rule.Forget();
    EXPECT_EQ(rule.Shrink(strip, true), strip);
    // This is the strip's far corner, 100 + 180 and 200 + 30. The window's own corner below is 100
    // + 207 and 200 + 332.
    EXPECT_EQ(rule.Tick(strip, ScreenPoint{280, 230}, true), window);
    EXPECT_EQ(rule.Tick(window, ScreenPoint{307, 532}, true), window); // the corner counts as inside
    EXPECT_EQ(rule.Tick(window, ScreenPoint{308, 532}, true), strip);
}

TEST(CaselessOrder, SortsLikeTheWindowLibrary)
{
    // By plain character codes "abc" would come after "ABD", as small letters follow capitals.
    EXPECT_LT(CompareCaseless(U"abc", U"ABD"), 0);
    EXPECT_EQ(CompareCaseless(U"Class", U"class"), 0);
    EXPECT_GT(CompareCaseless(U"double", U"Class"), 0);
    EXPECT_LT(CompareCaseless(U"ab", U"abc"), 0);
    EXPECT_TRUE(EqualCaseless(U"\u00C4rger", U"\u00E4RGER"));
    const std::vector<std::u32string> list = {U"apple", U"Banana", U"cherry"};
    // The position is where a new entry would go in: "Banana" is at 1, so its equal goes to 2, and
    // an entry after all others gets the list's size, 3.
    EXPECT_EQ(SortedPosition(list, U"BANANA"), 2u); // after the equal one
    EXPECT_EQ(SortedPosition(list, U"Aardvark"), 0u);
    EXPECT_EQ(SortedPosition(list, U"Zebra"), 3u);
}

TEST(TextReplace, NextSelectedAndAll)
{
    TestEditor editor({"Foo foo", "bar", "xfoo"});
    editor.AddMark(TxEditor::BreakpointMark, 2);
    // The replacement holds the searched text twice, so a search that went over its own output
    // would show in the counts and texts below. The last field asks for matching case.
    const ReplaceRequest request{U"foo", U"foofoo", false};

    auto hit = SelectNextOccurrence(editor, request);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Column, 0);
    EXPECT_TRUE(SelectionIsOccurrence(editor, request));
    EXPECT_FALSE(SelectionIsOccurrence(editor, {U"foo", U"", true})); // "Foo" has another case
    hit = SelectNextOccurrence(editor, request);                       // past the selected one
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Column, 4);

    ASSERT_TRUE(ReplaceSelectedOccurrence(editor, request));
    EXPECT_EQ(editor.Text()[0], "Foo foofoo");
    EXPECT_FALSE(editor.SelectionShown());
    EXPECT_EQ(editor.CursorXPos(), 10);
    EXPECT_FALSE(ReplaceSelectedOccurrence(editor, request)); // nothing selected
    hit = SelectNextOccurrence(editor, request);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Line, 2);
    EXPECT_FALSE(SelectNextOccurrence(editor, request)); // none further down

    // Cleared after the replacement above, so that the next check shows that a ReplaceAll without
    // a hit leaves the flag alone.
    editor.Modified = false;
    EXPECT_EQ(ReplaceAll(editor, {U"FOO", U"q", true}), 0);
    EXPECT_FALSE(editor.Modified);
    EXPECT_EQ(ReplaceAll(editor, request), 4); // the replacement is not searched again
    EXPECT_EQ(editor.Text(), (TextLines{"foofoo foofoofoofoo", "bar", "xfoofoo"}));
    EXPECT_EQ(editor.GetMark(TxEditor::BreakpointMark, 0), 2);
    EXPECT_TRUE(editor.Modified);
    // An empty search text replaces nothing.
    EXPECT_EQ(ReplaceAll(editor, {U"", U"x", false}), 0);
}
