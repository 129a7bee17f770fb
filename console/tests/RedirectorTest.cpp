/*
 * Runs the built redirector program against scratch directories and checks its exit code, its own
 * output and the files it binds or must leave alone. A test prepares a directory, usually with a
 * batch in it, and calls runRedirector, which passes the directory on as TMPDIR and collects the
 * results. The redirector returns while the batch may still be running, so tests that expect a run
 * wait for the file "finished" before they read what the batch wrote. Tests that expect a refusal
 * check the exit code and, where it matters, that old contents are still there and no marker
 * appeared.
 */
#include "platform/FileIO.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/ProgramDirs.h"
#include "platform/testing/ScratchDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;
using testing_support::ScratchDir;

namespace {

// The batch writes to both outputs, reads its input, and marks its end with a file.
const char* const TalkativeBatch =
    "echo \"compiling $#\"\n"
    "echo 'Hello.java:3: error: oops' >&2\n"
    "if read line; then echo \"read $line\"; else echo 'end of input'; fi\n"
    "pwd > where.txt\n"
    "echo done > finished.tmp && mv finished.tmp finished\n";

// Writes to neither output, so whatever ERROR.tmp holds afterwards came from the redirector. The
// marker is written under another name and then moved, so "finished" appears only when it is
// complete.
const char* const QuietBatch = "echo done > finished.tmp && mv finished.tmp finished\n";

// Any user other than the one running the test would do; handing a directory to it takes root.
constexpr uid_t Nobody = 65534;

// The exit code starts at -1, which is neither of the redirector's own results 0 and 1. The two
// texts hold only what it wrote before it bound its outputs to the files.
struct RedirectorRun {
    int exitCode = -1;
    std::string console;
    std::string errors;
};

// A private directory, as the workbench makes its temporary directory.
std::string privateDirectory(const std::string& path)
{
    // An existing directory is accepted, which a second run within one test needs for the decoy.
    // The mode is set afterwards, so the umask has no say in it.
    std::filesystem::create_directories(path);
    ::chmod(path.c_str(), 0700);
    return path;
}

// Runs the redirector with the directory as its system temporary path. Its argument names
// another directory, which it must not use.
RedirectorRun runRedirector(const ScratchDir& scratch, const std::string& directory)
{
    // The decoy is private too, so the redirector would accept it if it took its argument; out.tmp
    // would then appear there and the check for emptiness below would fail.
    const std::string decoy = privateDirectory(scratch.file("argument"));
    platform::ProcessStart how;
    how.program = platform::programPath("DATA/redirector");
    how.arguments = {decoy, "changes nothing"};
    how.environment = {{"TMPDIR", directory}};
    // Both files lie outside the tested directory, apart from out.tmp and ERROR.tmp, which the
    // batch inherits.
    how.standardOutput = scratch.file("console.txt");
    how.standardError = scratch.file("errors.txt");
    platform::Process process = platform::Process::start(how);
    RedirectorRun run;
    // Waits for the redirector alone; the batch is detached and may still be writing.
    run.exitCode = process.wait();
    run.console = scratch.read("console.txt");
    run.errors = scratch.read("errors.txt");
    EXPECT_TRUE(std::filesystem::is_empty(decoy)) << "the argument was taken as the directory";
    return run;
}

bool waitForFile(const std::string& path)
{
    // Up to 6000 pauses of 5 ms, so about 30 seconds before the wait is given up.
    for (int i = 0; i < 6000 && !std::filesystem::exists(path); ++i)
        std::this_thread::sleep_for(5ms);
    return std::filesystem::exists(path);
}

// A file that cannot be read gives "<missing>", which keeps it apart from an empty one; in.tmp is
// expected to be empty.
std::string readFile(const std::string& path)
{
    return platform::readFileBytes(path).value_or("<missing>");
}

} // namespace

TEST(Redirector, BatchRunsWithTheThreeFilesAsItsHandles)
{
    ScratchDir scratch;
    // Long, and with a blank: the names are built whole.
    std::string directory = scratch.file("with blank");
    // Each round adds a name of 19 characters, far below the usual limit of 255 for one name; only
    // the whole path grows long.
    while (directory.size() < 240)
        directory = platform::joinPath(directory, "long-directory-name");
    privateDirectory(directory);
    platform::writeFileAtomically(platform::joinPath(directory, "redirector.bat"), TalkativeBatch);
    // The redirector truncates this file when it binds it, so the batch's "read" meets the end of
    // input and not the old line.
    platform::writeFileAtomically(platform::joinPath(directory, "in.tmp"), "old input\n");

    const RedirectorRun run = runRedirector(scratch, directory);
    EXPECT_EQ(run.exitCode, 1);
    // The path is printed before standard output is bound, so it appears here and not in out.tmp.
    EXPECT_EQ(run.console, directory + "\n");
    ASSERT_TRUE(waitForFile(platform::joinPath(directory, "finished")));
    // "compiling 0" shows that the batch gets no arguments, although the redirector was given two.
    EXPECT_EQ(readFile(platform::joinPath(directory, "out.tmp")), "compiling 0\nend of input\n");
    // The batch inherits the open handle with its write position, so its message follows the empty
    // line and does not overwrite it.
    EXPECT_EQ(readFile(platform::joinPath(directory, "ERROR.tmp")), "\nHello.java:3: error: oops\n");
    EXPECT_EQ(readFile(platform::joinPath(directory, "in.tmp")), "");
    EXPECT_EQ(readFile(platform::joinPath(directory, "where.txt")), directory + "\n");
}

