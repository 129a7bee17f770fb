/*
 * Small templates go through the line generator, and the lines that come out are compared with the
 * expected ones. Each run writes a catalogue and a form description into the scratch tree and
 * generates from them, so a table row is a complete input. The anchor search and the choice of
 * catalogue are also called directly. Settings live in the global Vars, which the fixture swaps
 * in, so a fixture has to be alive while a catalogue is chosen or lines are generated.
 */
#include "StoreFixture.h"

#include "designer/templates/TCompileLines.h"
#include "platform/TextCodec.h"
#include "toolbox/ConvertError.h"

#include <gtest/gtest.h>

using design_testing::StoreFixture;

namespace {

// One template [T.Part] for the object O of form F, with the values set in the description.
// Properties named P, Q and Items... are strings; "Name" is the name type; N, B, C, A and H are
// an int, a boolean, a colour, an alignment and an event handler.
class Interpreter : public StoreFixture {
public:
    // The function opens a new store on each call, so the generator can read the files run has
    // just rewritten.
    Interpreter() : lines_([this] { return store(); }) {}

    // Entry i of templateLines becomes line i + 1 of the template. An empty entry is left out:
    // {"a", "", "c"} writes 1=a and 3=c, with a gap at 2.
    std::vector<std::string> run(const std::vector<std::string>& templateLines,
                                 const std::vector<std::pair<std::string, std::string>>& values = {},
                                 int32_t offset = -1, const SharedLines* page = nullptr,
                                 platform::TextEncoding encoding = platform::TextEncoding::Utf8)
    {
        // [T.Part] has to come last, because the numbered lines appended below belong to the
        // section opened last.
        std::string catalogue = "[T.Properties]\nName=Name\nP=java.lang.String\nQ=java.lang.String\nVISUALWINNAME=java.lang.String\n"
                                "N=int\nB=boolean\nC=java.awt.Color\nA=Alignment\nH=Event\n[T.Part]\n";
        for (size_t i = 0; i < templateLines.size(); ++i)
            if (!templateLines[i].empty())
                catalogue += std::to_string(i + 1) + "=" + templateLines[i] + "\n";
        tree().write("DATA/OBJECTS.vis", catalogue);
        // Both files are replaced on each run, so one Interpreter can run several templates
        // without values left from the one before.
        std::string description = "[F.O]\n";
        for (const auto& [key, value] : values)
            description += key + "=" + value + "\n";
        describe(description);
        lastOffset = offset;
        return lines_.Generate(false, "F", "T", "O", "Part", lastOffset, page, encoding);
    }

    TCompileLines lines_;
    int32_t lastOffset = 0;
};

using Lines = std::vector<std::string>;

// A template, the values set in the description, and the lines it gives.
struct TemplateCase {
    const char* what;
    Lines templateLines;
    std::vector<std::pair<std::string, std::string>> values;
    Lines expected;
};

template <size_t N>
void expectLines(const TemplateCase (&cases)[N])
{
    for (const TemplateCase& c : cases) {
        Interpreter interpreter;
        EXPECT_EQ(interpreter.run(c.templateLines, c.values), c.expected) << c.what;
        // The run starts with offset -1 and must leave it so, also for the row whose template has
        // an anchor.
        EXPECT_EQ(interpreter.lastOffset, -1) << c.what;
    }
}

} // namespace

