// Saving where another local user can put names: user M owns a shared directory and plants links
// under the names a save derives or replaces the opened file by one; user A saves. A's own files
// and those of a third user never receive the text. Runs as root (the users come from setpriv);
// skipped otherwise.
#include "platform/UserFiles.h"

#include "platform/FileIO.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/testing/LocalUsers.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <sys/inotify.h>
#include <optional>
#include <sys/resource.h>
#include <vector>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

constexpr uid_t M = testing_support::UserM; // the user who shares a directory and plants names
constexpr uid_t A = testing_support::UserA; // the user who saves
constexpr uid_t T = 4244;                   // a third user

using Users = testing_support::LocalUsers;

// How user A runs the editor's save (editor_save_probe).
struct ProbeRun {
    std::string file;
    std::string answer = "yes"; // yes, no, nobody, or ask (each answer given by the test)
    int saves = 1;
    std::string saveAs;                  // a name the page never read, empty: the file itself
    std::optional<rlim_t> fileSizeLimit; // ulimit -f of the probe, in bytes
    bool backup = true;
    std::vector<std::pair<std::string, std::string>> environment;
};

// The editor's save, run by user A in a process of its own.
class SaveByA {
public:
    SaveByA(const Users& users, const ProbeRun& run) : output_(users.scratch().file("probe-output.txt"))
    {
        ::unlink(output_.c_str());
        int pipe[2];
        EXPECT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
        platform::ProcessStart how;
        const std::string probe = platform::joinPath(platform::parentDirectory(std::filesystem::read_symlink("/proc/self/exe").string()),
                                                     "editor_save_probe");
        std::vector<std::string> command =
            testing_support::asUser(A, {probe, run.file, run.answer, std::to_string(run.saves)});
        command.push_back(run.saveAs.empty() ? "-" : run.saveAs);
        if (!run.backup)
            command.push_back("nobackup");
        how.environment = run.environment;
        if (run.fileSizeLimit)
            command.insert(command.begin(), {"/usr/bin/prlimit", "--fsize=" + std::to_string(*run.fileSizeLimit)});
        how.program = command.front();
        how.arguments.assign(command.begin() + 1, command.end());
        how.workingDirectory = "/";
        how.standardInputDescriptor = pipe[0];
        how.standardOutput = output_;
        process_ = platform::Process::start(how);
        ::close(pipe[0]);
        input_ = pipe[1];
    }
    ~SaveByA()
    {
        if (input_ >= 0)
            ::close(input_);
        process_.terminate();
    }
    std::string printed() const { return platform::readFileBytes(output_).value_or(""); }
    // Waits until the probe has printed the text (count times).
    bool printedYet(const std::string& text, size_t count = 1) const
    {
        for (auto until = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < until;) {
            const std::string out = printed();
            size_t found = 0;
            for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1))
                ++found;
            if (found >= count)
                return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }
    bool opened() const { return printedYet("opened") || printedYet("failed"); }
    // Lets it save; the answers to questions, when the probe asks, go the same way.
    void say(const std::string& line) { EXPECT_EQ(::write(input_, (line + "\n").data(), line.size() + 1), static_cast<ssize_t>(line.size() + 1)); }
    // Lets it save (when it has not been told yet) and waits for its end.
    std::string save()
    {
        ::close(input_);
        input_ = -1;
        exitCode_ = process_.waitFor(120s);
        EXPECT_TRUE(exitCode_.has_value());
        return printed();
    }
    std::optional<int> exitCode() const { return exitCode_; }

private:
    std::string output_;
    platform::Process process_;
    int input_ = -1;
    std::optional<int> exitCode_;
};

// What must not change: a file's bytes, mode and identity.
class Unchanged {
public:
    explicit Unchanged(std::vector<std::string> files) : files_(std::move(files))
    {
        for (const std::string& file : files_)
            states_.push_back(stateOf(file));
    }
    void check() const
    {
        for (size_t i = 0; i < files_.size(); ++i)
            EXPECT_EQ(stateOf(files_[i]), states_[i]) << files_[i] << " changed";
    }

private:
    static std::string stateOf(const std::string& file)
    {
        struct stat info {};
        if (::lstat(file.c_str(), &info) != 0)
            return "missing";
        return std::to_string(info.st_ino) + ":" + std::to_string(info.st_mode) + ":" +
               platform::readFileBytes(file).value_or("<unreadable>");
    }
    std::vector<std::string> files_;
    std::vector<std::string> states_;
};