TEST(Redirector, QuietBatchLeavesOneEmptyLineInTheErrorFile)
{
    ScratchDir scratch;
    const std::string directory = privateDirectory(scratch.file("tmp"));
    scratch.write("tmp/redirector.bat", QuietBatch);
    // The batch prints nothing, so only the truncation at binding can remove this old text.
    scratch.write("tmp/out.tmp", "output of the last compilation\n");
    EXPECT_EQ(runRedirector(scratch, directory).exitCode, 1);
    ASSERT_TRUE(waitForFile(scratch.file("tmp/finished")));
    EXPECT_EQ(scratch.read("tmp/ERROR.tmp"), "\n");
    EXPECT_EQ(scratch.read("tmp/out.tmp"), "");
}

TEST(Redirector, MissingBatchStartsNothing)
{
    ScratchDir scratch;
    const std::string directory = privateDirectory(scratch.file("tmp"));
    const RedirectorRun run = runRedirector(scratch, directory);
    EXPECT_EQ(run.exitCode, 0);
    // The handles are bound before the batch is looked for, so the error file is already there
    // although nothing was started.
    EXPECT_EQ(scratch.read("tmp/ERROR.tmp"), "\n");

    // A directory of that name is no batch either.
    std::filesystem::create_directory(scratch.file("tmp/redirector.bat"));
    EXPECT_EQ(runRedirector(scratch, directory).exitCode, 0);
}

// A directory that others can reach, or that another user owns, is refused: nothing there is
// run, opened or truncated, and the refusal says why.
TEST(Redirector, RefusesADirectoryThatIsNotPrivate)
{
    ScratchDir scratch;
    const std::string shared = privateDirectory(scratch.file("shared"));
    scratch.write("shared/redirector.bat", QuietBatch);
    // If the file were opened, this text would give way to a single line feed.
    scratch.write("shared/ERROR.tmp", "kept");
    ::chmod(shared.c_str(), 01777);

    RedirectorRun run = runRedirector(scratch, shared);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.console, "");
    // The refusal comes before any handle is bound, so the message reaches the caller's error
    // output.
    EXPECT_EQ(run.errors, "redirector: other users have access to the temporary directory " + shared
                              + "; nothing was started\n");
    EXPECT_EQ(scratch.read("shared/ERROR.tmp"), "kept");
    EXPECT_FALSE(std::filesystem::exists(scratch.file("shared/out.tmp")));

    if (::getuid() != 0)
        GTEST_SKIP() << "another user's directory needs root";
    ::chmod(shared.c_str(), 0700);
    // The mode is back at 0700, so the owner is the only reason left for a refusal.
    ASSERT_EQ(::chown(shared.c_str(), Nobody, Nobody), 0);
    run = runRedirector(scratch, shared);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.errors.find("belongs to another user"), std::string::npos) << run.errors;
    EXPECT_EQ(scratch.read("shared/ERROR.tmp"), "kept");
    // A run that must not happen leaves nothing to wait for; the pause gives a batch started by
    // mistake time to leave its marker.
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(std::filesystem::exists(scratch.file("shared/finished")));
}

// Links in the directory are never followed: a linked error file truncates nothing, a linked
// batch is not run.
TEST(Redirector, NeverFollowsALink)
{
    ScratchDir scratch;
    const std::string directory = privateDirectory(scratch.file("tmp"));
    const std::string victim = scratch.write("victim.txt", "precious");
    const std::string elsewhere = scratch.write("elsewhere.bat", QuietBatch);

    // The redirector has to stop at the error file, before it comes to the batch, which is a valid
    // one here.
    std::filesystem::create_symlink(victim, scratch.file("tmp/ERROR.tmp"));
    scratch.write("tmp/redirector.bat", QuietBatch);
    EXPECT_EQ(runRedirector(scratch, directory).exitCode, 0);
    EXPECT_EQ(scratch.read("victim.txt"), "precious");

    // Removes the link and not its target. With ERROR.tmp free again, the linked batch is the only
    // obstacle in the second run.
    std::filesystem::remove(scratch.file("tmp/ERROR.tmp"));
    std::filesystem::remove(scratch.file("tmp/redirector.bat"));
    std::filesystem::create_symlink(elsewhere, scratch.file("tmp/redirector.bat"));
    EXPECT_EQ(runRedirector(scratch, directory).exitCode, 0);
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(std::filesystem::exists(scratch.file("tmp/finished")));
    // The marker would land in the working directory; the folder of the link's target is checked
    // as well.
    EXPECT_FALSE(std::filesystem::exists(scratch.file("finished")));
}
