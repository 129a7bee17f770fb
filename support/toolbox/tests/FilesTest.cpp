/*
 * Checks the file functions against real files in a ScratchDir, in the case tables both directly
 * and through the C entry. ShortString cuts at 255 bytes, so scratch paths must stay shorter or
 * the two calls would see different paths. Permissions that matter are set with chmod, which the
 * umask does not affect.
 */
#include "toolbox/Toolbox.h"
#include "toolbox/ToolboxExports.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

using testing_support::ScratchDir;
using toolbox::ShortString;

namespace {

// Sets access and modification time alike. A failed ASSERT leaves only this helper; the calling
// test goes on.
void setModificationTime(const std::string& path, time_t seconds)
{
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

mode_t permissionsOf(const std::string& path)
{
    // Zeroed, so a failed stat reads as mode 0. The mask below drops the file type bits.
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

} // namespace

TEST(ToolboxFiles, FileExists)
{
    ScratchDir dir;
    const std::string file = dir.write("src/App.java", "class App {}");
    const std::string ancient = dir.write("src/Ancient.java", "");
    const std::string future = dir.write("src/Future.java", "");
    setModificationTime(ancient, -5'000'000'000LL); // before 1900
    setModificationTime(future, 400'000'000'000LL); // beyond year 9999
    dir.write("wild/b.txt", "");
    std::filesystem::create_directories(dir.file("wild/a.dir"));
    // Unescaped, the pattern x[1].* would look for x1.txt and miss this file.
    dir.write("brackets/x[1].txt", "");

    struct Case { std::string path; bool exists; };
    const Case cases[] = {
        {file, true},
        {ancient, true},  // the date of a file never makes it missing
        {future, true},
        {dir.file("src"), false},
        {dir.file("src/Missing.java"), false},
        {"", false},
        {dir.file("src/*.java"), true},
        {dir.file("src/A?p.java"), true},
        {dir.file("src/*.class"), false},
        {dir.file("wild/*"), false},      // first match is the directory a.dir
        {dir.file("wild/*.txt"), true},
        {dir.file("brackets/x[1].*"), true}, // only * and ? are wildcards
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(toolbox::fileExists(c.path), c.exists);
        // The temporary ShortString lives until the full expression ends, so its pointer is valid
        // for the whole call.
        EXPECT_EQ(Fcs_FileExists(ShortString(c.path).data()), c.exists);
    }
}

TEST(ToolboxFiles, AttributesFromLinuxFiles)
{
    ScratchDir dir;
    const std::string plain = dir.write("plain.txt", "x");
    const std::string hidden = dir.write(".hidden", "x");
    // Given mode 0444 below. The attribute comes from the mode bits, not from an access check, so
    // the case also holds for root.
    const std::string readOnly = dir.write("ro.txt", "x");
    ::chmod(readOnly.c_str(), 0444);
    std::filesystem::create_directories(dir.file(".config"));

    using namespace toolbox;
    // The expected bits are exact. The scratch directory must give faDirectory alone, so its own
    // name may not start with a dot.
    struct Case { std::string path; int32_t attr; };
    const Case cases[] = {
        {plain, faArchive},
        {hidden, faArchive | faHidden},
        {readOnly, faArchive | faReadOnly},
        {dir.path(), faDirectory},
        {dir.file(".config"), faDirectory | faHidden},
        {dir.file(".config/"), faDirectory | faHidden},
        {dir.file("missing"), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(fileGetAttr(c.path), c.attr);
        EXPECT_EQ(Fcs_FileGetAttr(ShortString(c.path).data()), c.attr);
    }
}

TEST(ToolboxFiles, SetAttrChangesOnlyWriteBits)
{
    ScratchDir dir;
    const std::string file = dir.write("a.txt", "x");
    ::chmod(file.c_str(), 0664);

    Fcs_FileSetAttr(toolbox::faReadOnly | toolbox::faArchive, ShortString(file).data());
    // 0664 without its three write bits; faArchive in the request changes nothing.
    EXPECT_EQ(permissionsOf(file), 0444u);
    EXPECT_EQ(toolbox::fileGetAttr(file), toolbox::faReadOnly | toolbox::faArchive);

    toolbox::fileSetAttr(file, toolbox::faArchive | toolbox::faHidden); // hidden cannot be set
    // Only the owner's write bit returns: 0444 becomes 0644, not the initial 0664.
    EXPECT_EQ(permissionsOf(file), 0644u);
    EXPECT_EQ(toolbox::fileGetAttr(file), toolbox::faArchive);
    EXPECT_TRUE(toolbox::fileExists(file));

    Fcs_FileSetAttr(toolbox::faReadOnly, ShortString(dir.file("missing")).data()); // silent
}

TEST(ToolboxFiles, CreateDirMakesOneLevel)
{
    ScratchDir dir;
    // Creates the directory that the "exists already" check below relies on.
    EXPECT_TRUE(Fcs_CreateDir(ShortString(dir.file("new")).data()));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("new")));
    EXPECT_FALSE(toolbox::createDir(dir.file("new")));            // exists already
    EXPECT_FALSE(toolbox::createDir(dir.file("missing/child")));  // parent missing
    EXPECT_FALSE(toolbox::createDir(""));
}
