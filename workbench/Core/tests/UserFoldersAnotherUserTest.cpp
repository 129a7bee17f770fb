// The user's settings and data folders where another local user can reach them: user M made the
// folders first and planted links to A's files in them, or may write to a folder above them.
// User A's workbench start and compile (workbench_user_folders_probe, run as A) neither read nor
// write there, works in a private folder instead and says so in a box; A's files stay as they
// are. Runs as root (the users come from setpriv); skipped otherwise.
#include "platform/FileIO.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/testing/LocalUsers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

using namespace std::chrono_literals;
using testing_support::LocalUsers;
using testing_support::UserA;
using testing_support::UserM;
namespace fs = std::filesystem;

namespace {

// Everything below a folder as it stands: names, kinds, owners, link targets, contents, times.
std::string snapshot(const std::string& folder)
{
    std::string state;
    const auto describe = [&state](const std::string& path) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            state += path + " missing\n";
            return;
        }
        state += path + " " + std::to_string(info.st_mode) + " " + std::to_string(info.st_uid) + " " +
                 std::to_string(info.st_size) + " " + std::to_string(info.st_mtim.tv_sec) + "." +
                 std::to_string(info.st_mtim.tv_nsec);
        if (S_ISLNK(info.st_mode))
            state += " -> " + fs::read_symlink(path).string();
        else if (S_ISREG(info.st_mode))
            state += " " + platform::readFileBytes(path).value_or("?");
        state += "\n";
    };
    describe(folder);
    std::error_code error;
    for (auto entry = fs::recursive_directory_iterator(folder, error); entry != fs::recursive_directory_iterator();
         entry.increment(error))
        describe(entry->path().string());
    return state;
}

struct ProbeRun {
    std::string printed; // the probe's report: javac's exit and the folders used
    std::string boxes;   // the boxes it showed, on its standard error
};

// What the test starts A's probe with.
struct Setting {
    std::vector<std::string> environment; // NAME=value on top of a bare one (no HOME, no XDG folders)
    std::string ownTmp;                   // not empty: a folder that A's probe sees as /tmp
};

// The folders right below /tmp that paths lie in, once each (paths elsewhere have none).
std::vector<std::string> topFoldersInTmp(const std::vector<std::string>& paths)
{
    std::vector<std::string> tops;
    for (const std::string& path : paths) {
        const fs::path normal = fs::path(path).lexically_normal();
        auto part = normal.begin();
        if (normal.is_relative() || ++part == normal.end() || *part != "tmp" || ++part == normal.end())
            continue;
        const std::string top = "/tmp/" + part->string();
        if (std::find(tops.begin(), tops.end(), top) == tops.end())
            tops.push_back(top);
    }
    return tops;
}

ProbeRun runProbeAsA(const LocalUsers& users, const Setting& setting, const std::string& source)
{
    const std::string probe = platform::joinPath(platform::parentDirectory(fs::read_symlink("/proc/self/exe").string()),
                                                 "workbench_user_folders_probe");
    std::vector<std::string> command = {"/usr/bin/env"};
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "TMPDIR",
                             "MERIDOLE_CONFIG_DIR", "MERIDOLE_DATA_DIR"})
        command.insert(command.end(), {"-u", name});
    command.push_back("MERIDOLE_TEMP_DIR=" + users.scratch().file("atmp"));
    command.insert(command.end(), setting.environment.begin(), setting.environment.end());
    command.insert(command.end(), {probe, source});
    command = testing_support::asUser(UserA, command);
    if (!setting.ownTmp.empty()) {
        // A mount name space of the probe's own, where the folder stands in for /tmp. What the
        // probe needs from the real /tmp is bound into it at its own path: the scratch directory,
        // and the program tree when the build lies there; so every path of the test still leads
        // to the same place.
        std::vector<std::string> needed = {users.scratch().path(), probe};
        if (const char* programDirectory = std::getenv("MERIDOLE_PROGRAM_DIR"))
            needed.emplace_back(programDirectory);
        std::vector<std::string> binds;
        for (const std::string& top : topFoldersInTmp(needed)) {
            const std::string there = platform::joinPath(setting.ownTmp, platform::fileNameOf(top));
            fs::create_directory(there);
            binds.insert(binds.end(), {top, there});
        }
        std::vector<std::string> wrapped = {"/usr/bin/unshare", "--mount", "--propagation", "private", "--", "/bin/sh", "-c",
                                            "while [ \"$1\" != -- ]; do mount --bind \"$1\" \"$2\" || exit 1; shift 2; done; "
                                            "shift && mount --rbind \"$1\" /tmp && shift && exec \"$@\"",
                                            "sh"};
        wrapped.insert(wrapped.end(), binds.begin(), binds.end());
        wrapped.insert(wrapped.end(), {"--", setting.ownTmp});
        command.insert(command.begin(), wrapped.begin(), wrapped.end());
    }
    platform::ProcessStart how;
    how.program = command.front();
    how.arguments.assign(command.begin() + 1, command.end());
    how.workingDirectory = "/";
    how.standardOutput = users.scratch().file("probe-output.txt");
    how.standardError = users.scratch().file("probe-boxes.txt");
    platform::Process process = platform::Process::start(how);
    EXPECT_TRUE(process.waitFor(180s).has_value());
    return {users.scratch().read("probe-output.txt"), users.scratch().read("probe-boxes.txt")};
}

