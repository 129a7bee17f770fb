// The editor page's logic without a window: status line, include lines and their expansion,
// line translation, text search and backup copies.
#include "editor/pages/IncludeExpansion.h"
#include "editor/pages/IncludeLines.h"
#include "editor/pages/StatusLine.h"
#include "editor/pages/TextSearch.h"

#include "platform/Paths.h"
#include "platform/TextCodec.h"
#include "platform/testing/ScratchDir.h"
#include "toolbox/Toolbox.h"

#include <gtest/gtest.h>

#include <map>
#include <sys/stat.h>
#include <unistd.h>

using namespace pages;

namespace {

// Decodes each UTF-8 literal into its own UTF-32 line, so an index into a line counts code points
// and not bytes, which is what the search tests compare their columns with.
std::vector<std::u32string> u32lines(std::initializer_list<const char*> lines)
{
    std::vector<std::u32string> result;
    for (const char* line : lines)
        result.push_back(platform::toUtf32(line));
    return result;
}

std::vector<std::string> utf8lines(const std::vector<std::u32string>& lines)
{
    std::vector<std::string> result;
    for (const auto& line : lines)
        result.push_back(platform::toUtf8(line));
    return result;
}

// A page of a test: its lines, the pages it can include by name, and how often it was rewritten.
struct FakePage : IncludingPage {
    // SourceLines() hands out a reference to this member, so an annotation written by RewriteLine
    // is what the next expansion reads.
    SharedLines lines;
    // Pointers without ownership: each included page is a local of the test and must live as long
    // as expansions run. They may form a cycle.
    std::map<std::string, FakePage*> neighbours;
    // Counts calls, not changed texts, so a test notices a rewrite even if it would put the same
    // line back.
    int rewrites = 0;

    explicit FakePage(std::initializer_list<const char*> text) : lines(u32lines(text)) {}
    const SharedLines& SourceLines() const override { return lines; }
    void RewriteLine(int32_t line, const std::u32string& text) override
    {
        lines.setLine(static_cast<size_t>(line), text);
        ++rewrites;
    }
    // A name without a neighbour gives nullptr, which the expansion takes as a page that is not
    // found.
    IncludingPage* IncludedPage(const std::string& name) override
    {
        const auto found = neighbours.find(name);
        return found == neighbours.end() ? nullptr : found->second;
    }
    std::string line(size_t i) const { return platform::toUtf8(lines[i]); }
};

} // namespace

TEST(StatusLine, WorkTimeHasNoLeadingZeros)
{
    // 3725 is 1 * 3600 + 2 * 60 + 5; minutes and seconds are not padded to two digits.
    EXPECT_EQ(workTimeText(3725), "1:2:5");
    EXPECT_EQ(workTimeText(2 * 3600 + 5 * 60 + 9), "2:5:9");
    EXPECT_EQ(workTimeText(0), "0:0:0");
    // Hours do not wrap into days: 100 hours, no full minute and 59 seconds.
    EXPECT_EQ(workTimeText(100 * 3600 + 59), "100:0:59");
}

