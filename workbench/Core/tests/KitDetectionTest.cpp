#include "workbench/Core/KitDetection.h"

#include "platform/Paths.h"
#include "platform/testing/ScratchDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <unistd.h>

using workbench::KitDetection;

namespace {

// The machine as the detection sees it: a set of executable files, links, system kit places
// and what the disk search answers.
class FakeMachine : public KitDetection::Environment {
public:
    std::set<std::string> files;
    std::map<std::string, std::string> links;
    std::vector<std::string> places;
    std::map<std::string, std::string> onPath;
    std::map<std::string, std::string> searchAnswers;   // empty answer: nothing found or cancelled
    std::vector<std::string> searches;
    int writes = 0;

    bool fileExists(const std::string& path) override { return files.count(canonicalPath(path)) > 0; }
    bool isExecutable(const std::string& path) override { return fileExists(path); }
    std::string browserProgram(const std::string& setting) override
    {
        if (setting.find('/') == std::string::npos)
            return onPath[setting];
        return setting.front() == '/' && fileExists(setting) ? setting : std::string();
    }
    std::string canonicalPath(const std::string& path) override
    {
        const auto link = links.find(path);
        return link == links.end() ? path : link->second;
    }
    std::vector<std::string> kitPlaces() override { return places; }
    std::string findOnPath(const std::string& program) override { return onPath[program]; }
    std::string searchDisks(const std::string& fileName) override
    {
        searches.push_back(fileName);
        return searchAnswers[fileName];
    }
    std::string searchDocumentation(const std::string& fileName) override
    {
        searches.push_back("documentation:" + fileName);
        return searchAnswers[fileName];
    }
    void writeDirs() override { ++writes; }
};

} // namespace

TEST(KitDetection, ConfiguredKitIsKeptWithoutWriting)
{
    FakeMachine machine;
    machine.files = {"/opt/jdk/bin/javac"};
    KitDetection detection(machine, "/prog/");
    std::string javac = "/opt/jdk";
    detection.findKit(javac);
    EXPECT_EQ(javac, "/opt/jdk");
    EXPECT_EQ(machine.writes, 0);
    EXPECT_TRUE(machine.searches.empty());
}

// A kit the settings do not name yet is taken from the places and written back, even when it
// is the kit the store reported in its place.
TEST(KitDetection, UnconfiguredKitIsWrittenBack)
{
    FakeMachine machine;
    machine.files = {"/usr/lib/jvm/k17/bin/javac"};
    machine.places = {"/usr/lib/jvm/k17"};
    KitDetection detection(machine, "/prog/");
    std::string javac = "/usr/lib/jvm/k17";
    detection.findKit(javac, false);
    EXPECT_EQ(javac, "/usr/lib/jvm/k17");
    EXPECT_EQ(machine.writes, 1);
    EXPECT_TRUE(machine.searches.empty());
}

// The places are tried in order: the kit beside the program, the system's kit places, the
// disk search; the first that holds bin/javac wins and is written back once.
TEST(KitDetection, KitSearchOrder)
{
    struct Case {
        const char* what;
        std::set<std::string> files;
        std::vector<std::string> places;
        std::string searchAnswer;
        std::string expectedKit;
        bool searched;
    };
    const Case cases[] = {
        {"fallback beside the program", {"/prog/JDK111/bin/javac", "/usr/lib/jvm/k17/bin/javac"},
         {"/usr/lib/jvm/k17"}, "", "/prog/JDK111", false},
        {"system place", {"/usr/lib/jvm/k17/bin/javac"}, {"/nowhere", "/usr/lib/jvm/k17/"}, "", "/usr/lib/jvm/k17", false},
        {"disk search", {"/home/ann/kit/bin/javac"}, {}, "/home/ann/kit/bin/javac", "/home/ann/kit", true},
        {"nothing found", {}, {}, "", "C:\\JAVA\\JDK1.1", true},
    };
    for (const Case& c : cases) {
        FakeMachine machine;
        machine.files = c.files;
        machine.places = c.places;
        machine.searchAnswers["javac"] = c.searchAnswer;
        KitDetection detection(machine, "/prog/");
        std::string javac = "C:\\JAVA\\JDK1.1";
        detection.findKit(javac);
        EXPECT_EQ(javac, c.expectedKit) << c.what;
        EXPECT_EQ(machine.writes, javac == "C:\\JAVA\\JDK1.1" ? 0 : 1) << c.what;
        EXPECT_EQ(!machine.searches.empty(), c.searched) << c.what;
    }
}