TEST(TCompileLines, CharacterRules)
{
    // Two backslashes in these literals are one in the template, and the escape is the degree
    // sign: °° with a number starts a counter at 0, °+ raises it, °> goes back to the loop, and a
    // degree sign in a name puts the count there. The loop over three entries adds a, b and c for
    // counts 0 to 2; at 3 there is no Items3, so the conditions disable both the adding line and
    // the jump, and "done" follows.
    const TemplateCase cases[] = {
        {"a value", {"set(\\P\\);"}, {{"P", "v"}}, {"set(v);"}},
        {"a condition switches the rest of its line", {"x\\?Name\\y"}, {{"Name", "N"}}, {"xy"}},
        {"... and only the rest", {"x\\?Name\\y"}, {}, {"x"}},
        {"a negated condition, then the line on again", {"\\?!P\\a\\-\\b"}, {}, {"ab"}},
        {"... with a value", {"\\?!P\\a\\-\\b"}, {{"P", "v"}}, {"b"}},
        {"a comparison ignores case", {"\\?P=Q\\same"}, {{"P", "Abc"}, {"Q", "aBC"}}, {"same"}},
        {"... and is false for other texts", {"\\?P=Q\\same"}, {{"P", "Abc"}, {"Q", "x"}}, {}},
        {"a negated comparison", {"\\?!P=Q\\differ"}, {{"P", "a"}, {"Q", "b"}}, {"differ"}},
        {"a line of conditions only adds nothing", {"\\?P\\", "y"}, {{"P", "v"}}, {"y"}},
        {"an empty first line ends the template", {"", "y"}, {}, {}},
        {"the template ends at its first missing line", {"a", "", "c"}, {}, {"a"}},
        {"a name opened in a disabled part takes nothing", {"\\?P\\\\Q\\z"}, {{"Q", "q"}}, {}},
        {"an empty name does not close", {"a\\\\x\\b"}, {}, {"ab"}},
        {"the form's name", {"\\VISUALWINNAME\\.this"}, {}, {"F.this"}},
        {"a jump, also from a disabled line", {"\\?P\\\\#3", "skipped", "end"}, {}, {"end"}},
        {"a jump on an enabled line", {"a\\#3", "skipped", "end"}, {}, {"a", "end"}},
        {"a counted name", {"\\\u00b0\u00b01", "\\Items\u00b01\\", "\\\u00b0+1", "\\Items\u00b01\\"},
         {{"Items0", "zero"}, {"Items1", "one"}}, {"zero", "one"}},
        {"a loop over the entries",
         {"\\\u00b0\u00b02", "\\?Items\u00b02\\add(\\Items\u00b02\\);", "\\?Items\u00b02\\\\\u00b0+2\u00b0>2", "done"},
         {{"Items0", "a"}, {"Items1", "b"}, {"Items2", "c"}}, {"add(a);", "add(b);", "add(c);", "done"}},
        {"a loop over no entries", {"\\\u00b0\u00b02", "\\?Items\u00b02\\add(\\Items\u00b02\\);", "\\?Items\u00b02\\\\\u00b0+2\u00b0>2", "done"},
         {}, {"done"}},
        {"a jump to a loop never started ends the template", {"a\\\u00b0>9", "b"}, {}, {"a"}},
        {"'-' in a disabled line after a name switches it on", {"\\?P\\\\Name\\ - 1"}, {}, {"1"}},
        {"text and values before an anchor", {"a\\P\\>anchor\\P\\"}, {{"P", "v"}}, {"av"}},
        {"a line is read to its 255th character", {std::string(254, 'x') + "yz"}, {}, {std::string(254, 'x') + "y"}},
    };
    expectLines(cases);
}

// A value inside a string literal of the line is the literal's text, one inside a comment the
// comment's; anywhere else it is code, and only in its type's form.
TEST(TCompileLines, ValuesBecomeTextInLiteralsAndCommentsAndCodeOnlyInTheirForm)
{
    // Items10 and Items11 are set as well, so a loop that ran past the tenth entry would show in
    // the result.
    std::vector<std::pair<std::string, std::string>> entries;
    Lines added;
    for (int i = 0; i <= 11; ++i) {
        entries.emplace_back("Items" + std::to_string(i), "e" + std::to_string(i));
        if (i < 10)
            added.push_back("add(\"e" + std::to_string(i) + "\");");
    }
    added.push_back("done");
    // Java turns a Unicode escape into its character even inside strings and comments, so a
    // value's backslash is doubled there; otherwise the escape for a line break would end the line
    // comment. Quotes get a backslash, and the end mark of a block comment is split. In code, a
    // value not in its type's form leaves nothing, so the int "1); evil (" gives an empty place
    // before the comma.
    const TemplateCase cases[] = {
        {"a text in a string", {"f (\"\\P\\\");"}, {{"P", "Say \"hi\" in C:\\temp \\u000a"}},
         {"f (\"Say \\\"hi\\\" in C:\\\\temp \\\\u000a\");"}},
        {"... in the second string of the line", {"f (\"a\", \"\\P\\\");"}, {{"P", "\"); evil (\""}},
         {"f (\"a\", \"\\\"); evil (\\\"\");"}},
        {"a text in a line comment", {"x; // \\P\\"}, {{"P", "a \\u000a b"}}, {"x; // a \\\\u000a b"}},
        {"a text in a block comment", {"/* \\P\\ */"}, {{"P", "*/ evil (); /*"}}, {"/* * / evil (); /*  */"}},
        {"code values in their form",
         {"f (\\N\\, \\B\\, new \\C\\, \\A\\);"},
         {{"N", "-12"}, {"B", "false"}, {"C", "java.awt.Color(1,2,3)"}, {"A", "CENTER"}},
         {"f (-12, false, new java.awt.Color(1,2,3), CENTER);"}},
        {"code values in another form are no code",
         {"f (\\N\\, \\B\\, new \\C\\, \\A\\);"},
         {{"N", "1); evil ("}, {"B", "yes"}, {"C", "java.awt.Color(0,0,0)); evil ("}, {"A", "CENTER); evil ("}},
         {"f (, , new , );"}},
        {"a handler that is no name handles nothing", {"\\?H\\if (x) { \\H\\ (e); }"}, {{"H", "x(); y"}}, {}},
        {"a handler", {"\\?H\\if (x) { \\H\\ (e); }"}, {{"H", "onX"}}, {"if (x) { onX (e); }"}},
        {"a loop over the entries stops at the tenth",
         {"\\\u00b0\u00b02", "\\?Items\u00b02\\add(\"\\Items\u00b02\\\");", "\\?Items\u00b02\\\\\u00b0+2\u00b0>2", "done"},
         entries, added},
    };
    expectLines(cases);
    // What the source's encoding cannot hold is written as an escape.
    Interpreter interpreter;
    // Windows-1252 has the first two characters, ä and €, but not the third, which therefore
    // becomes a Java escape in the second run.
    const std::vector<std::pair<std::string, std::string>> text = {{"P", "\u00e4\u20ac\u65e5"}};
    EXPECT_EQ(interpreter.run({"f (\"\\P\\\");"}, text), (Lines{"f (\"\u00e4\u20ac\u65e5\");"}));
    EXPECT_EQ(interpreter.run({"f (\"\\P\\\");"}, text, -1, nullptr, platform::TextEncoding::Windows1252),
              (Lines{"f (\"\u00e4\u20ac\\u65E5\");"}));
}

