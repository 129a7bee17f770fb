// Pointer chain, scanner and string helpers.
#include "editor/helpers/TPointerChain.h"
#include "editor/helpers/TScanner.h"
#include "editor/helpers/TToolPool.h"

#include <gtest/gtest.h>

namespace {

// ---- TPointerChain -------------------------------------------------------------------------

TEST(PointerChain, NumbersFollowPositionsThroughAddAndRemove)
{
    int a = 1, b = 2, c = 3, d = 4;
    TPointerChain<int> chain;
    EXPECT_EQ(chain.Add(&a), 0);
    EXPECT_EQ(chain.Add(&b), 1);
    EXPECT_EQ(chain.Add(&c), 2);
    EXPECT_EQ(chain.Count(), 3);
    EXPECT_EQ(chain.Active(), &c);

    EXPECT_TRUE(chain.Remove(1));
    EXPECT_EQ(chain.Get(1), &c);   // the record that had number 2 now has number 1
    EXPECT_EQ(chain.Get(2), nullptr);
    EXPECT_EQ(chain.Count(), 2);

    // Removing the last record: the next Add links behind its predecessor.
    EXPECT_TRUE(chain.Remove(1));
    EXPECT_EQ(chain.Active(), nullptr); // the current record went away
    EXPECT_EQ(chain.Add(&d), 1);
    EXPECT_EQ(chain.Get(0), &a);
    EXPECT_EQ(chain.Get(1), &d);
    EXPECT_EQ(a + b + c + d, 10); // nothing pointed to was touched
}

TEST(PointerChain, RejectedRequestsChangeNothing)
{
    int a = 1, b = 2;
    TPointerChain<int> chain;
    chain.Add(&a);
    chain.Add(nullptr);
    chain.Add(&b);
    for (int32_t number : {5, -1, 3, 1}) { // 1 holds a null pointer: it cannot be removed
        SCOPED_TRACE(number);
        EXPECT_FALSE(chain.CanGet(number));
        EXPECT_EQ(chain.Get(number), nullptr);
        EXPECT_FALSE(chain.Remove(number));
        EXPECT_EQ(chain.Count(), 3);
    }
    chain.Put(7, &a); // no such record
    EXPECT_EQ(chain.Get(2), &b);
}

TEST(PointerChain, PutAndClear)
{
    int a = 1, b = 2, c = 3;
    TPointerChain<int> chain;
    chain.Add(&a);
    chain.Add(&b);
    chain.Put(0, &c);
    EXPECT_EQ(chain.Get(0), &c);
    EXPECT_EQ(chain.Get(1), &b);
    EXPECT_EQ(chain.Count(), 2);

    EXPECT_TRUE(chain.Clear());
    EXPECT_EQ(chain.Count(), 0);
    EXPECT_EQ(chain.Get(0), nullptr);
    EXPECT_EQ(chain.Active(), nullptr);
    EXPECT_EQ(chain.Add(&a), 0);
    EXPECT_TRUE(TPointerChain<>().Clear());
}

// ---- TScanner ------------------------------------------------------------------------------

struct ScanCase {
    const char* name;
    std::vector<std::u32string> patterns;
    std::vector<std::u32string> lines;
    int32_t startColumn, startLine;
    int32_t column, line; // expected; line -1 for no match
};

TEST(Scanner, FindsWhereThePatternEnds)
{
    const ScanCase cases[] = {
        {"marker", {U"//BOOKMARK:"}, {U"x //BOOKMARK:abc"}, 0, 0, 12, 0},
        {"tab between", {U"a b"}, {U"a\tb"}, 0, 0, 2, 0},
        {"three blanks", {U"a b"}, {U"a   b"}, 0, 0, 4, 0},
        {"blank tab blank", {U"a b"}, {U"a \t b"}, 0, 0, 4, 0},
        {"pattern blanks collapse", {U"a  b"}, {U"a\t\tb"}, 0, 0, 3, 0},
        {"broken partial match", {U"ab"}, {U"aab"}, 0, 0, 0, -1},
        {"blank resets", {U"ab"}, {U"a ab"}, 0, 0, 3, 0},
        {"never across lines", {U"ab"}, {U"xa", U"b"}, 0, 0, 0, -1},
        {"case-sensitive", {U"public"}, {U"Public"}, 0, 0, 0, -1},
        {"no patterns", {}, {U"abc"}, 0, 0, 0, -1},
        {"no lines", {U"a"}, {}, 0, 0, 0, -1},
        {"start beyond last line", {U"a"}, {U"a"}, 0, 1, 0, -1},
        {"negative line reads as 0", {U"b"}, {U"ab"}, 0, -4, 1, 0},
        {"column beyond line goes on", {U"a"}, {U"a", U"xa"}, 5, 0, 1, 1},
        {"empty line passed over", {U"c"}, {U"", U"", U"c"}, 0, 0, 0, 2},
        {"empty pattern", {U""}, {U"abc"}, 0, 0, 0, -1},
        {"first to end wins", {U"cd", U"bcd"}, {U"abcd"}, 0, 0, 3, 0},
        {"resume from match end", {U"//B"}, {U"//B//B"}, 2, 0, 5, 0},
        {"ends at 255th", {U"z"}, {std::u32string(254, U'x') + U"z"}, 0, 0, 254, 0},
        {"ends at 256th", {U"z"}, {std::u32string(255, U'x') + U"z"}, 0, 0, 0, -1},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.name);
        TScanner scanner;
        for (const auto& pattern : c.patterns)
            scanner.AddToList(pattern);
        int32_t column = c.startColumn, line = c.startLine;
        scanner.Scan(c.lines, column, line);
        EXPECT_EQ(line, c.line);
        if (c.line != -1) {
            EXPECT_EQ(column, c.column);
        }
    }
}

