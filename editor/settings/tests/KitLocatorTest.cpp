/*
 * Builds small fake Java kits and checks which one findJavaKit picks: JAVA_HOME first, then the
 * default link given as argument, then the kit of the javac on PATH, and an empty string if none
 * fits.
 */
#include "platform/testing/ScopedVariables.h"
#include "editor/settings/KitLocator.h"

#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

using testing_support::ScratchDir;
namespace fs = std::filesystem;

namespace {

// The file must be executable to pass for a compiler; its contents do not matter.
std::string makeKit(const ScratchDir& dir, const std::string& name)
{
    const std::string javac = dir.write(name + "/bin/javac", "#!/bin/sh\n");
    fs::permissions(javac, fs::perms::owner_all);
    return dir.file(name);
}

} // namespace

TEST(KitLocator, OrderOfTheSources)
{
    ScratchDir dir;
    const std::string homeKit = makeKit(dir, "home-kit");
    const std::string linkedKit = makeKit(dir, "jvm/real-kit");
    const std::string defaultLink = dir.file("jvm/default-java");
    fs::create_directory_symlink(linkedKit, defaultLink);
    const std::string pathKit = makeKit(dir, "path-kit");
    fs::create_directories(dir.file("bin"));
    // Only the link's target tells where the kit is: without resolving it, the search would end at
    // the scratch directory above bin.
    fs::create_symlink(pathKit + "/bin/javac", dir.file("bin/javac"));
    const std::string missingLink = dir.file("no/default-java");

    testing_support::ScopedVariables path("PATH", dir.file("bin"));
    {
        testing_support::ScopedVariables home("JAVA_HOME", homeKit + "/");
        EXPECT_EQ(findJavaKit(defaultLink), homeKit);
    }
    {
        // A JAVA_HOME that holds no kit is passed over like an unset one.
        testing_support::ScopedVariables home("JAVA_HOME", dir.file("not-a-kit"));
        EXPECT_EQ(findJavaKit(defaultLink), defaultLink); // the link, not its target
        EXPECT_EQ(findJavaKit(missingLink), pathKit);     // javac's links resolved
    }
    testing_support::ScopedVariables noHome("JAVA_HOME", std::nullopt);
    EXPECT_EQ(findJavaKit(missingLink), pathKit);
    testing_support::ScopedVariables emptyPath("PATH", dir.file("empty"));
    EXPECT_EQ(findJavaKit(missingLink), "");
}
