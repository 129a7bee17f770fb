#pragma once
// Two local users in a test of the workbench (as root only): A owns the home and settings folders
// and runs the workbench; M owns shared folders that everyone may write, and plants links there.
#include "platform/testing/ActingAsUser.h"
#include "platform/testing/LocalUsers.h"
#include "platform/testing/ScratchDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace workbench::testing {

class TwoUsers {
public:
    static constexpr uid_t M = testing_support::UserM;
    static constexpr uid_t A = testing_support::UserA;

    TwoUsers(const testing_support::ScratchDir& files, const testing_support::ScratchEnvironment& environment)
        : files_(files), environment_(environment)
    {
    }

    // The scratch folder is readable by both; its "home" (with what was written there so far)
    // and the settings become A's.
    void GiveHomeAndSettingsToA() const
    {
        ::chmod(files_.path().c_str(), 0755);
        std::filesystem::create_directories(files_.file("home"));
        testing_support::giveTreeTo(files_.file("home"), A);
        testing_support::giveTreeTo(environment_.root().path(), A);
    }
    // A folder of M's that everyone may write.
    std::string SharedFolderOfM(const std::string& name) const
    {
        const std::string folder = files_.file(name);
        std::filesystem::create_directories(folder);
        EXPECT_EQ(::chown(folder.c_str(), M, M), 0);
        EXPECT_EQ(::chmod(folder.c_str(), 0777), 0);
        return folder;
    }
    static void PlantLinkOfM(const std::string& link, const std::string& target)
    {
        ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
        ASSERT_EQ(::lchown(link.c_str(), M, M), 0);
    }

private:
    const testing_support::ScratchDir& files_;
    const testing_support::ScratchEnvironment& environment_;
};

} // namespace workbench::testing
