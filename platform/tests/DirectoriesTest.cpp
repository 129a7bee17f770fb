#include "platform/ProgramDirs.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace platform;

TEST(Directories, TempDirectoryIsPrivateAndChecked)
{
    testing_support::ScratchDir scratch;
    const std::string dir = scratch.file("t");
    setenv("MERIDOLE_TEMP_DIR", (dir + "/").c_str(), 1);
    EXPECT_EQ(tempDirectory(), dir);
    struct stat info {};
    ASSERT_EQ(stat(dir.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    chmod(dir.c_str(), 0777);
    EXPECT_THROW(tempDirectory(), TempDirError);
    chmod(dir.c_str(), 0700);

    const char* oldTmp = getenv("TMPDIR");
    const std::string savedTmp = oldTmp ? oldTmp : "";
    exportTempDirectory();
    EXPECT_EQ(std::string(getenv("TMPDIR")), dir);
    EXPECT_EQ(systemTempPath(), dir);
    unsetenv("MERIDOLE_TEMP_DIR");
    if (oldTmp)
        setenv("TMPDIR", savedTmp.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

TEST(Directories, ConfigDirectoryFromEnvironment)
{
    testing_support::ScratchDir scratch;
    setenv("MERIDOLE_CONFIG_DIR", scratch.file("cfg").c_str(), 1);
    EXPECT_EQ(configFile("TELMAROX.INI"), scratch.file("cfg") + "/TELMAROX.INI");
    struct stat info {};
    ASSERT_EQ(stat(scratch.file("cfg").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    unsetenv("MERIDOLE_CONFIG_DIR");
    EXPECT_EQ(programDirectory().back(), '/');
}