TEST(StatusLine, TextInBothLanguages)
{
    struct Case {
        int32_t language;
        StatusInfo info;
        const char* text;
    };
    // The positions in StatusInfo count from 0 and the text counts from 1, so 4, 9 becomes X=5
    // Y=10. An unmodified page loses the modified word together with its separator. Language 0 has
    // no words, yet its separators and numbers stay.
    const Case cases[] = {
        {2, {0, 0, true, true, 61}, "X=1 Y=1  |  Insert | Modified | Worktime: 0:1:1"},
        {2, {4, 9, false, false, 3725}, "X=5 Y=10  |  Overwrite | Worktime: 1:2:5"},
        {1, {0, 0, true, true, 0}, "X=1 Y=1  |  Einfügen | Geändert | Arbeitszeit: 0:0:0"},
        {1, {2, 1, false, false, 7509}, "X=3 Y=2  |  Überschreiben | Arbeitszeit: 2:5:9"},
        {0, {0, 0, true, true, 1}, "X=1 Y=1  |   |  | : 0:0:1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(statusLineText(c.language, c.info), c.text) << c.language;
}

TEST(IncludeLines, OnlyLinesStartingWithIncludeCount)
{
    struct Case {
        const char* line;
        bool include;
        const char* name;
    };
    // Being an include line and having a usable name are separate answers: a quoted or absent name
    // still counts as an include but yields an empty name. Only blanks and tabs may stand before
    // the directive, and the name ends before the semicolon.
    const Case cases[] = {
        {"#include Util.java", true, "Util.java"},
        {"#include  Util.java", true, "Util.java"},        // two blanks keep the name
        {"\t  #include\tmy_lib2.ins;", true, "my_lib2.ins"},
        {"#include Util.java //File consists of 4 lines.", true, "Util.java"},
        {"#include \"Util.java\"", true, ""},
        {"#include", true, ""},
        {"#includes Util.java", false, ""},
        {"// #include Util.java", false, ""},
        {"String s = \"#include Util.java\";", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        const std::u32string line = platform::toUtf32(c.line);
        EXPECT_EQ(isIncludeLine(line), c.include) << c.line;
        EXPECT_EQ(includeName(line), c.name) << c.line;
    }
}

TEST(IncludeLines, LineCountFromTheAnnotation)
{
    // The count read back is at least 1, also without a number or an include. The expansion cannot
    // take its spans from here: an empty included page adds no line there, while its annotation of
    // 0 reads as 1.
    EXPECT_EQ(includeLineCount(U"#include U.java //File consists of 4 lines."), 4);
    EXPECT_EQ(includeLineCount(U"#include U.java //File consists of 0 lines."), 1);
    EXPECT_EQ(includeLineCount(U"#include U.java //File not found in project."), 1);
    EXPECT_EQ(includeLineCount(U"int x;"), 1);
    // A word where the number belongs throws and does not fall back to 1.
    EXPECT_THROW(includeLineCount(U"#include U.java //File consists of many lines."), toolbox::ConvertError);
}

TEST(IncludeLines, AnnotationKeepsNameAndRestOfLine)
{
    struct Case {
        const char* line;
        std::u32string annotation;
        const char* result;
    };
    // An earlier annotation is replaced, while a comment of the user's own is kept and the
    // annotation goes behind it. Indentation survives, but two blanks before the name shrink to
    // one. Without a name the blank before it and the one after it both remain, hence the double
    // blank. A line that is no include comes back unchanged.
    const Case cases[] = {
        {"#include Util.java", consistsOfAnnotation(4), "#include Util.java //File consists of 4 lines."},
        {"#include Util.java //File consists of 4 lines.", consistsOfAnnotation(7),
         "#include Util.java //File consists of 7 lines."},
        {"#include Util.java //File consists of 4 lines.", std::u32string(NotFoundText),
         "#include Util.java //File not found in project."},
        {"  #include  Util.java // helpers", std::u32string(NotFoundText),
         "  #include Util.java // helpers //File not found in project."},
        {"#include \"Util.java\"", std::u32string(NotFoundText), "#include \"Util.java\" //File not found in project."},
        {"#include", std::u32string(NotFoundText), "#include  //File not found in project."},
        {"int x; // #include Util.java", consistsOfAnnotation(4), "int x; // #include Util.java"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::toUtf8(annotatedIncludeLine(platform::toUtf32(c.line), c.annotation)), c.result) << c.line;
}

TEST(IncludeExpansion, OpenPageIsExpandedAndLinesTranslate)
{
    FakePage util({"u0", "u1", "u2", "u3"});
    FakePage page({"class A {", "#include Util.java", "}"});
    page.neighbours["Util.java"] = &util;

    // The spans are 1, 4 and 1: the include line itself is replaced by the four lines of the
    // included page, which makes 6 in all.
    const Expansion expansion = expandIncludes(page);
    EXPECT_EQ(page.line(1), "#include Util.java //File consists of 4 lines.");
    EXPECT_EQ(page.rewrites, 1);
    EXPECT_EQ(utf8lines(expansion.Lines), (std::vector<std::string>{"class A {", "u0", "u1", "u2", "u3", "}"}));
    EXPECT_EQ(expansion.LineCount(), 6);

    const SourcePosition six = expandedToSource(page.lines, expansion.Spans, 6);
    EXPECT_EQ(six.Line, 2);
    EXPECT_EQ(six.Name, "");
    EXPECT_EQ(expandedToSource(page.lines, expansion.Spans, 7).Line, 3);
    const SourcePosition three = expandedToSource(page.lines, expansion.Spans, 3);
    EXPECT_EQ(three.Line, 1);
    EXPECT_EQ(three.Name, "Util.java");
    EXPECT_EQ(three.Start, 1);
    EXPECT_EQ(expandedToSource(page.lines, expansion.Spans, 1).Line, 0);
    EXPECT_EQ(sourceToExpanded(expansion.Spans, 0), 1);
    // The result is the sum of the spans up to and including the line, 1 + 4 = 5, so an include
    // maps to the last of its expanded lines.
    EXPECT_EQ(sourceToExpanded(expansion.Spans, 1), 5);
    EXPECT_EQ(sourceToExpanded(expansion.Spans, 2), 6);
    EXPECT_EQ(sourceToExpanded(expansion.Spans, 4), 8); // beyond the text: one line each
    EXPECT_EQ(sourceToExpanded(expansion.Spans, -1), 0);

    // Expanding again leaves an up-to-date annotation alone, so the page is not modified again.
    expandSpans(page);
    EXPECT_EQ(page.rewrites, 1);
}

TEST(IncludeExpansion, PageNotOpenGivesOneEmptyLine)
{
    FakePage page({"#include Util.java", "x"});
    const Expansion expansion = expandIncludes(page);
    EXPECT_EQ(page.line(0), "#include Util.java //File not found in project.");
    EXPECT_EQ(utf8lines(expansion.Lines), (std::vector<std::string>{"", "x"}));
    // The missing page still takes up one line, so the lines after the include keep their numbers.
    EXPECT_EQ(expansion.Spans, (std::vector<int32_t>{1, 1}));
}

TEST(IncludeExpansion, EmptyIncludedPageDoesNotShiftLaterLines)
{
    FakePage empty({});
    FakePage page({"a", "#include Empty.java", "b"});
    page.neighbours["Empty.java"] = &empty;
    const Expansion expansion = expandIncludes(page);
    EXPECT_EQ(page.line(1), "#include Empty.java //File consists of 0 lines.");
    EXPECT_EQ(utf8lines(expansion.Lines), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(expandedToSource(page.lines, expansion.Spans, 2).Line, 2);
    EXPECT_EQ(sourceToExpanded(expansion.Spans, 2), 2);
}

TEST(IncludeExpansion, ChangedIncludedPageIsExpandedAnew)
{
    FakePage util({"u0"});
    FakePage page({"#include Util.java", "x"});
    page.neighbours["Util.java"] = &util;
    expandIncludes(page);
    // The second call must read the included page afresh; a result kept from the first would still
    // give one line and the old annotation.
    util.lines.push_back(U"u1");
    const Expansion expansion = expandIncludes(page);
    EXPECT_EQ(page.line(0), "#include Util.java //File consists of 2 lines.");
    EXPECT_EQ(utf8lines(expansion.Lines), (std::vector<std::string>{"u0", "u1", "x"}));
}

TEST(IncludeExpansion, NestedIncludesAndCycles)
{
    FakePage inner({"i0", "i1"});
    FakePage middle({"m0", "#include Inner.java"});
    FakePage outer({"#include Middle.java", "o1"});
    outer.neighbours["Middle.java"] = &middle;
    middle.neighbours["Inner.java"] = &inner;
    Expansion expansion = expandIncludes(outer);
    EXPECT_EQ(utf8lines(expansion.Lines), (std::vector<std::string>{"m0", "i0", "i1", "o1"}));
    // The annotation counts expanded lines: the middle page has two of its own, but its include
    // stands for two, so 1 + 2 = 3.
    EXPECT_EQ(outer.line(0), "#include Middle.java //File consists of 3 lines.");
    // Expanding the outer page also rewrites the annotations in the pages it includes.
    EXPECT_EQ(middle.line(1), "#include Inner.java //File consists of 2 lines.");

    // Inner now includes Outer again: the repeated page is not expanded a second time.
    inner.lines.push_back(U"#include Outer.java");
    inner.neighbours["Outer.java"] = &outer;
    expansion = expandIncludes(outer);
    EXPECT_EQ(inner.line(2), "#include Outer.java //File includes itself, not expanded.");
    // The repeated include leaves one empty line, so the inner page gives 3 lines and the middle
    // one 1 + 3 = 4.
    EXPECT_EQ(utf8lines(expansion.Lines), (std::vector<std::string>{"m0", "i0", "i1", "", "o1"}));
    EXPECT_EQ(outer.line(0), "#include Middle.java //File consists of 4 lines.");
}

TEST(IncludeExpansion, LinesMentioningIncludeElsewhereStayUntouched)
{
    FakePage util({"u0"});
    FakePage page({"// see #include Util.java", "String s = \"#include Util.java\";"});
    page.neighbours["Util.java"] = &util;
    const Expansion expansion = expandIncludes(page);
    EXPECT_EQ(page.rewrites, 0);
    EXPECT_EQ(expansion.Spans, (std::vector<int32_t>{1, 1}));
}

TEST(TextSearch, FirstHitPerLineWithoutCase)
{
    const auto lines = u32lines({"class Foo {", "  foo(); foo();", "FOO", "bar"});
    struct Case {
        bool matchCase;
        int32_t from;
        std::optional<SearchHit> hit;
    };
    const Case cases[] = {
        {false, 0, SearchHit{0, 6, 3}},
        {false, 1, SearchHit{1, 2, 3}}, // the first of the line's two
        {false, 2, SearchHit{2, 0, 3}},
        {false, 3, std::nullopt},
        {false, -1, SearchHit{0, 6, 3}},
        {true, 1, std::nullopt},
        {true, 0, SearchHit{0, 6, 3}},
    };
    for (const Case& c : cases) {
        const auto hit = findInLines(lines, U"Foo", c.matchCase, c.from);
        // Has to be an ASSERT, as the block below dereferences both optionals and tests only one
        // of them.
        ASSERT_EQ(hit.has_value(), c.hit.has_value()) << c.from << c.matchCase;
        if (hit) {
            EXPECT_EQ(hit->Line, c.hit->Line);
            EXPECT_EQ(hit->Column, c.hit->Column);
            EXPECT_EQ(hit->Length, c.hit->Length);
        }
    }
}

TEST(TextSearch, LongLinesUmlautsAndEmptyNeedle)
{
    std::vector<std::u32string> lines{std::u32string(300, U' ') + U"needle", U"Äpfel äpfel"};
    const auto far = findInLines(lines, U"NEEDLE", false, 0);
    ASSERT_TRUE(far);
    EXPECT_EQ(far->Column, 300);
    const auto umlaut = findInLines(lines, U"äpfel", false, 1);
    ASSERT_TRUE(umlaut);
    // The capital umlaut at column 0 is passed over. Column 6 counts code points; in UTF-8 bytes
    // it would be 7.
    EXPECT_EQ(umlaut->Column, 6); // only ASCII letters ignore case
    // An empty needle is no hit, although a plain substring search would find it at column 0.
    EXPECT_FALSE(findInLines(lines, U"", false, 0));
}