TEST(Scanner, NormalisesPatternsAndResets)
{
    TScanner& scanner = Scanner();
    scanner.ResetList();
    scanner.AddToList("a\t\t  b");
    scanner.AddToList("  x");
    scanner.AddToList("y \t");
    ASSERT_EQ(scanner.PatternCount(), 3u);
    EXPECT_EQ(scanner.Pattern(0), U"a b");
    EXPECT_EQ(scanner.Pattern(1), U" x");
    EXPECT_EQ(scanner.Pattern(2), U"y ");
    scanner.ResetList();
    EXPECT_EQ(scanner.PatternCount(), 0u);
}

TEST(Scanner, RepeatedScansListEveryMarker)
{
    TScanner scanner;
    scanner.AddToList("//BOOKMARK:");
    const std::vector<std::u32string> lines = {U"//BOOKMARK:one", U"int x;", U"  //BOOKMARK:two //BOOKMARK:x"};
    std::vector<std::pair<int32_t, int32_t>> found;
    int32_t column = 0, line = 0;
    for (;;) {
        scanner.Scan(lines, column, line);
        if (line == -1)
            break;
        found.emplace_back(column, line);
    }
    const std::vector<std::pair<int32_t, int32_t>> expected = {{10, 0}, {12, 2}, {27, 2}};
    EXPECT_EQ(found, expected);
}

// ---- TToolPool -----------------------------------------------------------------------------

TEST(ToolPool, Split)
{
    struct Case { std::string text; char separator; std::vector<std::string> words; };
    const Case cases[] = {
        {"a b", ' ', {"a", "b"}},
        {"  a\tb", ' ', {"a", "b"}},
        {"a b ", ' ', {"a", "b", ""}},
        {"", ' ', {""}},
        {" \t  ", ' ', {""}},
        {"a,\tb", ',', {"a", "\tb"}},
        {"Dialog,,1,12", ',', {"Dialog", "1", "12"}},
        {"#endif", ' ', {"#endif"}},
        {"#endif ", ' ', {"#endif", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> list = {"old"};
        ToolPool().Split(c.text, c.separator, list);
        EXPECT_EQ(list, c.words);
    }
}

TEST(ToolPool, GetEnclosed)
{
    struct Case { std::string text; std::string enclosed; };
    const Case cases[] = {
        {"java.awt.Font(Dialog,1,12)", "Dialog,1,12"},
        {"(a)(b)", "ab"},
        {"(a(b)c)", "a(b"},
        {"x(abc", "abc"},
        {"no parentheses", ""},
        {"(" + std::string(253, 'x') + "yz)", std::string(253, 'x') + "y"},
        {"(" + std::string(100, 'x') + "\xc3\xa4" + std::string(160, 'y') + ")",
         std::string(100, 'x') + "\xc3\xa4" + std::string(153, 'y')}, // characters, not bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ToolPool().GetEnclosed(c.text, '(', ')'), c.enclosed);
    }
    EXPECT_EQ(ToolPool().GetEnclosed("a'b'c'd", '\'', '\''), "bcd");
}

TEST(ToolPool, UpperFirst)
{
    EXPECT_EQ(ToolPool().UpperFirst("paint"), "Paint");
    EXPECT_EQ(ToolPool().UpperFirst("1abc"), "1abc");
    EXPECT_EQ(ToolPool().UpperFirst("\xc3\xa4pfel"), "\xc3\xa4pfel");
    EXPECT_EQ(ToolPool().UpperFirst(""), "");
}

} // namespace