TEST(TCompileLines, BadDigitsAndEndlessJumpsAreErrors)
{
    Interpreter interpreter;
    for (const char* line : {"\\\u00b0\u00b0x", "\\#", "\\\u00b0+", "\\P\u00b0a\\"})
        EXPECT_THROW(interpreter.run({line}), toolbox::ConvertError) << line;
    // The loop has already shown that this template throws, so only the wording is compared here.
    try {
        interpreter.run({"\\\u00b0\u00b0x"});
    } catch (const toolbox::ConvertError& error) {
        EXPECT_STREQ(error.what(), "'x' ist kein gültiger Integerwert");
    }
    EXPECT_THROW(interpreter.run({"a", "\\#1"}), TemplateError);
    EXPECT_THROW(interpreter.run({"\\\u00b0\u00b01", "\\\u00b0>1"}), TemplateError);
}

TEST(TCompileLines, AnchorSearch)
{
    const SharedLines page = {U"class A", U"{", U"void init ()", U"{", U"}", U"void init ()"};
    struct Case {
        int32_t start;
        int32_t n;
        const char32_t* text;
        int32_t result;
    } cases[] = {
        {0, 1, U"init", 3},    // hit in line 2: 2 - 1 + 2
        {5, 1, U"init", -2},
        {0, 3, U"init", 0},    // the search starts at line n; the last line is never looked at
        {0, 1, U"INIT", 0},    // with case
        {0, 1, U"", 0},
        {0, 0, U"class", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TCompileLines::FindAnchor(c.start, c.n, c.text, &page), c.result) << platform::toUtf8(c.text);
    EXPECT_EQ(TCompileLines::FindAnchor(0, 1, U"init", nullptr), 0);

    Interpreter interpreter;
    // The search runs with the page the code is made for; without one the offset is 0.
    EXPECT_EQ(interpreter.run({"a\\P\\>void init", "b"}, {{"P", "1"}}, 4, &page), (Lines{"a1", "b"}));
    EXPECT_EQ(interpreter.lastOffset, -1);
    interpreter.run({"a>void init"}, {}, 4, nullptr);
    EXPECT_EQ(interpreter.lastOffset, 0);
    interpreter.run({"a"}, {}, 4, &page);
    EXPECT_EQ(interpreter.lastOffset, 0);
}

TEST(TCompileLines, SelectTemplateByVersion)
{
    StoreFixture fixture;
    TCompileLines lines([&] { return fixture.store(); });
    struct Case {
        int32_t from;
        int32_t to;
        bool useOld;
        const char* catalogue;
    } cases[] = {
        {0, 0, false, "DATA/OBJECTS.vis"},   {610, 610, true, "DATA/OBJECTS.vis"},
        {500, 610, true, "DATA/OBJECTS.500"}, {500, 610, false, "DATA/OBJECTS.vis"},
    };
    // The rows share one Vars: the third leaves the 500 catalogue selected and the fourth must
    // bring the fixed one back. Equal versions keep the fixed one even when the old one is asked
    // for.
    for (const Case& c : cases) {
        Vars->Project.Convertfrom = c.from;
        Vars->Project.Convertto = c.to;
        lines.SelectTemplate(c.useOld);
        EXPECT_EQ(Vars->Project.Catalogue, c.catalogue);
    }
}
