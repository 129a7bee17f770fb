#include "platform/IniFile.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using platform::IniFile;
using testing_support::ScratchDir;

TEST(IniFile, NamesWithoutCaseAndTrimmedValues)
{
    ScratchDir dir;
    const auto path = dir.write("a.ini", "[Dirs]\r\n  Javac_Path =  /usr/lib/jvm/k  \r\nX=1\r\n");
    IniFile ini(path);
    EXPECT_EQ(ini.readString("DIRS", "JAVAC_PATH", "d"), "/usr/lib/jvm/k");
    EXPECT_EQ(ini.readString("dirs", "missing", "d"), "d");
    EXPECT_EQ(ini.readString("other", "X", "d"), "d");
}

TEST(IniFile, AppendAndKeepPlaceOrderAndLineEnds)
{
    ScratchDir dir;
    const auto path = dir.write("a.ini", "[S]\r\nA=1\r\nB=2\r\n\r\n[T]\r\nC=3\r\n");
    IniFile ini(path);
    ini.writeString("s", "a", "10");
    ini.writeString("S", "New", "x");
    ini.writeString("U", "K", "v");
    EXPECT_EQ(dir.read("a.ini"), "[S]\r\nA=10\r\nB=2\r\nNew=x\r\n\r\n[T]\r\nC=3\r\n\r\n[U]\r\nK=v\r\n");
    IniFile again(path);
    EXPECT_EQ(again.readSection("S"), (std::vector<std::string>{"A", "B", "New"}));
}

TEST(IniFile, IntegersAndBooleans)
{
    struct Case { const char* text; int32_t expected; };
    const Case cases[] = {{"42", 42}, {" -7 ", -7}, {"0x1F", 31}, {"0XfF", 255}, {"$10", 16},
                          {"abc", -1}, {"12abc", -1}, {"", -1}, {"99999999999", -1}};
    ScratchDir dir;
    IniFile ini(dir.file("n.ini"));
    for (const Case& c : cases) {
        ini.writeString("N", "k", c.text);
        EXPECT_EQ(ini.readInteger("N", "k", -1), c.expected) << c.text;
    }
    EXPECT_EQ(ini.readInteger("N", "missing", 5), 5);
    ini.writeBool("N", "b", true);
    EXPECT_EQ(ini.readString("N", "b", ""), "1");
    EXPECT_TRUE(ini.readBool("N", "b", false));
    ini.writeString("N", "b", "junk");
    EXPECT_TRUE(ini.readBool("N", "b", true));
    EXPECT_FALSE(ini.readBool("N", "b", false));
}

TEST(IniFile, EraseDeleteAndReplaceSection)
{
    ScratchDir dir;
    const auto path = dir.write("a.ini", "[P]\nMyButton1=a\nButton1=b\nC=c\n[Q]\nx=1\n");
    IniFile ini(path);
    ini.deleteKey("p", "button1");
    EXPECT_EQ(ini.readSectionValues("P"), (std::vector<std::string>{"MyButton1=a", "C=c"}));
    ini.replaceSection("P", {{"C", "c"}, {"Z", ""}});
    EXPECT_EQ(IniFile(path).readSectionValues("P"), (std::vector<std::string>{"C=c", "Z="}));
    ini.eraseSection("q");
    EXPECT_FALSE(IniFile(path).sectionExists("Q"));
}

TEST(IniFile, FailedWriteRaisesAndLeavesFileWhole)
{
    ScratchDir dir;
    const auto path = dir.write("ro.ini", "[S]\nA=1\n");
    ::chmod(path.c_str(), 0444);
    IniFile ini(path);
    try {
        ini.writeString("S", "A", "2");
        FAIL() << "no error";
    } catch (const platform::IniWriteError& error) {
        EXPECT_EQ(std::string(error.what()), "Unable to write to " + path);
    }
    EXPECT_EQ(ini.readString("S", "A", ""), "1");
    EXPECT_EQ(dir.read("ro.ini"), "[S]\nA=1\n");
    IniFile missingDir(dir.file("no/such/dir.ini"));
    EXPECT_THROW(missingDir.eraseSection("S"), platform::IniWriteError);
}

TEST(IniFile, SeveralKeysInOneWriteKeepTheSectionsPlace)
{
    ScratchDir dir;
    const auto path = dir.write("a.ini", "[A]\n; note\nx=1\n\n[B]\ny=2\n");
    IniFile ini(path);
    ini.writeStrings("a", {{"X", "5"}, {"z", "6"}});
    EXPECT_EQ(dir.read("a.ini"), "[A]\n; note\nx=5\nz=6\n\n[B]\ny=2\n");
}
