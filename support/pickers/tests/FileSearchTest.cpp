/*
 * Each test builds a small tree in a ScratchDir, runs FileSearch over it and compares the returned
 * path, with an empty string standing for no match. Walk passes a callback that logs the
 * directories, so a test can check where a search went as well as what it found. Two tests change
 * process-wide environment variables and put them back or clear them at the end. The part of the
 * owner test that gives files away runs only as root.
 */
#include "support/pickers/FileSearch.h"

#include "platform/testing/ScratchDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using pickers::FileSearch;
using testing_support::ScratchDir;
namespace fs = std::filesystem;

namespace {

// A search that records the directories it was shown.
struct Walk {
    // Grows with each call of find, so every check starts from a fresh Walk.
    std::vector<std::string> seen;
    std::string find(const std::vector<std::string>& roots, const std::string& name)
    {
        FileSearch search(roots);
        // Returning true lets the search go on; false would cancel it.
        return search.find(name, [this](const std::string& dir) {
            seen.push_back(dir);
            return true;
        });
    }
};

} // namespace

TEST(FileSearch, BreadthFirstFindsTheShallowestFileBeforeDeeperOnes)
{
    ScratchDir tree;
    tree.write("a/b/c/javac", "deep");
    // Last by name but nearest to the root: a depth-first walk in name order would return
    // a/b/c/javac instead.
    tree.write("z/javac", "shallow");
    tree.write("m/n/javac", "middle");
    EXPECT_EQ(FileSearch({tree.path()}).find("javac"), tree.file("z/javac"));
}

TEST(FileSearch, FileInTheRootIsFoundAtTheFirstStep)
{
    ScratchDir tree;
    tree.write("javac", "");
    tree.write("sub/javac", "");
    Walk walk;
    EXPECT_EQ(walk.find({tree.path()}, "javac"), tree.file("javac"));
    // One entry only: sub must not be visited once the root itself has the file.
    EXPECT_EQ(walk.seen, std::vector<std::string>{tree.path()});
}

TEST(FileSearch, RootsAreSearchedInOrderAndTheFirstRootWins)
{
    ScratchDir first, second;
    // Three levels down here, at the top in the second root: breadth-first order holds within one
    // root, not across roots.
    first.write("x/y/z/Wayfinder.hlp", "");
    second.write("Wayfinder.hlp", "");
    EXPECT_EQ(FileSearch({first.path(), second.path()}).find("Wayfinder.hlp"), first.file("x/y/z/Wayfinder.hlp"));
    // A root that does not exist is passed over and does not end the search.
    EXPECT_EQ(FileSearch({"/nonexistent-root", second.path()}).find("Wayfinder.hlp"), second.file("Wayfinder.hlp"));
}

