// The one rule for the browser a setting names: an absolute path to an executable file, or a
// command found on PATH; nothing else names a browser.
#include "editor/settings/BrowserLocator.h"

#include "platform/Paths.h"
#include "platform/testing/ScopedVariables.h"
#include "platform/testing/ScratchDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(BrowserLocator, AnAbsoluteProgramOrACommandOnPath)
{
    testing_support::ScratchDir dir;
    const std::string browser = dir.write("bin/browser", "#!/bin/sh\nexit 0\n");
    fs::permissions(browser, fs::perms::owner_all, fs::perm_options::replace);
    const std::string plain = dir.write("bin/plain", "#!/bin/sh\nexit 0\n");
    fs::permissions(plain, fs::perms::owner_read, fs::perm_options::replace);
    testing_support::ScopedVariables path("PATH", dir.file("bin") + ":/usr/bin:/bin");
    // A relative path names a different file from every working directory: never taken, even
    // where it leads to a program.
    const fs::path before = fs::current_path();
    fs::current_path(dir.path());

    struct Case {
        std::string setting;
        std::string program;
    };
    const Case cases[] = {
        {browser, browser},
        {"browser", browser},
        {"sh", platform::findOnPath("sh")},
        {plain, ""},
        {"plain", ""},
        {dir.file("missing"), ""},
        {"no-such-browser-anywhere", ""},
        {"bin/browser", ""},
        {"./bin/browser", ""},
        {dir.file("bin"), ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findBrowserProgram(c.setting), c.program) << "setting: " << c.setting;
    fs::current_path(before);
}