// Each test acts as other local users, which needs root and setpriv.
class SaveAsAnotherUser : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testing_support::canActAsOtherUsers())
            GTEST_SKIP() << "acting as other users needs root and setpriv";
    }
};

bool isLink(const std::string& path)
{
    return std::filesystem::is_symlink(std::filesystem::symlink_status(path));
}

} // namespace

TEST_F(SaveAsAnotherUser, NamesThatAnotherUserPlantedAreNeverWrittenThrough)
{
    struct Case {
        const char* name;
        const char* answer;
        // Makes the files; gives the file A opens and the file that must not change.
        std::function<std::pair<std::string, std::string>(const Users&)> prepare;
        // What M does while A has the file open.
        std::function<void(const Users&, const std::string& file, const std::string& kept)> meanwhile;
        const char* asked;     // the question A is asked, empty: none
        bool saved;
    };
    const auto plantedBackup = [](const Users& users) {
        users.directory("home", A, 0755);
        const std::string bashrc = users.file("home/.bashrc", "alias ll='ls -l'\n", A, 0644);
        users.directory("shared", M, 0755);
        const std::string file = users.file("shared/Shared.java", "echo PAYLOAD\n", M, 0666);
        users.link("shared/Shared.java.BAK", bashrc, M);
        return std::pair{file, bashrc};
    };
    const auto sharedFile = [](const Users& users) {
        users.directory("home", A, 0755);
        const std::string bashrc = users.file("home/.bashrc", "alias ll='ls -l'\n", A, 0644);
        users.directory("shared", M, 0755);
        return std::pair{users.file("shared/File.java", "class File {}\n", M, 0666), bashrc};
    };
    const auto nothing = [](const Users&, const std::string&, const std::string&) {};
    const auto swapForLink = [](const Users& users, const std::string& file, const std::string& kept) {
        ASSERT_EQ(::unlink(file.c_str()), 0);
        users.link("shared/File.java", kept, M);
    };
    const Case cases[] = {
        {"a backup link in M's directory, Yes", "yes", plantedBackup, nothing, "asked: no backup", true},
        {"a backup link in M's directory, No", "no", plantedBackup, nothing, "asked: no backup", false},
        {"a backup link in M's directory, auto-save", "nobody", plantedBackup, nothing, "", false},
        {"a backup link to a third user's file in a sticky directory", "yes",
         [](const Users& users) {
             const std::string others = users.file("third/notes.txt", "the third user's notes\n", T, 0666);
             users.directory("tmp", 0, 01777);
             const std::string file = users.file("tmp/Note.java", "class Note {}\n", A, 0644);
             users.link("tmp/Note.java.BAK", others, M);
             return std::pair{file, others};
         },
         nothing, "asked: no backup", true},
        {"the opened file swapped for a link, No", "no", sharedFile, swapForLink, "asked: other file", false},
        {"the opened file swapped for a link, auto-save", "nobody", sharedFile, swapForLink, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Users users;
        users.directory("out", A, 0755);
        const auto [file, kept] = c.prepare(users);
        const std::string keptText = platform::readFileBytes(kept).value_or("?");
        struct stat keptBefore {};
        ASSERT_EQ(::stat(kept.c_str(), &keptBefore), 0);
        const std::string fileBefore = platform::readFileBytes(file).value_or("?");

        SaveByA save(users, {file, c.answer});
        ASSERT_TRUE(save.opened()) << save.printed();
        c.meanwhile(users, file, kept);
        const std::string printed = save.save();

        EXPECT_EQ(printed.find(c.saved ? "\nsaved" : "\ndeclined") != std::string::npos, true) << printed;
        EXPECT_EQ(*c.asked ? printed.find(c.asked) != std::string::npos : printed.find("asked") == std::string::npos, true)
            << printed;
        struct stat keptAfter {};
        ASSERT_EQ(::stat(kept.c_str(), &keptAfter), 0);
        EXPECT_EQ(platform::readFileBytes(kept), keptText);
        EXPECT_EQ(keptAfter.st_mode, keptBefore.st_mode);
        if (!isLink(file))
            EXPECT_EQ(platform::readFileBytes(file), c.saved ? fileBefore + "// typed by the user\n" : fileBefore);
        if (isLink(platform::backupFileName(file)))
            EXPECT_EQ(std::filesystem::read_symlink(platform::backupFileName(file)), kept);
    }
}

namespace {

// User A's own files, which no save in a shared directory may change.
struct HomeOfA {
    explicit HomeOfA(const Users& users)
    {
        users.directory("home", A, 0755);
        users.directory("home/proj", A, 0755);
        users.directory("home/.ssh", A, 0700);
        bashrc = users.file("home/.bashrc", "alias ll='ls -l'\n", A, 0644);
        profile = users.file("home/.profile", "PATH=$HOME/bin:$PATH\n", A, 0644);
        project = users.file("home/proj/Shared.java", "class Shared { /* A's own */ }\n", A, 0644);
        keys = users.scratch().file("home/.ssh/authorized_keys");
    }
    Unchanged snapshot() const { return Unchanged({bashrc, profile, project, keys}); }

    std::string bashrc;
    std::string profile;
    std::string project;
    std::string keys;
};

// Puts a link owned by M in place of a name, atomically (as M would with rename).
void swapForLink(const std::string& name, const std::string& target)
{
    const std::string made = name + ".swap";
    ASSERT_EQ(::symlink(target.c_str(), made.c_str()), 0);
    ASSERT_EQ(::lchown(made.c_str(), M, M), 0);
    ASSERT_EQ(::rename(made.c_str(), name.c_str()), 0);
}

// Answers Yes to every question the probe asks, running meanwhile once at the first one.
std::string answerYesToEveryQuestion(SaveByA& save, const std::function<void()>& atFirstQuestion)
{
    save.say("go");
    for (size_t question = 1;; ++question) {
        for (auto until = std::chrono::steady_clock::now() + 60s;; std::this_thread::sleep_for(5ms)) {
            const std::string out = save.printed();
            size_t asked = 0;
            for (size_t at = out.find("asked:"); at != std::string::npos; at = out.find("asked:", at + 1))
                ++asked;
            if (asked >= question)
                break;
            const bool ended = out.find("\nsaved") != std::string::npos || out.find("\ndeclined") != std::string::npos ||
                               out.find("\nfailed") != std::string::npos;
            if (ended || std::chrono::steady_clock::now() > until)
                return save.save();
        }
        if (question == 1)
            atFirstQuestion();
        save.say("yes");
    }
}

} // namespace

// M changes a name while A's save shows a question: whatever the name leads to by the answer,
// Yes never writes A's files. The folder a save writes into is the one opened before the
// question, so a folder of the path swapped for a link to A's folder does not redirect it.
TEST_F(SaveAsAnotherUser, ASwapDuringAQuestionNeverReachesTheUsersFiles)
{
    struct Case {
        const char* name;
        mode_t sharedMode;
        uid_t sharedOwner;
        // Makes the shared files; gives the file A opens and the name A saves as (empty: itself).
        std::function<std::pair<std::string, std::string>(const Users&, const HomeOfA&)> prepare;
        std::function<void(const Users&, const HomeOfA&)> beforeTheSave; // after A opened the file
        std::function<void(const Users&, const HomeOfA&)> atTheQuestion;
    };
    const auto plantedBackup = [](const Users& users, const HomeOfA& home) {
        users.link("shared/Shared.java.BAK", home.bashrc, M);
        return std::pair{users.file("shared/Shared.java", "class Shared {}\n", M, 0666), std::string()};
    };
    const auto nothing = [](const Users&, const HomeOfA&) {};
    const auto fileForLinkToBashrc = [](const Users& users, const HomeOfA& home) {
        swapForLink(users.scratch().file("shared/Shared.java"), home.bashrc);
    };
    const Case cases[] = {
        {"the backup question, in M's directory", 0755, M, plantedBackup, nothing, fileForLinkToBashrc},
        {"the backup question, in a sticky directory", 01777, 0, plantedBackup, nothing, fileForLinkToBashrc},
        {"the question about a replaced file, the link then pointed elsewhere", 0777, M,
         [](const Users& users, const HomeOfA&) {
             return std::pair{users.file("shared/Shared.java", "class Shared {}\n", M, 0666), std::string()};
         },
         fileForLinkToBashrc,
         [](const Users& users, const HomeOfA& home) { swapForLink(users.scratch().file("shared/Shared.java"), home.profile); }},
        {"the save as question about A's own file", 0777, M,
         [](const Users& users, const HomeOfA&) {
             users.file("shared/Target.java", "class Target {}\n", A, 0644);
             return std::pair{users.file("shared/Shared.java", "class Shared {}\n", M, 0666),
                              users.scratch().file("shared/Target.java")};
         },
         nothing,
         [](const Users& users, const HomeOfA& home) { swapForLink(users.scratch().file("shared/Target.java"), home.bashrc); }},
        {"a folder of the path swapped for a link to A's folder", 0755, M,
         [](const Users& users, const HomeOfA& home) {
             users.directory("shared/sub", M, 0755);
             users.link("shared/sub/Shared.java.BAK", home.bashrc, M);
             return std::pair{users.file("shared/sub/Shared.java", "class Shared {}\n", M, 0666), std::string()};
         },
         nothing,
         [](const Users& users, const HomeOfA& home) {
             const std::string sub = users.scratch().file("shared/sub");
             ASSERT_EQ(::rename(sub.c_str(), (sub + ".old").c_str()), 0);
             swapForLink(sub, platform::parentDirectory(home.project));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Users users;
        const HomeOfA home(users);
        users.directory("shared", c.sharedOwner, c.sharedMode);
        const auto [file, saveAs] = c.prepare(users, home);
        const Unchanged homeFiles = home.snapshot();

        SaveByA save(users, {file, "ask", 1, saveAs});
        ASSERT_TRUE(save.opened()) << save.printed();
        c.beforeTheSave(users, home);
        const std::string printed = answerYesToEveryQuestion(save, [&] { c.atTheQuestion(users, home); });

        EXPECT_NE(printed.find("asked:"), std::string::npos) << printed;
        homeFiles.check();
        EXPECT_FALSE(isLink(home.bashrc));
    }
}

// M writes into the shared file (his, so A's save writes it in place) while A has it open: A's
// save asks before M's change is lost. No and auto-save leave M's text; Yes writes, with M's
// text in the backup.
TEST_F(SaveAsAnotherUser, AChangeByAnotherUserIsWrittenOverOnlyAfterAQuestion)
{
    for (const std::string answer : {"no", "nobody", "yes"}) {
        SCOPED_TRACE(answer);
        Users users;
        users.directory("shared", 0, 01777);
        const std::string file = users.file("shared/Shared.java", "class Shared {}\n", M, 0666);

        SaveByA save(users, {file, answer});
        ASSERT_TRUE(save.opened()) << save.printed();
        std::ofstream(file, std::ios::app) << "// M's line\n";
        const std::string printed = save.save();

        const bool saved = answer == "yes";
        EXPECT_NE(printed.find(saved ? "\nsaved" : "\ndeclined"), std::string::npos) << printed;
        EXPECT_EQ(printed.find("asked: changed " + file) != std::string::npos, answer != "nobody") << printed;
        EXPECT_EQ(platform::readFileBytes(file),
                  saved ? "class Shared {}\n// typed by the user\n" : "class Shared {}\n// M's line\n");
        EXPECT_EQ(platform::readFileBytes(platform::backupFileName(file)),
                  saved ? std::optional<std::string>("class Shared {}\n// M's line\n") : std::nullopt);
    }
}

// A's own file lies in M's shared folder. M removes it and makes a file of his under the same
// device and inode number, with the size and modification time of A's (here A's file is given to
// M, which leaves everything else as it was). A's save asks, naming it as another user's file,
// and never writes into it: Yes puts a new file of A's own under the name, No and auto-save
// write nothing.
TEST_F(SaveAsAnotherUser, AFileOfAnotherUserUnderTheNumberOfTheOpenedFileIsNeverWrittenInto)
{
    const std::string notes = "class Notes { /* A's plans */ }\n";
    for (const std::string answer : {"yes", "no", "nobody"}) {
        SCOPED_TRACE(answer);
        Users users;
        users.directory("team", M, 0777);
        const std::string file = users.file("team/Notes.java", notes, A, 0600);
        struct stat before {};
        ASSERT_EQ(::stat(file.c_str(), &before), 0);

        const mode_t umask = ::umask(077);
        SaveByA save(users, {file, answer});
        ::umask(umask);
        ASSERT_TRUE(save.opened()) << save.printed();
        ASSERT_EQ(::chown(file.c_str(), M, M), 0);
        ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
        // M's file, whatever becomes of the name.
        const int mFile = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(mFile, 0);
        const std::string printed = save.save();

        EXPECT_EQ(printed.find("asked: other file " + file) != std::string::npos, answer != "nobody") << printed;
        EXPECT_EQ(printed.find("asked: changed"), std::string::npos) << printed;
        std::string mText(4096, '\0');
        mText.resize(static_cast<size_t>(std::max<ssize_t>(0, ::pread(mFile, mText.data(), mText.size(), 0))));
        ::close(mFile);
        EXPECT_EQ(mText, notes) << "A's text was written into M's file";
        const platform::NameLook now = platform::lookAtName(file);
        if (answer == "yes") {
            EXPECT_NE(printed.find("\nsaved"), std::string::npos) << printed;
            EXPECT_EQ(platform::readFileBytes(file), notes + "// typed by the user\n");
            EXPECT_EQ(now.owner, A);
            EXPECT_EQ(now.mode, 0600u);
            EXPECT_NE(now.identity.inode, static_cast<unsigned long long>(before.st_ino));
        } else {
            EXPECT_NE(printed.find("\ndeclined"), std::string::npos) << printed;
            EXPECT_EQ(now.owner, M);
            EXPECT_EQ(now.identity.inode, static_cast<unsigned long long>(before.st_ino));
        }
    }
}

// M exchanges the file A edits with a link to A's file as fast as he can, while A saves a
// thousand times, answering Yes, or auto-saves (nobody to ask): no save lands in A's file. Each
// exchange moves the change time of M's file, which M could also have rewritten with its old size
// and modification time: a save asks before it writes into it, and an auto-save leaves it.
TEST_F(SaveAsAnotherUser, ATightExchangeLoopNeverLandsASaveInTheUsersFiles)
{
    struct Case {
        const char* name;
        mode_t sharedMode;
        uid_t sharedOwner;
        const char* answer;
        bool backup = true;
    };
    // A cannot make a backup in M's directory, which auto-save would go on without only after a
    // question: there it saves without backups.
    const Case cases[] = {
        {"saves in M's directory", 0755, M, "yes"},
        {"auto-saves in M's directory", 0755, M, "nobody", false},
        {"saves in a sticky directory", 01777, 0, "yes"},
        {"auto-saves in a sticky directory", 01777, 0, "nobody"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Users users;
        const HomeOfA home(users);
        const std::string shared = users.directory("shared", c.sharedOwner, c.sharedMode);
        const std::string file = users.file("shared/Shared.java", "class Shared {}\n", M, 0666);
        users.link("shared/Shared.lnk", home.bashrc, M);
        const Unchanged homeFiles = home.snapshot();

        SaveByA save(users, {file, c.answer, 1000, {}, {}, c.backup});
        ASSERT_TRUE(save.opened()) << save.printed();
        std::atomic<bool> stop = false;
        std::atomic<long> exchanges = 0;
        std::thread exchanger([&] {
            const int folder = ::open(shared.c_str(), O_RDONLY | O_DIRECTORY);
            while (!stop) {
                if (::renameat2(folder, "Shared.java", folder, "Shared.lnk", RENAME_EXCHANGE) == 0)
                    ++exchanges;
            }
            ::close(folder);
        });
        const std::string printed = save.save();
        stop = true;
        exchanger.join();

        EXPECT_GT(exchanges.load(), 1000);
        EXPECT_EQ(save.exitCode(), std::optional(0)) << printed;
        // Saves did go on meanwhile, into M's file whatever its name was by then; auto-saves
        // opened it and found it changed.
        EXPECT_NE(printed.find(std::string(c.answer) == "yes" ? "\nsaved" : "\ndeclined"), std::string::npos) << printed;
        homeFiles.check();
    }
}

// M exchanges the file with his link to A's file while A opens it again and again: whichever
// A's workbench finds, M's link is never taken for a file A opened on purpose, and no save lands
// in A's file.
TEST_F(SaveAsAnotherUser, ANameExchangedWhileFilesAreOpenedNeverLeadsASaveIntoTheUsersFiles)
{
    Users users;
    const HomeOfA home(users);
    const std::string shared = users.directory("shared", 0, 01777);
    users.file("shared/Shared.java", "class Shared {}\n", M, 0666);
    users.link("shared/Shared.lnk", home.bashrc, M);
    const Unchanged homeFiles = home.snapshot();

    std::atomic<bool> stop = false;
    std::thread exchanger([&] {
        const int folder = ::open(shared.c_str(), O_RDONLY | O_DIRECTORY);
        while (!stop)
            ::renameat2(folder, "Shared.java", folder, "Shared.lnk", RENAME_EXCHANGE);
        ::close(folder);
    });
    int opened = 0;
    for (int run = 0; run < 40; ++run) {
        SaveByA save(users, {users.scratch().file("shared/Shared.java"), "yes", 3});
        const std::string printed = save.save();
        opened += printed.find("opened") != std::string::npos;
    }
    stop = true;
    exchanger.join();

    EXPECT_GT(opened, 0);
    homeFiles.check();
    EXPECT_FALSE(std::filesystem::exists(home.bashrc + ".BAK"));
}

// M swaps the name for a link to A's file the moment A's workbench opens it: the page never takes
// the link for the file opened, and the next save writes nothing of A's, asked or not.
TEST_F(SaveAsAnotherUser, ANameSwappedWhileTheFileIsReadIsNeverTakenForTheFileOpened)
{
    std::string large;
    for (int line = 0; line < 30000; ++line)
        large += "    int field" + std::to_string(line) + " = " + std::to_string(line) + ";\n";
    for (const char* answer : {"nobody", "yes", "nobody", "yes"}) {
        SCOPED_TRACE(answer);
        Users users;
        const HomeOfA home(users);
        users.directory("shared", M, 0777);
        const std::string file = users.file("shared/Large.java", "class Large {\n" + large + "}\n", M, 0666);
        const Unchanged homeFiles = home.snapshot();

        const int watch = ::inotify_init1(IN_CLOEXEC);
        ASSERT_GE(::inotify_add_watch(watch, file.c_str(), IN_OPEN), 0);
        SaveByA save(users, {file, answer});
        char event[sizeof(inotify_event) + 256];
        ASSERT_GT(::read(watch, event, sizeof event), 0);
        swapForLink(file, home.bashrc);
        ::close(watch);
        ASSERT_TRUE(save.opened()) << save.printed();
        const std::string printed = save.save();

        homeFiles.check();
        EXPECT_EQ(printed.find("\nsaved") != std::string::npos, std::string(answer) == "yes" && !isLink(file)) << printed;
    }
}

// Save as onto a name that is M's link, or a link to a file A does not have yet: the link is
// replaced by A's own file where the directory lets A do that, and refused where it does not;
// nothing is written through it, and the file a dangling link names is not made.
TEST_F(SaveAsAnotherUser, SaveAsOntoALinkReplacesItOrRefuses)
{
    struct Case {
        const char* name;
        mode_t sharedMode;
        bool dangling;
        bool replaced;
    };
    const Case cases[] = {
        {"a link to A's file in a directory A may write", 0777, false, true},
        {"a dangling link in a directory A may write", 0777, true, true},
        {"a link to A's file in M's own directory", 0755, false, false},
        {"a dangling link in M's own directory", 0755, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Users users;
        const HomeOfA home(users);
        users.directory("shared", M, c.sharedMode);
        const std::string file = users.file("shared/Shared.java", "class Shared {}\n", M, 0666);
        const std::string target = users.link("shared/Target.java", c.dangling ? home.keys : home.bashrc, M);
        const Unchanged homeFiles = home.snapshot();

        SaveByA save(users, {file, "yes", 1, target});
        ASSERT_TRUE(save.opened()) << save.printed();
        const std::string printed = save.save();

        homeFiles.check();
        EXPECT_EQ(isLink(target), !c.replaced) << printed;
        if (c.replaced) {
            EXPECT_EQ(platform::readFileBytes(target), "class Shared {}\n// typed by the user\n");
            EXPECT_EQ(platform::lookAtName(target).owner, A);
        } else {
            EXPECT_NE(printed.find("\nfailed"), std::string::npos) << printed;
        }
    }
}

// Under a file size limit, a save in place that would pass it fails as an error the user sees:
// the old text stays whole and the program goes on.
TEST_F(SaveAsAnotherUser, ASaveBeyondTheFileSizeLimitKeepsTheFileAndTheProgram)
{
    if (!std::filesystem::exists("/usr/bin/prlimit"))
        GTEST_SKIP() << "the file size limit needs prlimit";
    Users users;
    users.directory("shared", M, 0755);
    std::string old = "class Big {\n";
    while (old.size() < 39988)
        old += "    // a line of the shared file that M keeps\n";
    old.resize(39988);
    old += "}\n";
    const std::string file = users.file("shared/Big.java", old, M, 0666);

    SaveByA save(users, {file, "yes", 1, {}, 40000});
    ASSERT_TRUE(save.opened()) << save.printed();
    const std::string printed = save.save();

    EXPECT_EQ(save.exitCode(), std::optional(0)) << printed;
    EXPECT_NE(printed.find("failed: cannot write " + file + ": File too large"), std::string::npos) << printed;
    EXPECT_TRUE(platform::readFileBytes(file) == old) << "the old text is damaged";
}

// A write in place that fails, and then fails to put the old text back, says so: the file may be
// damaged, and its old text is kept in the backup copy, or without one in A's settings folder,
// under a name cut to fit where the file's name takes all the bytes a name can have.
TEST_F(SaveAsAnotherUser, AFailedRestoreSaysTheFileMayBeDamagedAndWhereItsOldTextIsKept)
{
    const std::string preload = platform::joinPath(
        platform::parentDirectory(std::filesystem::read_symlink("/proc/self/exe").string()), "meridole_failing_writes.so");
    struct Case {
        const char* name;
        bool backup;
        std::string fileName;
    };
    const Case cases[] = {
        {"with a backup copy", true, "Shared.java"},
        {"without a backup copy", false, "Shared.java"},
        {"without a backup copy, a name of 255 bytes", false, std::string(244, 'S') + "\xC3\xA4\xC3\xB6\xC3\xBC.java"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool backup = c.backup;
        Users users;
        users.directory("shared", M, 0777);
        const std::string config = users.directory("config", A, 0700);
        const std::string old = "class Shared { /* M's text */ }\n";
        const std::string file = users.file("shared/" + c.fileName, old, M, 0666);

        SaveByA save(users, {file, "yes", 1, {}, {}, backup,
                             {{"LD_PRELOAD", preload}, {"MERIDOLE_FAIL_WRITES_TO", file}, {"MERIDOLE_CONFIG_DIR", config}}});
        ASSERT_TRUE(save.opened()) << save.printed();
        const std::string printed = save.save();

        const std::string said = "failed: cannot write " + file +
                                 ": the old text could not be put back, so the file may be damaged; its old text is kept in ";
        const size_t at = printed.find(said);
        ASSERT_NE(at, std::string::npos) << printed;
        const std::string kept = printed.substr(at + said.size(), printed.find('\n', at) - at - said.size());
        EXPECT_EQ(platform::readFileBytes(kept), old);
        if (backup)
            EXPECT_EQ(kept, platform::backupFileName(file));
        else
            EXPECT_EQ(kept.rfind(config + "/recovered/", 0), 0u) << kept;
    }
}

// A's private file lies in a folder where A makes no new file (root's), beside an old backup of
// A's that everyone may read: the save writes both in place, and the backup takes the file's
// mode before it takes its text, so M can read neither.
TEST_F(SaveAsAnotherUser, ABackupWrittenOverInPlaceIsNoMoreReadableThanItsFile)
{
    Users users;
    users.directory("locked", 0, 0755);
    const std::string secret = "class Secret { /* A's private text */ }\n";
    const std::string file = users.file("locked/Secret.java", secret, A, 0600);
    const std::string backup = users.file("locked/Secret.java.BAK", "an old text\n", A, 0644);
    struct stat before {};
    ASSERT_EQ(::stat(backup.c_str(), &before), 0);

    SaveByA save(users, {file, "yes"});
    ASSERT_TRUE(save.opened()) << save.printed();
    const std::string printed = save.save();

    EXPECT_NE(printed.find("\nsaved"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("asked"), std::string::npos) << printed;
    EXPECT_EQ(platform::readFileBytes(file), secret + "// typed by the user\n");
    struct stat after {};
    ASSERT_EQ(::stat(backup.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "not written in place";
    EXPECT_EQ(after.st_uid, A);
    EXPECT_EQ(after.st_mode & 07777, 0600u);
    EXPECT_EQ(platform::readFileBytes(backup), secret);
    const testing_support::UserRun read = testing_support::runAsUser(M, {"/bin/cat", backup}, users.scratch(), 30s);
    ASSERT_TRUE(read.status.has_value());
    EXPECT_NE(*read.status, 0);
    EXPECT_EQ(read.printed.find("private text"), std::string::npos) << read.printed;
}