std::string printedValue(const std::string& printed, const std::string& key)
{
    const size_t at = printed.find(key + "=");
    return at == std::string::npos ? std::string() : printed.substr(at + key.size() + 1, printed.find('\n', at) - at - key.size() - 1);
}

} // namespace

TEST(UserFoldersAnotherUser, FoldersAnotherUserMayChangeAreNeitherReadNorWritten)
{
    if (!testing_support::canActAsOtherUsers())
        GTEST_SKIP() << "acting as other users needs root and setpriv";
    struct Case {
        const char* name;
        // Makes the folders as M leaves them; gives how A's probe starts.
        std::function<Setting(const LocalUsers&, const std::string& bashrc, const std::string& profile)> prepare;
        // The folders that must stay exactly as they are, relative to the scratch directory.
        std::vector<std::string> untouched;
        // The box: the folders as A's probe names them, and why, with the culprit.
        std::vector<std::string> boxSays;
    };
    // M's folders: the settings file and the mime list lead to A's ~/.profile, the compiled class
    // and a desktop entry to A's ~/.bashrc.
    const auto plantSettings = [](const LocalUsers& users, const std::string& base, const std::string& profile) {
        users.directory(base + "/meridole", UserM, 0777);
        users.link(base + "/meridole/TELMAROX.INI", profile, UserM);
        users.link(base + "/meridole/win.ini", profile, UserM);
        users.link(base + "/mimeapps.list", profile, UserM);
    };
    const auto plantData = [](const LocalUsers& users, const std::string& base, const std::string& bashrc) {
        users.directory(base + "/meridole/OUTPUT", UserM, 0777);
        users.directory(base + "/meridole", UserM, 0777);
        users.link(base + "/meridole/OUTPUT/Hello.class", bashrc, UserM);
        users.directory(base + "/applications", UserM, 0777);
        users.link(base + "/applications/meridole-java.desktop", bashrc, UserM);
    };
    const Case cases[] = {
        {"settings and data folders another user made first, in sticky shared folders",
         [&](const LocalUsers& users, const std::string& bashrc, const std::string& profile) {
             users.directory("shared-config", 0, 01777);
             users.directory("shared-data", 0, 01777);
             plantSettings(users, "shared-config", profile);
             plantData(users, "shared-data", bashrc);
             return Setting{{"HOME=" + users.scratch().file("home"), "XDG_CONFIG_HOME=" + users.scratch().file("shared-config"),
                             "XDG_DATA_HOME=" + users.scratch().file("shared-data")}, ""};
         },
         // The shared folders take others' folders too: A's own new ones there are A's business.
         {"shared-config/meridole", "shared-config/mimeapps.list", "shared-data/meridole", "shared-data/applications"},
         {"The settings folder {}/shared-config/meridole is not used: {}/shared-config/meridole belongs to another user.",
          "The data folder {}/shared-data/meridole is not used: {}/shared-data/meridole belongs to another user."}},
        {"A's own folders below a folder that others may write to",
         [](const LocalUsers& users, const std::string&, const std::string&) {
             users.directory("open", 0, 0777);
             users.directory("open/config", UserA, 0755);
             users.directory("open/data", UserA, 0755);
             return Setting{{"HOME=" + users.scratch().file("home"), "XDG_CONFIG_HOME=" + users.scratch().file("open/config"),
                             "XDG_DATA_HOME=" + users.scratch().file("open/data")}, ""};
         },
         {"open"},
         {"The settings folder {}/open/config/meridole is not used: other users may write into {}/open.",
          "The data folder {}/open/data/meridole is not used: other users may write into {}/open."}},
        {"no HOME, and another user made the folders in /tmp first",
         [&](const LocalUsers& users, const std::string& bashrc, const std::string& profile) {
             users.directory("own-tmp", 0, 01777);
             users.directory("own-tmp/.config", UserM, 0777);
             users.directory("own-tmp/.local/share", UserM, 0777);
             users.directory("own-tmp/.local", UserM, 0777);
             plantSettings(users, "own-tmp/.config", profile);
             plantData(users, "own-tmp/.local/share", bashrc);
             return Setting{{}, users.scratch().file("own-tmp")};
         },
         {"own-tmp/.config", "own-tmp/.local"},
         {"The settings folder /tmp/.config/meridole is not used: /tmp/.config belongs to another user.",
          "The data folder /tmp/.local/share/meridole is not used: /tmp/.local belongs to another user."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalUsers users;
        users.directory("home", UserA, 0755);
        const std::string bashrc = users.file("home/.bashrc", "alias ll='ls -l'\n", UserA, 0644);
        const std::string profile = users.file("home/.profile", "PATH=$HOME/bin:$PATH\n", UserA, 0644);
        const std::string source = users.file("home/src/Hello.java", "public class Hello {}\n", UserA, 0644);
        users.directory("home/src", UserA, 0755);
        users.directory("atmp", UserA, 0700);
        const Setting setting = c.prepare(users, bashrc, profile);
        std::vector<std::string> before;
        for (const std::string& folder : c.untouched)
            before.push_back(snapshot(users.scratch().file(folder)));

        const ProbeRun run = runProbeAsA(users, setting, source);

        EXPECT_EQ(platform::readFileBytes(bashrc), "alias ll='ls -l'\n");
        EXPECT_EQ(platform::readFileBytes(profile), "PATH=$HOME/bin:$PATH\n");
        for (size_t i = 0; i < c.untouched.size(); ++i)
            EXPECT_EQ(snapshot(users.scratch().file(c.untouched[i])), before[i]) << c.untouched[i];
        for (std::string says : c.boxSays) {
            for (size_t at; (at = says.find("{}")) != std::string::npos;)
                says.replace(at, 2, users.scratch().path());
            EXPECT_NE(run.boxes.find(says), std::string::npos) << says << "\nin:\n" << run.boxes;
        }
        // Everything works, in private folders that only this run uses.
        const std::string temp = users.scratch().file("atmp");
        EXPECT_EQ(printedValue(run.printed, "javac"), "0") << run.printed;
        EXPECT_EQ(printedValue(run.printed, "settings").rfind(temp + "/settings.", 0), 0u) << run.printed;
        EXPECT_EQ(printedValue(run.printed, "data").rfind(temp + "/data.", 0), 0u) << run.printed;
        EXPECT_TRUE(platform::fileExists(platform::joinPath(printedValue(run.printed, "settings"), "TELMAROX.INI")));
        EXPECT_TRUE(platform::fileExists(platform::joinPath(printedValue(run.printed, "output"), "Hello.class")));
    }
}

// A's own folders are used as they are, with no box: the probe does write where it may.
TEST(UserFoldersAnotherUser, TheUsersOwnFoldersAreUsed)
{
    if (!testing_support::canActAsOtherUsers())
        GTEST_SKIP() << "acting as other users needs root and setpriv";
    LocalUsers users;
    users.directory("home", UserA, 0755);
    const std::string source = users.file("home/src/Hello.java", "public class Hello {}\n", UserA, 0644);
    users.directory("atmp", UserA, 0700);

    const ProbeRun run = runProbeAsA(users, {{"HOME=" + users.scratch().file("home")}, ""}, source);

    EXPECT_EQ(run.boxes.find("is not used"), std::string::npos) << run.boxes;
    EXPECT_EQ(printedValue(run.printed, "javac"), "0") << run.printed;
    EXPECT_EQ(printedValue(run.printed, "settings"), users.scratch().file("home/.config/meridole"));
    EXPECT_EQ(printedValue(run.printed, "data"), users.scratch().file("home/.local/share/meridole"));
    EXPECT_TRUE(platform::fileExists(users.scratch().file("home/.config/meridole/TELMAROX.INI")));
    EXPECT_TRUE(platform::fileExists(users.scratch().file("home/.local/share/meridole/OUTPUT/Hello.class")));
}