TEST(FileSearch, NameMatchesExactlyAndOnlyRegularFiles)
{
    ScratchDir tree;
    tree.write("Javac", "");
    fs::create_directories(tree.file("deeper/javac")); // a directory of that name is no match
    const struct { std::string name; std::string expected; } cases[] = {
        {"Javac", tree.file("Javac")},
        {"javac", ""},
        {"JAVAC", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileSearch({tree.path()}).find(c.name), c.expected) << c.name;
}

TEST(FileSearch, NeverFollowsDirectoryLinksButFindsLinkedFiles)
{
    ScratchDir tree, outside;
    outside.write("hidden/netscape", "");
    fs::create_directories(tree.file("a"));
    fs::create_directory_symlink(outside.path(), tree.file("a/elsewhere"));
    // Following this link would go round through a/loop/a/loop without end; following the one
    // above would find netscape.
    fs::create_directory_symlink(tree.path(), tree.file("a/loop"));
    EXPECT_EQ(FileSearch({tree.path()}).find("netscape"), "");

    outside.write("real-javac", "");
    fs::create_directories(tree.file("bin"));
    fs::create_symlink(outside.file("real-javac"), tree.file("bin/javac"));
    // The result is the link's own path, not that of its target.
    EXPECT_EQ(FileSearch({tree.path()}).find("javac"), tree.file("bin/javac"));
}

TEST(FileSearch, NeverEntersKernelFileSystems)
{
    // Without this file the empty results below would prove nothing.
    ASSERT_TRUE(fs::exists("/proc/version"));
    ScratchDir tree;
    fs::create_directory_symlink("/proc", tree.file("proclink"));
    // /proc/self is itself a link to a process directory, so its parent is /proc again. Comparing
    // the root's text with "/proc" would miss the second and third spelling.
    for (const std::string& root : {std::string("/proc"), std::string("/proc/self/.."), tree.file("proclink")}) {
        Walk walk;
        EXPECT_EQ(walk.find({root}, "version"), "") << root;
    }
    Walk walk;
    EXPECT_EQ(walk.find({"/dev", "/sys"}, "uevent"), "");
    // The callback never ran, so these roots are refused before they are shown, not just searched
    // in vain.
    EXPECT_TRUE(walk.seen.empty());
}

TEST(FileSearch, CancelStopsAtOnceWithAnEmptyResult)
{
    ScratchDir tree;
    for (const char* dir : {"a", "b", "c", "d"})
        tree.write(std::string(dir) + "/x/placeholder", "");
    // Breadth-first order shows the root and a to d before d/x, so the third callback comes well
    // before the match.
    tree.write("d/x/javac", "");

    FileSearch search({tree.path()});
    int calls = 0, callsAfterCancel = 0;
    bool cancelled = false;
    const std::string found = search.find("javac", [&](const std::string&) {
        if (cancelled)
            ++callsAfterCancel;
        // Calls 1 and 2 leave this false; call 3 sets it and the callback returns false.
        cancelled = ++calls == 3;
        return !cancelled;
    });
    EXPECT_EQ(found, "");
    EXPECT_TRUE(search.wasCancelled());
    EXPECT_EQ(callsAfterCancel, 0);

    // The same object searches again, so a new find must clear the cancelled state.
    EXPECT_EQ(search.find("javac"), tree.file("d/x/javac"));
    EXPECT_FALSE(search.wasCancelled());
}

TEST(FileSearch, NamesThatAreNoPlainFileNameFindNothing)
{
    ScratchDir tree;
    tree.write("sub/javac", "");
    for (const std::string& name : {std::string(""), std::string("."), std::string(".."),
                                    std::string("sub/javac"), std::string("../javac")}) {
        Walk walk;
        EXPECT_EQ(walk.find({tree.file("sub")}, name), "") << name;
        // Such a name is turned down before the walk begins.
        EXPECT_TRUE(walk.seen.empty()) << name;
    }
}

TEST(FileSearch, DefaultRootsComeFromTheEnvironmentElseSlash)
{
    unsetenv("MERIDOLE_SEARCH_ROOTS");
    EXPECT_EQ(pickers::defaultSearchRoots(), std::vector<std::string>{"/"});
    // The empty entry between the two colons is dropped, leaving two roots.
    setenv("MERIDOLE_SEARCH_ROOTS", "/home/u::/opt", 1);
    EXPECT_EQ(pickers::defaultSearchRoots(), (std::vector<std::string>{"/home/u", "/opt"}));
    unsetenv("MERIDOLE_SEARCH_ROOTS");
}

// The help search: only files of the given owners are taken; another user's file of that name
// is passed by and the search goes on.
TEST(FileSearch, OnlyFilesOfTheGivenOwnersAreTaken)
{
    ScratchDir first;
    ScratchDir second;
    const std::string mine = first.write("docs/Wayfinder.hlp", "mine");
    EXPECT_EQ(FileSearch({first.path()}, {::getuid(), 0}).find("Wayfinder.hlp"), mine);
    EXPECT_EQ(FileSearch({first.path()}, {::getuid() + 1}).find("Wayfinder.hlp"), "");
    EXPECT_EQ(FileSearch({first.path()}).find("Wayfinder.hlp"), mine);

    if (::getuid() != 0)
        GTEST_SKIP() << "files of another user need root";
    const std::string planted = first.write("a/Wayfinder.hlp", "another user's");
    // Both candidates in the first root now belong to an owner outside the list, so the search
    // must move on to the second root.
    ASSERT_EQ(::chown(planted.c_str(), 4242, 4242), 0);
    ASSERT_EQ(::chown(mine.c_str(), 4242, 4242), 0);
    const std::string system = second.write("Wayfinder.hlp", "root's");
    EXPECT_EQ(FileSearch({first.path(), second.path()}, {::getuid(), 0}).find("Wayfinder.hlp"), system);
    // A link of the user's to another user's file is that other user's file.
    fs::remove(system);
    fs::create_directories(second.file("c"));
    // The link belongs to root but its target does not, so checking the link's own owner would
    // wrongly accept it.
    fs::create_symlink(planted, second.file("c/Wayfinder.hlp"));
    EXPECT_EQ(FileSearch({second.path()}, {::getuid(), 0}).find("Wayfinder.hlp"), "");
}

TEST(FileSearch, DocumentationRootsAreTheHomeAndTheSystemsDocumentation)
{
    ScratchDir home;
    // Copied into a string because the setenv below may invalidate the pointer from getenv.
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", home.path().c_str(), 1);
    unsetenv("MERIDOLE_SEARCH_ROOTS");
    EXPECT_EQ(pickers::documentationSearchRoots(),
              (std::vector<std::string>{home.path(), "/usr/local/share/doc", "/usr/share/doc"}));
    // A set variable replaces the whole list, home directory included.
    setenv("MERIDOLE_SEARCH_ROOTS", "/fixture", 1);
    EXPECT_EQ(pickers::documentationSearchRoots(), std::vector<std::string>{"/fixture"});
    unsetenv("MERIDOLE_SEARCH_ROOTS");
    setenv("HOME", oldHome.c_str(), 1);
}
