// The C++ side of the applet viewer: page addresses and page files.
#include "java/appletviewer/AppletHost.h"

#include "platform/testing/ScratchDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

// Page addresses are file URLs of the whole absolute path, its case kept, every byte outside
// the unreserved characters percent-encoded; nothing is cut.
TEST(AppletHost, PageUrlsKeepTheWholePathEncoded)
{
    const std::string longPath = "/" + std::string(300, 'd') + "/VIVERER.html";
    const struct {
        std::string path;
        std::string url;
    } cases[] = {
        {"/IDE/OUTPUT/App.html", "file:///IDE/OUTPUT/App.html"},
        {"/tmp/a b/P.html", "file:///tmp/a%20b/P.html"},
        {"/x/it's;$(x)/V.html", "file:///x/it%27s%3B%24%28x%29/V.html"},
        {"/x/a\"b<c>#?%&+=@,!*/V.html", "file:///x/a%22b%3Cc%3E%23%3F%25%26%2B%3D%40%2C%21%2A/V.html"},
        {"/Über/ä-_.~.html", "file:///%C3%9Cber/%C3%A4-_.~.html"},
        {"/x/line\nbreak/V.html", "file:///x/line%0Abreak/V.html"},
        {longPath, "file://" + longPath},
    };
    for (const auto& c : cases)
        EXPECT_EQ(applethost::PageUrl(c.path), c.url) << c.path;
}

// A page is written whole and in place of what bore its name: an old page, or a link planted
// under that name, whose target stays untouched.
TEST(AppletHost, PagesReplaceOldPagesAndPlantedLinks)
{
    testing_support::ScratchDir dir;
    const std::string page = dir.file("VIVERER.html");

    dir.write("VIVERER.html", "old page");
    applethost::WritePage(page, "new page");
    EXPECT_EQ(dir.read("VIVERER.html"), "new page");

    const std::string victim = dir.write("victim.txt", "keep me");
    fs::remove(page);
    fs::create_symlink(victim, page);
    applethost::WritePage(page, "page");
    EXPECT_FALSE(fs::is_symlink(page));
    EXPECT_EQ(dir.read("VIVERER.html"), "page");
    EXPECT_EQ(dir.read("victim.txt"), "keep me");

    fs::remove(page);
    fs::create_directory(dir.file("elsewhere"));
    fs::create_symlink(dir.file("elsewhere"), page);
    applethost::WritePage(page, "page");
    EXPECT_FALSE(fs::is_symlink(page));
    EXPECT_TRUE(fs::is_empty(dir.file("elsewhere")));

    EXPECT_TRUE(applethost::Runnable("/bin/sh"));
    EXPECT_FALSE(applethost::Runnable(page));
    EXPECT_FALSE(applethost::Runnable(dir.path()));
}
