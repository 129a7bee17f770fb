// The preprocessor over an expanded text: the table of directive and substitution cases, the
// directive errors with their places, and literals that hold quotes, comment marks or
// directive words.
#include "workbench/Build/TPreProcessor.h"

#include "editor/helpers/TToolPool.h"
#include "platform/Beep.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

using build::TPreProcessor;

namespace {

// An expanded text whose lines all lie in the page's own text, except the lines of one
// included file (expanded lines includeFirst .. includeFirst + includeLines - 1, from 1).
class Source : public build::PreprocessedSource {
public:
    explicit Source(const std::vector<std::string>& text)
    {
        for (const std::string& line : text)
            lines.push_back(platform::toUtf32(line));
    }
    std::string FileName() const override { return "/p/App.java"; }
    std::vector<std::u32string>& ExpandedLines() override { return lines; }
    int32_t MapLine(int32_t expandedLine, int32_t& start, std::string& name) override
    {
        if (includeLines > 0 && expandedLine >= includeFirst && expandedLine < includeFirst + includeLines) {
            start = includeFirst - 1;
            name = "Util.java";
            return includeFirst - 1;
        }
        const int32_t after = expandedLine >= includeFirst + includeLines && includeLines > 0 ? includeLines - 1 : 0;
        return expandedLine - 1 - after;
    }
    std::vector<std::string> text() const
    {
        std::vector<std::string> result;
        for (const std::u32string& line : lines)
            result.push_back(platform::toUtf8(line));
        return result;
    }

    std::vector<std::u32string> lines;
    int32_t includeFirst = 0;
    int32_t includeLines = 0;
};

struct Recorder : build::PreprocessorLog {
    std::vector<std::string> logged;
    std::vector<std::string> errors;
    int clears = 0;
    void Clear() override { ++clears; }
    void Log(const std::string& text) override { logged.push_back(text); }
    void Error(const std::string& text) override
    {
        errors.push_back(text);
        logged.push_back(text);
    }
};

class PreProcessorTest : public ::testing::Test {
protected:
    PreProcessorTest()
    {
        InitGlobalToolPool();
        platform::setBeepHandler([this] { ++beeps; });
    }
    ~PreProcessorTest() override { platform::setBeepHandler({}); }

    std::vector<std::string> run(const std::vector<std::string>& text, bool* ok = nullptr)
    {
        Source source(text);
        const bool result = preprocessor.Execute(source);
        if (ok)
            *ok = result;
        return source.text();
    }

    Recorder log;
    TPreProcessor preprocessor{&log};
    int beeps = 0;
};

} // namespace

// Each row is preprocessed after the rows above it in the same text.
TEST_F(PreProcessorTest, DirectivesAndWholeWordSubstitution)
{
    struct Row {
        const char* input;
        const char* output;
    };
    const Row rows[] = {
        {"#define MAX 10", ""},
        {"int a = MAX;", "int a = 10;"},
        {"int MAXIMUM = 1;", "int MAXIMUM = 1;"},
        {"int b = MAX+MAX;", "int b = 10+10;"},
        {"int MAXX = MAX;", "int MAXX = MAX;"}, // the first occurrence stops the name
        {"int MAXy", "int MAXy"},
        {"/* a */ b", " b"},
        {"a // \"x", "a "},
        {"#define A A", ""},
        {"A;", "A;"}, // twenty rounds, then the walk ends
        {"#undef MAX", ""},
        {"int c = MAX;", "int c = MAX;"},
        {"#ifdef X", ""},
        {"#ifdef Y", ""},
        {"hidden();", ""},
        {"#endif", ""},
        {"also_hidden();", ""},
        {"#endif", ""},
        {"#ifndef X", ""},
        {"#define X 2", ""},
        {"shown(X);", "shown(2);"},
        {"#endif", ""},
        {"#error Stop here", ""},
        {"after();", "after();"},
    };
    std::vector<std::string> input;
    for (const Row& row : rows)
        input.push_back(row.input);
    bool ok = true;
    const std::vector<std::string> output = run(input, &ok);
    ASSERT_EQ(output.size(), std::size(rows));
    for (size_t i = 0; i < output.size(); ++i)
        EXPECT_EQ(output[i], rows[i].output) << "row " << i << ": " << rows[i].input;

    EXPECT_FALSE(ok); // the #error line counts, the walk went on
    EXPECT_EQ(preprocessor.ErrorCount(), 1);
    EXPECT_EQ(log.errors, std::vector<std::string>{"#error Stop here"});
    EXPECT_EQ(beeps, 1); // the odd quote inside the comment
    const std::vector<std::string> expectedLog = {
        "", "Preprocessing: /p/App.java", "#define MAX=10", "#define A=A", "#undef MAX (was:10)",
        "#define X=2", "#error Stop here", "11 preprocessor directives.", "1 errors."};
    EXPECT_EQ(log.logged, expectedLog);
}

