#include "platform/testing/ScopedVariables.h"
#include "platform/Endpoint.h"
#include "platform/FileIO.h"
#include "platform/LayeredDirectory.h"
#include "platform/ProgramDirs.h"
#include "platform/TempDirClaim.h"
#include "platform/testing/DeadEndpoint.h"
#include "platform/testing/ScratchDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

constexpr uid_t Nobody = 65534;

mode_t modeOf(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

std::string refusal(const std::string& path)
{
    try {
        checkPrivateDirectory(path);
    } catch (const TempDirError& error) {
        return error.what();
    }
    return {};
}

} // namespace

// The temporary directory, named or default, is the user's alone: group and others have no
// access at all, and another user's directory is refused.
TEST(Directories, TempDirectoryIsPrivateAndChecked)
{
    testing_support::ScratchDir scratch;
    const std::string dir = scratch.file("t");
    testing_support::ScopedVariables variables{{"MERIDOLE_TEMP_DIR", dir + "/"}};
    EXPECT_EQ(tempDirectory(), dir);
    EXPECT_EQ(modeOf(dir), 0700u);

    for (const mode_t mode : {0750, 0705, 0710, 0701, 0777}) {
        ::chmod(dir.c_str(), mode);
        EXPECT_THROW(tempDirectory(), TempDirError) << std::oct << mode;
    }
    ::chmod(dir.c_str(), 0700);
    EXPECT_EQ(refusal(dir), "");

    const std::string link = scratch.file("link");
    std::filesystem::create_directory_symlink(dir, link);
    EXPECT_EQ(refusal(link), "the temporary directory " + link + " is not a directory");

    // Others who may write to a folder above it could put a directory of theirs in its place.
    ::chmod(scratch.path().c_str(), 0777);
    EXPECT_EQ(refusal(dir), "the temporary directory " + dir + " cannot be used: other users may write to " + scratch.path());
    ::chmod(scratch.path().c_str(), 0700);

    if (::getuid() != 0)
        GTEST_SKIP() << "another user's directory needs root";
    ASSERT_EQ(::chown(dir.c_str(), Nobody, Nobody), 0);
    EXPECT_EQ(refusal(dir), "the temporary directory " + dir + " belongs to another user");
    EXPECT_THROW(tempDirectory(), TempDirError);
}

// A second workbench of the same user works in a private directory of its own beside the one
// the first holds, and that directory goes when it ends.
TEST(Directories, SecondWorkbenchGetsADirectoryOfItsOwn)
{
    testing_support::ScratchDir scratch;
    const std::string dir = scratch.file("t");
    testing_support::ScopedVariables variables{{"MERIDOLE_TEMP_DIR", dir}};
    std::string secondPath;
    {
        TempDirClaim first;
        EXPECT_EQ(first.path(), dir);
        EXPECT_FALSE(first.ownDirectory());
        {
            TempDirClaim second;
            secondPath = second.path();
            EXPECT_TRUE(second.ownDirectory());
            EXPECT_EQ(secondPath.rfind(dir + ".", 0), 0u) << secondPath;
            EXPECT_EQ(modeOf(secondPath), 0700u);
            EXPECT_EQ(refusal(secondPath), "");
        }
        EXPECT_FALSE(std::filesystem::exists(secondPath));
    }
    // The first one ended: its directory is free again, and stays.
    TempDirClaim again;
    EXPECT_EQ(again.path(), dir);
    EXPECT_TRUE(std::filesystem::exists(dir));
}

// When someone else made the default directory first, the workbench makes a private one and
// goes on; a directory the user named is refused instead.
TEST(Directories, DefaultTakenBySomeoneElseIsReplaced)
{
    testing_support::ScratchDir scratch;
    testing_support::ScopedVariables variables{{"MERIDOLE_TEMP_DIR", std::nullopt}, {"XDG_RUNTIME_DIR", std::nullopt}, {"TMPDIR", scratch.path()}};
    const std::string taken = scratch.file("meridole-" + std::to_string(::getuid()));
    ASSERT_EQ(tempDirectoryPath(), taken);
    ASSERT_EQ(::mkdir(taken.c_str(), 0777), 0);
    ::chmod(taken.c_str(), 0777);
    if (::getuid() == 0) {
        ASSERT_EQ(::chown(taken.c_str(), Nobody, Nobody), 0);
    }

    {
        TempDirClaim claim;
        EXPECT_NE(claim.path(), taken);
        EXPECT_TRUE(claim.ownDirectory());
        EXPECT_EQ(refusal(claim.path()), "");
    }

    testing_support::ScopedVariables named{{"MERIDOLE_TEMP_DIR", taken}};
    EXPECT_THROW(TempDirClaim(), TempDirError);
}

