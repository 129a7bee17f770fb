#include "LinkText.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

using namespace linkcore;

TEST(LinkText, StoredTextsStayInTheirFieldAndWhole)
{
    struct Case {
        std::string text;
        std::string stored;
    };
    std::string twoByte;
    for (int i = 0; i < 10; ++i)
        twoByte += "ü"; // 20 bytes
    const Case cases[] = {
        {"Übung", "Übung"},
        {"", ""},
        {std::string(20, 'a'), std::string(15, 'a')},    // cut to the field less its zero byte
        {"x" + twoByte, "x" + twoByte.substr(0, 14)},     // never half a character
        {std::string("ab\0cd", 5), "ab"},                  // the zero byte ends the text
    };
    for (const Case& c : cases) {
        char block[18];
        std::memset(block, '#', sizeof block);
        storeText(block, 16, c.text);
        EXPECT_EQ(readText(block, 16), c.stored) << c.text;
        EXPECT_EQ(block[16], '#') << "wrote past the field for " << c.text;
        EXPECT_EQ(block[15], '\0');
    }
}

TEST(LinkText, ShorterTextClearsWhatAnOlderOneLeft)
{
    char field[16];
    storeText(field, "Hello world");
    storeText(field, "Hi");
    EXPECT_EQ(std::string(field, sizeof field), std::string("Hi") + std::string(14, '\0'));
}

TEST(LinkText, UnfinishedFieldIsReadToItsEnd)
{
    char field[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(readText(field), "abcd");
}

// What the Java side reads character by character: UTF-16 units, then 0.
TEST(LinkText, JavaSideReadsUtf16Units)
{
    char field[32];
    storeText(field, "Ä😀b");
    const char16_t expected[] = {u'Ä', 0xD83D, 0xDE00, u'b', 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(textUnitAt(field, sizeof field, i), expected[i]) << i;
    EXPECT_EQ(textUnitAt(field, sizeof field, -1), 0);

    // A writer that left Windows-1252 bytes: read as that code page.
    const char legacy[] = "\xDC" "bung";
    EXPECT_EQ(textUnitAt(legacy, sizeof legacy, 0), u'Ü');
}

TEST(LinkText, JavaStringsBecomeUtf8)
{
    EXPECT_EQ(utf16ToUtf8(u"Übung"), "Übung");
    EXPECT_EQ(utf16ToUtf8(u"😀"), "😀");
    const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC00};
    EXPECT_EQ(utf16ToUtf8(std::u16string_view(lone, 4)), "a\uFFFDb\uFFFD");
}
