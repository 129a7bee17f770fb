// The console window under floods of every kind of bytes a program may write (plain lines,
// carriage returns, separators, random bytes, control characters, one endless line): what the
// window shows and what the session keeps stay within the scroll-back's bounds of lines and
// characters, counted as the text view counts them; and its tab stops, every eighth character.
#include "workbench/Core/tests/ProcessEventsUntil.h"
#include "workbench/Run/ConsoleWindow.h"

#include "notices/Notices.h"
#include "platform/testing/ScratchDir.h"
#include "platform/testing/TestApplication.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <functional>
#include <gtest/gtest.h>
#include <random>

using run::ScrollBack;
using workbench::testing::processEventsUntil;

namespace {

constexpr size_t kFloodBytes = 3'000'000; // beyond both bounds for every kind

// The flood: the unit repeated to the flood's size.
std::string repeated(const std::string& unit)
{
    std::string flood;
    flood.reserve(kFloodBytes + unit.size());
    while (flood.size() < kFloodBytes)
        flood += unit;
    return flood;
}

std::string randomBytes()
{
    std::mt19937 generator(29);
    std::string flood(kFloodBytes, '\0');
    for (char& byte : flood)
        byte = static_cast<char>(generator());
    return flood;
}

} // namespace

TEST(ConsoleWindow, AnyFloodStaysWithinTheBounds)
{
    testing_support::application();
    notices::update();
    const std::string forty(40, 'x');
    struct Flood {
        const char* name;
        std::function<std::string()> bytes;
    };
    const Flood floods[] = {
        {"plain lines", [] { return repeated(std::string(79, 'x') + '\n'); }},
        {"a carriage return every 40 characters", [&] { return repeated(forty + '\r'); }},
        {"CR LF", [&] { return repeated(forty + "\r\n"); }},
        {"paragraph separators", [&] { return repeated(forty + "\u2029"); }},
        {"line separators", [&] { return repeated(forty + "\u2028"); }},
        {"frame marks", [&] { return repeated(forty + "\uFDD0" + forty + "\uFDD1"); }},
        {"random bytes", randomBytes},
        {"invalid UTF-8", [] { return repeated("ab\xff\xfe\xc3(\xe2\x82"); }},
        {"NUL, form feed and backspace", [] { return repeated(std::string("ab\0\f\b", 5)); }},
        {"one endless line", [] { return std::string(kFloodBytes, 'y'); }},
    };
    testing_support::ScratchDir dir;
    workbench::ProcessWatch watch;
    const QString dropped = QString::fromStdString(notices::messageText(notices::ER_M_CONSOLELINESDROPPED));
    for (const Flood& flood : floods) {
        SCOPED_TRACE(flood.name);
        run::ConsoleWindow console("Flood", watch);
        platform::ProcessStart how;
        how.program = "/bin/cat";
        how.arguments = {dir.write("flood", flood.bytes())};
        console.Session().Start(how);
        ASSERT_TRUE(processEventsUntil([&] { return !console.Session().Running(); }));

        const QTextDocument& document = *console.Output->document();
        // The line about dropped lines, the kept lines (the end line among them), an empty last.
        EXPECT_LE(document.blockCount(), 1 + ScrollBack::KeptLines + 1);
        EXPECT_LE(document.characterCount(), dropped.size() + 3 + ScrollBack::KeptCharacters + 1);
        // Every line the view shows is one of the kept lines (plain text turns every line and
        // paragraph separator into a line feed).
        const QString shown = console.Output->toPlainText();
        EXPECT_LE(shown.count(u'\n'), 1 + ScrollBack::KeptLines);
        EXPECT_TRUE(shown.startsWith("[" + dropped + "]\n"));
        EXPECT_TRUE(shown.endsWith("\n[The program ended with exit code 0.]\n"));
        EXPECT_LE(console.Session().Text().count(u'\n'), ScrollBack::KeptLines);
        EXPECT_LE(console.Session().Text().size(), ScrollBack::KeptCharacters);
    }
}

// A tab goes to the next eighth column, as a terminal's does: a stack trace's "\tat" and a table
// written with tabs line up with what is written with blanks.
TEST(ConsoleWindow, TabsStopAtEveryEighthCharacter)
{
    testing_support::application();
    notices::update();
    testing_support::ScratchDir dir;
    workbench::ProcessWatch watch;
    run::ConsoleWindow console("Tabs", watch);
    platform::ProcessStart how;
    how.program = "/bin/cat";
    how.arguments = {dir.write("tabs", "\tX\n"
                                       "12345678X\n"
                                       "1234567890\tX\n"
                                       "1234567890123456X\n"
                                       "1234567\tX\n")};
    console.Session().Start(how);
    ASSERT_TRUE(processEventsUntil([&] { return !console.Session().Running(); }));

    QTextDocument& document = *console.Output->document();
    // Where the X of a line stands, in pixels from the line's start.
    auto xOfX = [&](int line) {
        const QTextBlock block = document.findBlockByNumber(line);
        document.documentLayout()->blockBoundingRect(block); // lays the line out
        return block.layout()->lineForTextPosition(0).cursorToX(block.text().indexOf('X'));
    };
    EXPECT_NEAR(xOfX(0), xOfX(1), 1);
    EXPECT_NEAR(xOfX(2), xOfX(3), 1);
    EXPECT_NEAR(xOfX(4), xOfX(1), 1);
}