// A compiler found by the search counts only when its real directory is a kit's bin.
TEST(KitDetection, FoundCompilerMustLieInTheKitsBin)
{
    struct Case {
        std::string found;
        std::map<std::string, std::string> links;
        std::string expectedKit;
    };
    const Case cases[] = {
        {"/opt/tools/javac", {}, ""},
        {"/usr/bin/javac", {{"/usr/bin/javac", "/usr/lib/jvm/k17/bin/javac"}}, "/usr/lib/jvm/k17"},
        {"/srv/javac/bin/javac", {}, "/srv/javac"},
    };
    for (const Case& c : cases) {
        FakeMachine machine;
        machine.files = {"/opt/tools/javac", "/usr/lib/jvm/k17/bin/javac", "/srv/javac/bin/javac"};
        machine.links = c.links;
        machine.searchAnswers["javac"] = c.found;
        KitDetection detection(machine, "/prog/");
        std::string javac = "/missing";
        detection.findKit(javac);
        EXPECT_EQ(javac, c.expectedKit.empty() ? "/missing" : c.expectedKit) << c.found;
        EXPECT_EQ(machine.writes, c.expectedKit.empty() ? 0 : 1) << c.found;
    }
}

TEST(KitDetection, BrowserAndHelp)
{
    FakeMachine machine;
    machine.files = {"/usr/bin/xdg-open", "/data/ref/Wayfinder.hlp"};
    KitDetection detection(machine, "/prog/");

    std::string browser = "/usr/bin/xdg-open";
    detection.findBrowser(browser);
    EXPECT_EQ(machine.writes, 0);

    browser = "C:\\NETSCAPE\\PROGRAMM\\NETSCAPE.EXE";
    machine.onPath["xdg-open"] = "/usr/bin/xdg-open";
    detection.findBrowser(browser);
    EXPECT_EQ(browser, "/usr/bin/xdg-open");
    EXPECT_EQ(machine.writes, 1);
    EXPECT_TRUE(machine.searches.empty());

    std::string help = "/prog/WAYFINDER";
    machine.searchAnswers["Wayfinder.hlp"] = "/data/ref/Wayfinder.hlp";
    detection.findHelp(help);
    EXPECT_EQ(help, "/data/ref");
    EXPECT_EQ(machine.writes, 2);
    // The help is looked for where documentation is kept, never on the whole disk.
    EXPECT_EQ(machine.searches, std::vector<std::string>{"documentation:Wayfinder.hlp"});
}

// A search that finds nothing or is cancelled leaves every path as read and writes nothing.
TEST(KitDetection, CancelledSearchesChangeNothing)
{
    FakeMachine machine;
    KitDetection detection(machine, "/prog/");
    std::string javac = "/old/kit", browser = "/old/browser", help = "/old/help";
    detection.findKit(javac);
    detection.findBrowser(browser);
    detection.findHelp(help);
    EXPECT_EQ(javac, "/old/kit");
    EXPECT_EQ(browser, "/old/browser");
    EXPECT_EQ(help, "/old/help");
    EXPECT_EQ(machine.writes, 0);
    EXPECT_EQ(machine.searches, (std::vector<std::string>{"javac", "xdg-open", "documentation:Wayfinder.hlp"}));
}
