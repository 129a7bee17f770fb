// javac 17's real outputs, made by the installed kit with the batch's arguments, read into an
// error count and the lines of the copy its errors name.
#include "workbench/Build/CompileBatch.h"
#include "workbench/Build/JavacOutput.h"

#include "editor/settings/KitLocator.h"
#include "platform/FileIO.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/TextCodec.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

using namespace build;

namespace {

// What one direct javac run leaves for the checks. The status and the output go to ErrorCount
// together; the copy's path goes to ErrorLine, which picks out the errors lying in that one
// source.
struct JavacRun {
    std::string output; // as the marker holds it: the redirector's empty line first
    int status = -1;
    std::string copy;
};

// Compiles the source text as T/<name> with the batch's arguments (extra ones in front).
JavacRun compile(const testing_support::ScratchDir& scratch, const std::string& name, const std::string& source,
                 std::vector<std::string> extra = {})
{
    CompileBatch batch;
    batch.KitDirectory = findJavaKit();
    batch.TempDirectory = scratch.path();
    batch.SourceName = name;
    batch.Classpath = scratch.path();
    batch.OutputDirectory = scratch.file("out");
    // An empty source writes no file at all, so javac is told to compile a copy that does not
    // exist. The missing-copy case below relies on this.
    if (!source.empty())
        scratch.write(name, source);
    platform::ProcessStart how;
    how.program = platform::joinPath(batch.KitDirectory, "bin", "javac");
    how.arguments = extra;
    for (const std::string& argument : JavacArguments(batch))
        how.arguments.push_back(argument);
    how.standardError = scratch.file("err.txt");
    // The same locale the batch sets in front of its javac command, so the messages come out as
    // they would there.
    how.environment = {{"LC_ALL", "C.UTF-8"}};
    JavacRun run;
    // The wait has to come before err.txt is read: only an ended javac has written all its
    // messages.
    run.status = platform::Process::start(how).wait();
    // javac runs here without the redirector, so its empty line is put in front by hand.
    run.output = "\n" + scratch.read("err.txt");
    run.copy = batch.CopyPath();
    return run;
}

// The line numbers of the errors in the copy, in the order javac printed them. Lines for which
// ErrorLine gives nothing, such as warnings, notes, source excerpts and the summary, are skipped.
std::vector<int32_t> errorLines(const std::string& output, const std::string& copy)
{
    std::vector<int32_t> lines;
    for (const std::string& line : platform::splitLines(output))
        if (const auto number = ErrorLine(line, copy))
            lines.push_back(*number);
    return lines;
}

std::string withCrLf(const std::string& text)
{
    return platform::joinLines(platform::splitLines(text), platform::LineEnd::CRLF);
}

} // namespace

TEST(JavacOutput, CleanCompilesWithAndWithoutNotes)
{
    testing_support::ScratchDir scratch;
    const JavacRun clean = compile(scratch, "Clean.java", "public class Clean {}\n");
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.output, "\n");
    EXPECT_EQ(ErrorCount(clean.output, clean.status), 0);

    // The raw List makes javac print notes on standard error and still end with 0, so output
    // beyond the empty line must not count as a failure.
    const JavacRun notes = compile(scratch, "Notes.java",
                                   "import java.util.*;\npublic class Notes { void f() { List l = new ArrayList(); l.add(1); } }\n");
    EXPECT_EQ(notes.status, 0);
    EXPECT_NE(notes.output.find("Note: "), std::string::npos);
    EXPECT_EQ(ErrorCount(notes.output, notes.status), 0);
    EXPECT_TRUE(errorLines(notes.output, notes.copy).empty());
}

