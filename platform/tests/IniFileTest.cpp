#include "platform/IniFile.h"
#include "platform/FileIO.h"
#include "platform/Paths.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/ScratchDir.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::IniFile;
using testing_support::ScratchDir;
using Names = std::vector<std::string>;

namespace {

// The names in a directory, sorted: what a write leaves beside its file.
Names namesIn(const std::string& directory)
{
    Names names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

ino_t inodeOf(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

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

// Two processes each add one to a number a hundred times, reading and writing under the lock:
// no addition is lost.
TEST(IniFile, ReadModifyWritesOfTwoProcessesNeverInterleave)
{
    ScratchDir dir;
    const auto path = dir.file("count.ini");
    auto count = [&] {
        for (int i = 0; i < 100; ++i) {
            IniFile ini(path);
            const auto update = ini.lockForUpdate();
            ini.writeInteger("S", "n", ini.readInteger("S", "n", 0) + 1);
        }
    };
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            count();
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    count();
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(IniFile(path).readInteger("S", "n", 0), 200);
}

// Each line is decoded on its own and written back as it was read unless it changed: a
// Windows-1252 line among UTF-8 ones, a stray CR, a line of another line end, the byte-order mark
// and a last line without a line end all survive a write elsewhere.
TEST(IniFile, UnchangedLinesKeepTheirBytes)
{
    const std::string original =
        "\xEF\xBB\xBF; Einstellungen f\xC3\xBCr J\xC3\xB6rg\r\n"
        "[DIRS]\r\n"
        "OUT_PATH=/home/j\xC3\xB6rg/out\r\n"
        "NOTE=Gr\xFC\xDF" "e aus Windows\r\n"
        "odd \r stray\r\n"
        "\r\n"
        "[HISTORY]\n"
        "History1=/a.java";
    ScratchDir dir;
    const auto path = dir.write("a.ini", original);
    IniFile ini(path);
    EXPECT_EQ(ini.readString("DIRS", "OUT_PATH", ""), "/home/j\xC3\xB6rg/out");
    EXPECT_EQ(ini.readString("DIRS", "NOTE", ""), "Gr\xC3\xBC\xC3\x9F" "e aus Windows");

    // Values as they stand change nothing, not even the file's inode.
    const ino_t before = inodeOf(path);
    ini.writeString("dirs", "note", "Gr\xC3\xBC\xC3\x9F" "e aus Windows");
    ini.writeStrings("DIRS", {{"OUT_PATH", " /home/j\xC3\xB6rg/out "}});
    ini.replaceSection("HISTORY", {{"History1", "/a.java"}});
    ini.deleteKey("HISTORY", "History9");
    ini.eraseSection("NoSuchSection");
    EXPECT_EQ(inodeOf(path), before);
    EXPECT_EQ(dir.read("a.ini"), original);

    ini.writeString("HISTORY", "History2", "/b.java");
    EXPECT_EQ(dir.read("a.ini"), original + "\r\nHistory2=/b.java\r\n");
    ini.writeString("DIRS", "NOTE", "Gr\xC3\xBC\xC3\x9F" "e");
    EXPECT_EQ(IniFile(path).readString("DIRS", "NOTE", ""), "Gr\xC3\xBC\xC3\x9F" "e");
    EXPECT_EQ(IniFile(path).readString("DIRS", "OUT_PATH", ""), "/home/j\xC3\xB6rg/out");

    // Bytes that are not UTF-8 would read back as other text: refused, the file untouched.
    const std::string now = dir.read("a.ini");
    EXPECT_THROW(ini.writeString("HISTORY", "History3", "/tmp/caf\xE9.java"), platform::IniWriteError);
    EXPECT_EQ(dir.read("a.ini"), now);
}

// A key of a line in the Windows code page reads as text and keeps its own bytes, until a write
// makes the line anew.
TEST(IniFile, KeysAsTheFileSpellsThem)
{
    ScratchDir dir;
    const auto path = dir.write("a.ini", "[Files]\r\n \xDC" "bung.java =1\r\nApp.java=1\r\n\xC3\xA4.java=\r\n");
    IniFile ini(path);
    EXPECT_EQ(ini.readSection("files"), (Names{"\xC3\x9C" "bung.java", "App.java", "\xC3\xA4.java"}));
    EXPECT_EQ(ini.readSectionKeyBytes("files"), (Names{"\xDC" "bung.java", "App.java", "\xC3\xA4.java"}));
    ini.writeString("Files", "\xC3\x9C" "bung.java", "0");
    ini.writeString("Files", "New.java", "1");
    EXPECT_EQ(ini.readSectionKeyBytes("Files"), (Names{"\xC3\x9C" "bung.java", "App.java", "\xC3\xA4.java", "New.java"}));
    EXPECT_TRUE(ini.readSectionKeyBytes("Missing").empty());
}

// Sections are found by name however many there are: the first of a name, also after sections
// were added and erased.
TEST(IniFile, TheFirstSectionOfANameIsTheOneFound)
{
    ScratchDir dir;
    const auto path = dir.write("a.ini", "[A]\nk=1\n[B]\nk=2\n[a]\nk=3\n[C]\nk=4\n");
    IniFile ini(path);
    EXPECT_EQ(ini.readString("a", "k", ""), "1");
    ini.eraseSection("A");
    EXPECT_EQ(ini.readString("A", "k", ""), "3");
    EXPECT_EQ(ini.readString("c", "k", ""), "4");
    ini.writeString("D", "k", "5");
    ini.eraseSection("B");
    EXPECT_EQ(ini.readString("d", "k", ""), "5");
    EXPECT_EQ(ini.readString("C", "k", ""), "4");
    EXPECT_EQ(ini.readString("B", "k", "none"), "none");
    EXPECT_EQ(dir.read("a.ini"), "[a]\nk=3\n[C]\nk=4\n\n[D]\nk=5\n");
}

// Deleting a key and rewriting a section keep the section's comment and blank lines, and the
// section keeps its place.
TEST(IniFile, DeletesAndRewritesKeepCommentsAndPlace)
{
    ScratchDir dir;
    const auto path = dir.write("a.ini", "[Pages]\n; my pages\nA=\n\n; the second\nB=\nC=\n\n[Other]\nx=1\n");
    IniFile ini(path);
    ini.deleteKey("Pages", "B");
    EXPECT_EQ(dir.read("a.ini"), "[Pages]\n; my pages\nA=\n\n; the second\nC=\n\n[Other]\nx=1\n");
    ini.replaceSection("pages", {{"C", ""}, {"A", ""}, {"D", "d"}});
    EXPECT_EQ(dir.read("a.ini"), "[Pages]\n; my pages\nC=\n\n; the second\nA=\nD=d\n\n[Other]\nx=1\n");
    ini.replaceSection("Pages", {{"D", "d"}});
    EXPECT_EQ(dir.read("a.ini"), "[Pages]\n; my pages\nD=d\n\n; the second\n\n[Other]\nx=1\n");
}

// A symbolic link named like the file (a dotfiles set-up) stays a link; its target is written,
// in the target's directory.
TEST(IniFile, WritesReachTheTargetOfALink)
{
    ScratchDir dir;
    const auto target = dir.write("dotfiles/meridole.ini", "[S]\nA=1\n");
    std::filesystem::create_directory(dir.file("config"));
    const auto link = dir.file("config/TELMAROX.INI");
    ASSERT_EQ(::symlink("../dotfiles/meridole.ini", link.c_str()), 0);

    IniFile ini(link);
    ini.writeString("S", "B", "2");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(dir.read("dotfiles/meridole.ini"), "[S]\nA=1\nB=2\n");
    EXPECT_EQ(namesIn(dir.file("config")), Names{"TELMAROX.INI"});
    EXPECT_EQ(namesIn(dir.file("dotfiles")), (Names{".meridole.ini.lock", "meridole.ini"}));
}

// A temporary file that a writer killed mid-write left is removed by the next write, under the
// lock; other files stay.
TEST(IniFile, LeftoversOfAKilledWriterAreRemoved)
{
    ScratchDir dir;
    const auto path = dir.write("a.ini", "[S]\nA=1\n");
    // A temporary file of a write of the name, its Xs become letters.
    const auto leftoverOf = [&dir](const std::string& name) {
        std::string temporary = platform::fileNameOf(platform::temporaryFilePattern(dir.file(name)));
        return temporary.replace(temporary.size() - 6, 6, "Xy12Zw");
    };
    dir.write(leftoverOf("a.ini"), "[S]\nA=half");
    dir.write(".a.ini.notes", "mine");
    dir.write(leftoverOf("b.ini"), "another file's");
    IniFile(path).writeString("S", "A", "1"); // no change: the lock is taken all the same
    Names left{".a.ini.lock", ".a.ini.notes", leftoverOf("b.ini"), "a.ini"};
    std::sort(left.begin(), left.end());
    EXPECT_EQ(namesIn(dir.path()), left);
}

// A write that fails part-way (the file size limit is reached) leaves the old file whole and no
// temporary file behind.
TEST(IniFile, AWriteFailingPartWayLeavesTheOldFileWhole)
{
    ScratchDir dir;
    const std::string old = "[S]\nA=1\n";
    const auto path = dir.write("a.ini", old);
    IniFile ini(path);
    {
        testing_support::FileSizeLimit limit(4096);
        EXPECT_THROW(ini.writeString("S", "Big", std::string(64 * 1024, 'x')), platform::IniWriteError);
    }
    EXPECT_TRUE(dir.read("a.ini") == old) << "the old content is not whole";
    EXPECT_EQ(ini.readString("S", "Big", "none"), "none");
    EXPECT_EQ(namesIn(dir.path()), (Names{".a.ini.lock", "a.ini"}));
}