// Claiming the directory at start removes the sockets of workbenches that died.
TEST(Directories, StartRemovesSocketsOfDeadWorkbenches)
{
    testing_support::ScratchEnvironment environment;
    const EndpointId dead = testing_support::leaveDeadEndpoint();
    ASSERT_TRUE(std::filesystem::exists(endpointPath(dead)));

    TempDirClaim claim;
    EXPECT_EQ(claim.path(), environment.tempDir());
    EXPECT_FALSE(std::filesystem::exists(endpointPath(dead)));
}

TEST(Directories, ExportedForChildren)
{
    testing_support::ScratchDir scratch;
    const std::string dir = scratch.file("t");
    testing_support::ScopedVariables variables{{"MERIDOLE_TEMP_DIR", dir}, {"TMPDIR", std::nullopt}};
    exportTempDirectory();
    EXPECT_EQ(std::string(std::getenv("TMPDIR")), dir);
    EXPECT_EQ(std::string(std::getenv("MERIDOLE_TEMP_DIR")), dir);
    EXPECT_EQ(systemTempPath(), dir);
}

TEST(Directories, ConfigDirectoryFromEnvironment)
{
    testing_support::ScratchDir scratch;
    testing_support::ScopedVariables variables{{"MERIDOLE_CONFIG_DIR", scratch.file("cfg")}};
    EXPECT_EQ(configFile("TELMAROX.INI"), scratch.file("cfg") + "/TELMAROX.INI");
    EXPECT_EQ(modeOf(scratch.file("cfg")), 0700u);
    EXPECT_EQ(programDirectory().back(), '/');
}

// What the system writes beside its program tree goes to the user's own data directory, made
// private like the configuration directory.
TEST(Directories, DataDirectoryIsTheUsersOwn)
{
    testing_support::ScratchDir scratch;
    {
        testing_support::ScopedVariables variables{{"XDG_DATA_HOME", scratch.file("xdg/")}};
        EXPECT_EQ(dataDirectory(), scratch.file("xdg/meridole"));
        EXPECT_EQ(modeOf(scratch.file("xdg/meridole")), 0700u);
        EXPECT_EQ(dataPath("DATA/Jav.key"), scratch.file("xdg/meridole/DATA/Jav.key"));
    }
    testing_support::ScopedVariables variables{{"XDG_DATA_HOME", std::nullopt}, {"HOME", scratch.file("home")}};
    EXPECT_EQ(dataDirectory(), scratch.file("home/.local/share/meridole"));
    EXPECT_EQ(modeOf(scratch.file("home/.local/share/meridole")), 0700u);
}