// An applet draws the [removal] warning: the summary's last line counts warnings, not errors.
TEST(JavacOutput, ErrorsWithWarnings)
{
    testing_support::ScratchDir scratch;
    const JavacRun run = compile(scratch, "Show.java",
                                 "import java.applet.Applet;\n"
                                 "public class Show extends Applet {\n"
                                 "  public void init() {\n"
                                 "    int x = \"text\";\n"
                                 "  }\n"
                                 "}\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("warning: [removal]"), std::string::npos);
    EXPECT_NE(run.output.find("1 error\n1 warning"), std::string::npos);
    EXPECT_EQ(ErrorCount(run.output, run.status), 1);
    // The warning also names the copy and a line, yet only the bad assignment on the source's
    // fourth line is listed.
    EXPECT_EQ(errorLines(run.output, run.copy), std::vector<int32_t>{4});
    // The same output with CR LF line ends.
    EXPECT_EQ(ErrorCount(withCrLf(run.output), run.status), 1);
    EXPECT_EQ(errorLines(withCrLf(run.output), run.copy), std::vector<int32_t>{4});
    // Without the status file, the summary decides.
    EXPECT_EQ(ErrorCount(run.output, std::nullopt), 1);
}

TEST(JavacOutput, MoreThanAHundredErrors)
{
    testing_support::ScratchDir scratch;
    std::string source = "public class Many {\n";
    for (int i = 0; i < 150; ++i)
        source += "  int f" + std::to_string(i) + " = \"x\";\n";
    source += "}\n";
    const JavacRun run = compile(scratch, "Many.java", source);
    EXPECT_EQ(run.status, 1);
    // javac prints 100 errors by default and gives the full number only in its summary.
    EXPECT_NE(run.output.find("of 150 total"), std::string::npos);
    // The count is the total of 150, not the 100 errors printed.
    EXPECT_EQ(ErrorCount(run.output, run.status), 150);
    const std::vector<int32_t> lines = errorLines(run.output, run.copy);
    // An assertion, because front and back below need a list that is not empty.
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines.front(), 2);
    EXPECT_EQ(lines.back(), 101);
}

// Failures without a count: a flag javac 17 lacks, a copy that is missing.
TEST(JavacOutput, FailuresWithoutACountCountOne)
{
    testing_support::ScratchDir scratch;
    // The flag goes in front of the batch's arguments; javac refuses it and ends with 2 before
    // compiling, with no summary to count from.
    const JavacRun flag = compile(scratch, "Flag.java", "public class Flag {}\n", {"-depend"});
    EXPECT_EQ(flag.status, 2);
    EXPECT_NE(flag.output.find("invalid flag: -depend"), std::string::npos);
    EXPECT_EQ(ErrorCount(flag.output, flag.status), 1);

    const JavacRun missing = compile(scratch, "Missing.java", "");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.output.find("file not found"), std::string::npos);
    EXPECT_EQ(ErrorCount(missing.output, missing.status), 1);
    // The message carries no line of the copy, so the count is one while there is no line to go
    // to.
    EXPECT_TRUE(errorLines(missing.output, missing.copy).empty());
}

// With no message to read, the status alone decides: 0 gives no errors and 1 gives one. An unknown
// status counts as one error too, so a run whose result was lost never passes for a success.
TEST(JavacOutput, OnlyTheEmptyLine)
{
    EXPECT_EQ(ErrorCount("\n", 0), 0);
    EXPECT_EQ(ErrorCount("\n", 1), 1);
    EXPECT_EQ(ErrorCount("\n", std::nullopt), 1);
    EXPECT_EQ(ErrorCount("", std::nullopt), 1);
}

TEST(JavacOutput, StatusAndErrorLineRules)
{
    // One error line is printed but the summary says 12, and the summary wins: error lines are not
    // what is counted.
    EXPECT_EQ(ErrorCount("\n/t/A.java:1: error: x\n12 errors\n", 1), 12);
    EXPECT_EQ(ErrorCount("\n/t/A.java:1: error: x\n1 error\n2 warnings\n", 1), 1);
    EXPECT_EQ(ErrorCount("\n/t/A.java:1: warning: x\n1 warning\n", 0), 0);

    EXPECT_EQ(ParseExitStatus("0\n"), 0);
    EXPECT_EQ(ParseExitStatus("2"), 2);
    // An empty status file gives no value rather than 0, which would read as a successful compile.
    EXPECT_EQ(ParseExitStatus(""), std::nullopt);
    EXPECT_EQ(ParseExitStatus("x\n"), std::nullopt);

    const std::string copy = "/t/App.java";
    EXPECT_EQ(ErrorLine("/t/App.java:12: error: cannot find symbol", copy), 12);
    EXPECT_EQ(ErrorLine("/t/App.java:12: warning: [removal] Applet", copy), std::nullopt);
    EXPECT_EQ(ErrorLine("/t/App.java: error: no number", copy), std::nullopt);
    EXPECT_EQ(ErrorLine("/t/App.java:x: error: bad", copy), std::nullopt);
    // The number does not fit the int32_t result, so the line is passed over instead of yielding a
    // wrapped number.
    EXPECT_EQ(ErrorLine("/t/App.java:99999999999: error: huge", copy), std::nullopt);
    EXPECT_EQ(ErrorLine("/t/Other.java:3: error: other source", copy), std::nullopt);
    // The copy's path is contained in this line, but only after "/x"; the match must begin where
    // the line begins.
    EXPECT_EQ(ErrorLine("/x/t/App.java:3: error: another directory", copy), std::nullopt);
}
