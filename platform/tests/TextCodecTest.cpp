#include "platform/TextCodec.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(TextCodec, DecodesUtf8OrWindows1252AndKeepsLineEnds)
{
    const DecodedText utf8 = decodeText("\xC3\x9C" "bung\r\nx");
    EXPECT_EQ(utf8.encoding, TextEncoding::Utf8);
    EXPECT_EQ(utf8.lineEnd, LineEnd::CRLF);
    EXPECT_EQ(utf8.utf8, "\xC3\x9C" "bung\r\nx");

    const DecodedText ansi = decodeText("\xDC" "bung \x80\n");
    EXPECT_EQ(ansi.encoding, TextEncoding::Windows1252);
    EXPECT_EQ(ansi.lineEnd, LineEnd::LF);
    EXPECT_EQ(ansi.utf8, "\xC3\x9C" "bung \xE2\x82\xAC\n");
    EXPECT_EQ(encodeText(ansi.utf8, TextEncoding::Windows1252), "\xDC" "bung \x80\n");
}

TEST(TextCodec, LinesAndCharacters)
{
    EXPECT_EQ(splitLines("a\r\nb\nc\rd\n"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(splitLines("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(joinLines({"a", "b"}, LineEnd::CRLF), "a\r\nb\r\n");
    EXPECT_EQ(toUtf32("\xC3\xA4" "x").size(), 2u);
    EXPECT_EQ(toUtf8(toUtf32("\xC2\xB0")), "\xC2\xB0");
    EXPECT_EQ(cutUtf8("a\xC3\xA4", 2), "a");
}

TEST(Paths, JoinAndSplit)
{
    EXPECT_EQ(joinPath("/a/", "/b"), "/a/b");
    EXPECT_EQ(joinPath("/a", "b", "c.java"), "/a/b/c.java");
    EXPECT_EQ(joinPath("", "b"), "b");
    EXPECT_EQ(parentDirectory("/a/b.java"), "/a");
    EXPECT_EQ(parentDirectory("/b.java"), "/");
    EXPECT_EQ(fileNameOf("/a/b.java"), "b.java");
    EXPECT_EQ(withoutTrailingSeparator("/a//"), "/a");
    EXPECT_EQ(withoutTrailingSeparator("/"), "/");
}
