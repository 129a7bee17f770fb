// The program tree's DATA and WIZARD are known by what they are, not by how a path spells them:
// reached through a bind mount, a link or a subfolder of either they are refused, and a folder
// that merely has the same name is not. A bind mount needs root; skipped otherwise.
#include "workbench/Core/ProgramDataDirectories.h"

#include "platform/Descriptor.h"
#include "platform/testing/ScopedVariables.h"
#include "platform/testing/ScratchDir.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A folder bound onto another for the object's lifetime, also when the test fails.
class BindMount {
public:
    BindMount(const std::string& folder, const std::string& onto) : onto_(onto)
    {
        mounted_ = ::mount(folder.c_str(), onto.c_str(), nullptr, MS_BIND, nullptr) == 0;
    }
    ~BindMount()
    {
        if (mounted_)
            ::umount2(onto_.c_str(), MNT_DETACH);
    }
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;

    bool mounted() const { return mounted_; }

private:
    std::string onto_;
    bool mounted_ = false;
};

} // namespace

TEST(ProgramDataFolders, KnownByWhatTheyAreNotByTheirSpelling)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a bind mount needs root";
    // Made first, so it is removed only after the mounts are gone.
    testing_support::ScratchDir scratch;
    scratch.write("tree/DATA/sub/Foo.java", "class Foo {}\n");
    scratch.write("tree/WIZARD/WIZARD.WIZ", "");
    for (const char* folder : {"same/DATA", "same/WIZARD", "mnt-data", "mnt-wizard"})
        fs::create_directories(scratch.file(folder));
    fs::create_directory_symlink(scratch.file("tree/DATA"), scratch.file("link-data"));
    fs::create_symlink(scratch.file("tree/DATA/sub/Foo.java"), scratch.file("Foo.java"));
    fs::create_symlink("tree/WIZARD/New.java", scratch.file("New.java")); // leads nowhere yet
    testing_support::ScopedVariables programDir("MERIDOLE_PROGRAM_DIR", scratch.file("tree"));
    const BindMount data(scratch.file("tree/DATA"), scratch.file("mnt-data"));
    const BindMount wizard(scratch.file("tree/WIZARD"), scratch.file("mnt-wizard"));
    ASSERT_TRUE(data.mounted() && wizard.mounted());

    const std::pair<const char*, bool> files[] = {
        {"tree/DATA/sub/Foo.java", true},
        {"tree/WIZARD/New.java", true},
        {"tree/DATA/sub/not/made/yet/New.java", true},
        {"mnt-data/New.java", true},
        {"mnt-data/sub/Foo.java", true},
        {"mnt-data/sub/not/made/New.java", true},
        {"mnt-wizard/WIZARD.WIZ", true},
        {"link-data/sub/New.java", true},
        {"Foo.java", true}, // a link to a file in DATA
        {"New.java", true}, // a link to a name in WIZARD
        {"mnt-data/../Other.java", false},
        {"same/DATA/New.java", false},
        {"same/WIZARD/sub/New.java", false},
        {"tree/New.java", false},
        {"tree/DATA", false}, // the folder itself lies in the tree, not in DATA
    };
    for (const auto& [file, programData] : files)
        EXPECT_EQ(workbench::IsProgramDataFile(scratch.file(file)), programData) << file;

    const std::pair<const char*, bool> folders[] = {
        {"mnt-data", true}, {"mnt-data/sub", true}, {"mnt-wizard", true}, {"link-data/sub", true},
        {"tree/DATA", true}, {"same/DATA", false}, {"tree", false}, {"", false},
    };
    for (const auto& [folder, programData] : folders) {
        const platform::Descriptor opened(::open(scratch.file(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        ASSERT_TRUE(opened) << folder;
        EXPECT_EQ(workbench::IsProgramDataFolder(opened.get()), programData) << folder;
    }
    const platform::Descriptor root(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    EXPECT_FALSE(workbench::IsProgramDataFolder(root.get()));
}