// A settings or data folder that others may change is neither read nor written: a fresh private
// folder in the temporary directory takes its place for the rest of the process, children are
// pointed to it, and the refusal is reported once.
TEST(Directories, UserFoldersThatOthersMayChangeAreReplaced)
{
    testing_support::ScratchDir scratch;
    const std::string temp = scratch.file("tmp");
    ASSERT_EQ(::mkdir(temp.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(scratch.file("open").c_str(), 0700), 0);
    ::chmod(scratch.file("open").c_str(), 0777);
    testing_support::ScopedVariables variables{{"MERIDOLE_TEMP_DIR", temp},
                                               {"MERIDOLE_CONFIG_DIR", std::nullopt},
                                               {"MERIDOLE_DATA_DIR", std::nullopt},
                                               {"XDG_CONFIG_HOME", scratch.file("open/cfg")},
                                               {"XDG_DATA_HOME", scratch.file("data")}};
    takeRefusedFolders();

    const std::string settings = configDirectory();
    EXPECT_EQ(settings.rfind(temp + "/settings.", 0), 0u) << settings;
    EXPECT_EQ(modeOf(settings), 0700u);
    EXPECT_FALSE(std::filesystem::exists(scratch.file("open/cfg")));
    EXPECT_EQ(configFile("TELMAROX.INI"), settings + "/TELMAROX.INI");
    EXPECT_EQ(dataDirectory(), scratch.file("data/meridole"));

    const std::vector<RefusedFolder> refused = takeRefusedFolders();
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].folder, UserFolder::Settings);
    EXPECT_EQ(refused[0].wanted, scratch.file("open/cfg/meridole"));
    EXPECT_EQ(refused[0].why.text(), "other users may write to " + scratch.file("open"));
    EXPECT_EQ(refused[0].replacement, settings);
    EXPECT_TRUE(takeRefusedFolders().empty());
    EXPECT_EQ(refusedFolderPath(UserFolder::Settings), scratch.file("open/cfg/meridole"));

    exportUserFolders();
    EXPECT_EQ(std::string(std::getenv("MERIDOLE_CONFIG_DIR")), settings);
    EXPECT_EQ(std::getenv("MERIDOLE_DATA_DIR"), nullptr);
    EXPECT_EQ(configDirectory(), settings);
    EXPECT_TRUE(takeRefusedFolders().empty());
}

// Folders named in MERIDOLE_CONFIG_DIR and MERIDOLE_DATA_DIR are checked as well; one refused
// folder wanted for both gets a replacement and a report for each.
TEST(Directories, NamedFoldersAreCheckedAndEachKindReplacedOnItsOwn)
{
    testing_support::ScratchDir scratch;
    const std::string temp = scratch.file("tmp");
    ASSERT_EQ(::mkdir(temp.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(scratch.file("open").c_str(), 0700), 0);
    ::chmod(scratch.file("open").c_str(), 0777);
    testing_support::ScopedVariables variables{{"MERIDOLE_TEMP_DIR", temp},
                                               {"MERIDOLE_CONFIG_DIR", scratch.file("open/both")},
                                               {"MERIDOLE_DATA_DIR", scratch.file("open/both")}};
    takeRefusedFolders();
    const std::string settings = configDirectory();
    const std::string data = dataDirectory();
    EXPECT_EQ(settings.rfind(temp + "/settings.", 0), 0u) << settings;
    EXPECT_EQ(data.rfind(temp + "/data.", 0), 0u) << data;
    EXPECT_EQ(takeRefusedFolders().size(), 2u);
}

// A file of the user's copy is read before the tree's default, and writes reach only the copy.
TEST(Directories, UsersCopyIsReadBeforeTheDefaultAndWritten)
{
    testing_support::ScratchDir scratch;
    scratch.write("tree/DATA/Gr1.kwd", "shipped");
    scratch.write("tree/DATA/Gr2.kwd", "shipped");
    scratch.write("xdg/meridole/DATA/Gr2.kwd", "own");
    testing_support::ScopedVariables variables{{"XDG_DATA_HOME", scratch.file("xdg")},
                                               {"MERIDOLE_PROGRAM_DIR", scratch.file("tree")}};
    const LayeredDirectory data = LayeredDirectory::ofProgramTree("DATA");
    EXPECT_EQ(data.readPath("Gr1.kwd"), scratch.file("tree/DATA/Gr1.kwd"));
    EXPECT_EQ(data.readPath("Gr2.kwd"), scratch.file("xdg/meridole/DATA/Gr2.kwd"));
    EXPECT_EQ(data.readPath("Gr3.kwd"), scratch.file("tree/DATA/Gr3.kwd")); // missing in both

    std::filesystem::remove_all(scratch.file("xdg/meridole/DATA"));
    writeFileAtomically(data.writePath("Gr1.kwd"), "changed");
    EXPECT_EQ(scratch.read("xdg/meridole/DATA/Gr1.kwd"), "changed");
    EXPECT_EQ(data.readPath("Gr1.kwd"), scratch.file("xdg/meridole/DATA/Gr1.kwd"));
    EXPECT_EQ(scratch.read("tree/DATA/Gr1.kwd"), "shipped");
}