TEST_F(PreProcessorTest, TwentyReplacementsPerLineThenEachNameOnce)
{
    std::vector<std::string> text = {"#define A B", "#define B x"};
    std::string line;
    for (int i = 0; i < 25; ++i)
        line += "A ";
    text.push_back(line);
    const std::vector<std::string> output = run(text);
    // Twenty A become B; B then gets one more replacement only.
    std::string expected;
    for (int i = 0; i < 25; ++i)
        expected += i == 0 ? "x " : i < 20 ? "B " : "A ";
    EXPECT_EQ(output[2], expected);
}

// Errors that end the walk: the lines after them stay as they were; the summary still follows.
TEST_F(PreProcessorTest, DirectiveErrorsEndTheWalkWithTheirPlace)
{
    struct Case {
        std::vector<std::string> text;
        std::string error;
    };
    const Case cases[] = {
        {{"int a;", "#endif // done", "MAX"}, "Error:2: Invalid count of arguments for #endif in  line: 0"},
        {{"#define A 1 2", "A"}, "Error:1: Invalid count of arguments for #define in  line: 0"},
        {{"#ifdef", "A"}, "Error:1: Invalid count of arguments for #ifdef in  line: 0"},
        {{"x", "y", "#endif"}, "Error:3: Endif without if. in  line: 0"},
        {{"#ifdef A", "int x; #include Util.java"}, "Error:2: #include within if-statement  line: 0"},
    };
    for (const Case& c : cases) {
        log = Recorder();
        Source source(c.text);
        EXPECT_FALSE(preprocessor.Execute(source));
        EXPECT_EQ(log.errors, std::vector<std::string>{c.error});
        EXPECT_EQ(source.text().back(), c.text.back()) << "the walk ended at the error";
        ASSERT_GE(log.logged.size(), 2u);
        EXPECT_EQ(log.logged.back(), "1 errors.");
    }

    // Inside an included file the error names the include and where it starts.
    log = Recorder();
    Source included({"int a;", "int b;", "#undef", "int c;"});
    included.includeFirst = 2;
    included.includeLines = 2;
    EXPECT_FALSE(preprocessor.Execute(included));
    EXPECT_EQ(log.errors, std::vector<std::string>{"Error:2: Invalid count of arguments for #undef in Util.java line: 1"});
}

TEST_F(PreProcessorTest, CommentMarksInsideComments)
{
    // A line comment holding "/*" opens a block comment that runs on.
    EXPECT_EQ(run({"a // x /* y", "still comment */ b", "c"}), (std::vector<std::string>{"a ", " b", "c"}));
    // A block comment left open does not reach the next source.
    EXPECT_EQ(run({"/* open"}), std::vector<std::string>{""});
    EXPECT_EQ(run({"code"}), std::vector<std::string>{"code"});
}

// Quotes inside literals are text: comment marks after them stay comment marks, and comment
// marks inside strings stay text.
TEST_F(PreProcessorTest, LiteralsHoldQuotesAndCommentMarks)
{
    const std::vector<std::string> text = {
        R"(char q = '"'; // quote)",
        R"(String s = "a \" b"; // end)",
        R"(String url = "http://x/*y*/"; int z; // c)",
        R"(char b = '\''; String t = "'"; // c)",
    };
    const std::vector<std::string> expected = {
        R"(char q = '"'; )",
        R"(String s = "a \" b"; )",
        R"(String url = "http://x/*y*/"; int z; )",
        R"(char b = '\''; String t = "'"; )",
    };
    EXPECT_EQ(run(text), expected);
    EXPECT_EQ(beeps, 0);
}

// A directive word only inside a literal leaves the line ordinary: it is substituted, not
// taken as a directive.
TEST_F(PreProcessorTest, DirectiveWordInsideALiteralIsText)
{
    bool ok = false;
    const std::vector<std::string> output = run(
        {"#define GREETING hello", R"(System.out.println("#define x"); GREETING();)",
         R"(String e = "#error no"; char c = '#';)", R"(s = "#endif";)"},
        &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(output[1], R"(System.out.println("#define x"); hello();)");
    EXPECT_EQ(output[2], R"(String e = "#error no"; char c = '#';)");
    EXPECT_EQ(output[3], R"(s = "#endif";)");
    EXPECT_EQ(preprocessor.Defines().size(), 1u);
}

// The define list holds across sources until Clear; the run road asks it for "_applet".
TEST_F(PreProcessorTest, DefinesLastUntilClear)
{
    run({"#define _applet"});
    EXPECT_TRUE(preprocessor.AllDefined({"#ifdef", "_applet"}));
    EXPECT_EQ(run({"x = _applet;"}), std::vector<std::string>{"x = ;"});
    preprocessor.Clear();
    EXPECT_EQ(log.clears, 1);
    EXPECT_FALSE(preprocessor.AllDefined({"#ifdef", "_applet"}));
    EXPECT_TRUE(preprocessor.NoneDefined({"#ifndef", "_applet"}));
}
