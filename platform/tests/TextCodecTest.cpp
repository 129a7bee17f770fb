/*
 * Checks how file bytes become UTF-8 text and return to the same bytes, with the encoding, line
 * end and byte order mark carried beside the text. Bytes that are valid UTF-8 are taken as such,
 * others as Windows-1252, and file names follow the same rule. The line end that dominates a text
 * then decides where it is split. Path joining and splitting are checked at the end.
 */
#include "platform/TextCodec.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(TextCodec, DecodesUtf8OrWindows1252AndKeepsLineEnds)
{
    // The literal is split after the escape because the b that follows is a hex digit and would be
    // read as part of it.
    const DecodedText utf8 = decodeText("\xC3\x9C" "bung\r\nx");
    EXPECT_EQ(utf8.encoding, TextEncoding::Utf8);
    EXPECT_EQ(utf8.lineEnd, LineEnd::CRLF);
    EXPECT_EQ(utf8.utf8, "\xC3\x9C" "bung\r\nx");

    // 0xDC would need a continuation byte after it in UTF-8, and b is none, so the whole text is
    // read as Windows-1252 and 0x80 becomes the euro sign.
    const DecodedText ansi = decodeText("\xDC" "bung \x80\n");
    EXPECT_EQ(ansi.encoding, TextEncoding::Windows1252);
    EXPECT_EQ(ansi.lineEnd, LineEnd::LF);
    EXPECT_EQ(ansi.utf8, "\xC3\x9C" "bung \xE2\x82\xAC\n");
    EXPECT_EQ(encodeText(ansi.utf8, TextEncoding::Windows1252), "\xDC" "bung \x80\n");
}

// A name written on Windows reads as the text it was; that text has its Windows spelling only
// when those bytes would not read as UTF-8 themselves.
TEST(TextCodec, NamesReadAsTextAndTheirWindowsSpelling)
{
    struct Case {
        const char* bytes;
        const char* text;
        const char* windowsSpelling;
    };
    // In the fifth row the text's Windows bytes would be C3 BC, which is valid UTF-8 for a single
    // other letter, so that spelling would read back as a different name.
    const Case cases[] = {
        {"\xDC" "bung.java", "\xC3\x9C" "bung.java", "\xDC" "bung.java"},
        {"\xC3\x9C" "bung.java", "\xC3\x9C" "bung.java", "\xDC" "bung.java"}, // UTF-8 on disk
        {"\x80uro", "\xE2\x82\xAC" "uro", "\x80uro"},
        {"App.java", "App.java", ""},                                       // ASCII: no other spelling
        {"\xC3\x83\xC2\xBC", "\xC3\x83\xC2\xBC", ""},                   // its Windows bytes are UTF-8
        {"\xE4\xB8\xAD.java", "\xE4\xB8\xAD.java", ""},                  // the code page lacks it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textOf(c.bytes), c.text) << c.bytes;
        EXPECT_EQ(windows1252Spelling(c.text), c.windowsSpelling) << c.text;
        // An empty spelling means there is none, so there is nothing to read back.
        if (*c.windowsSpelling) {
            EXPECT_EQ(textOf(c.windowsSpelling), c.text) << c.text;
        }
    }
}

TEST(TextCodec, LinesAndCharacters)
{
    // Here a lone CR ends a line like the other two, and the final line end opens no empty line.
    EXPECT_EQ(splitLines("a\r\nb\nc\rd\n"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(splitLines("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(joinLines({"a", "b"}, LineEnd::CRLF), "a\r\nb\r\n");
    EXPECT_EQ(toUtf32("\xC3\xA4" "x").size(), 2u);
    EXPECT_EQ(toUtf8(toUtf32("\xC2\xB0")), "\xC2\xB0");
    // Two bytes would cut the two-byte letter in half, so it is dropped whole and one byte
    // remains.
    EXPECT_EQ(cutUtf8("a\xC3\xA4", 2), "a");
}

TEST(TextCodec, FileLineEndIsTheOneMostLinesUse)
{
    struct Case {
        const char* text;
        LineEnd lineEnd;
        std::vector<std::string> lines;
    };
    // A lone CR splits only where CR dominates: the third row has two CR against one CRLF and
    // gives three lines, while the fourth has two CRLF against one CR and keeps it inside a line.
    // Without any line end the answer is LF.
    const Case cases[] = {
        {"a\rb\nc\n", LineEnd::LF, {"a\rb", "c"}},          // a stray CR stays in its line
        {"a\r\nb\nc\nd\r\n", LineEnd::CRLF, {"a", "b", "c", "d"}}, // a tie: the first wins
        {"a\rb\rc\r\n", LineEnd::CR, {"a", "b", "c"}},
        {"a\r\nb\rc\r\n", LineEnd::CRLF, {"a", "b\rc"}},
        {"no end", LineEnd::LF, {"no end"}},
        {"", LineEnd::LF, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dominantLineEnd(c.text), c.lineEnd) << c.text;
        EXPECT_EQ(decodeText(c.text).lineEnd, c.lineEnd) << c.text;
        EXPECT_EQ(splitTextLines(c.text, c.lineEnd), c.lines) << c.text;
    }
    // Each line keeps its own end whatever the dominant one is; the empty last end records that
    // the file does not finish with a line break.
    const auto raw = splitFileLines("a\r\nb\nc", LineEnd::CRLF);
    ASSERT_EQ(raw.size(), 3u);
    EXPECT_EQ(raw[0].end, "\r\n");
    EXPECT_EQ(raw[1].end, "\n");
    EXPECT_EQ(raw[2].end, "");
}

TEST(TextCodec, ByteOrderMarkKeptWithEitherEncoding)
{
    // The mark does not force UTF-8: 0xE9 before a line feed is invalid there, so the mark is
    // reported apart from the encoding and has to be passed back when encoding.
    const DecodedText marked = decodeText("\xEF\xBB\xBF" "caf\xE9\n");
    EXPECT_TRUE(marked.utf8Bom);
    EXPECT_EQ(marked.encoding, TextEncoding::Windows1252);
    EXPECT_EQ(encodeText(marked.utf8, marked.encoding, marked.utf8Bom), "\xEF\xBB\xBF" "caf\xE9\n");
}

TEST(Paths, JoinAndSplit)
{
    EXPECT_EQ(joinPath("/a/", "/b"), "/a/b");
    EXPECT_EQ(joinPath("/a", "b", "c.java"), "/a/b/c.java");
    // An empty first part adds no separator, so a relative path does not turn into an absolute
    // one.
    EXPECT_EQ(joinPath("", "b"), "b");
    EXPECT_EQ(parentDirectory("/a/b.java"), "/a");
    EXPECT_EQ(parentDirectory("/b.java"), "/");
    EXPECT_EQ(fileNameOf("/a/b.java"), "b.java");
    EXPECT_EQ(withoutTrailingSeparator("/a//"), "/a");
    // The root keeps its only separator, since removing it would leave an empty path.
    EXPECT_EQ(withoutTrailingSeparator("/"), "/");
}
