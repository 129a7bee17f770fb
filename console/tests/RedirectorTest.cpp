#include "platform/FileIO.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/ProgramDirs.h"
#include "platform/testing/ScratchDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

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

const char* const QuietBatch = "echo done > finished.tmp && mv finished.tmp finished\n";

struct RedirectorRun {
    int exitCode = -1;
    std::string console;
};

// Runs the redirector with the directory as its system temporary path, as the workbench does.
RedirectorRun runRedirector(const ScratchDir& scratch, const std::string& directory)
{
    platform::ProcessStart how;
    how.program = platform::programPath("DATA/redirector");
    how.arguments = {directory, "changes nothing"};
    how.environment = {{"TMPDIR", directory}};
    how.standardOutput = scratch.file("console.txt");
    platform::Process process = platform::Process::start(how);
    RedirectorRun run;
    run.exitCode = process.wait();
    run.console = scratch.read("console.txt");
    return run;
}

bool waitForFile(const std::string& path)
{
    for (int i = 0; i < 6000 && !std::filesystem::exists(path); ++i)
        std::this_thread::sleep_for(5ms);
    return std::filesystem::exists(path);
}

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
    while (directory.size() < 240)
        directory = platform::joinPath(directory, "long-directory-name");
    std::filesystem::create_directories(directory);
    platform::writeFileAtomically(platform::joinPath(directory, "redirector.bat"), TalkativeBatch);
    platform::writeFileAtomically(platform::joinPath(directory, "in.tmp"), "old input\n");

    const RedirectorRun run = runRedirector(scratch, directory);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.console, directory + "\n");
    ASSERT_TRUE(waitForFile(platform::joinPath(directory, "finished")));
    EXPECT_EQ(readFile(platform::joinPath(directory, "out.tmp")), "compiling 0\nend of input\n");
    EXPECT_EQ(readFile(platform::joinPath(directory, "ERROR.tmp")), "\nHello.java:3: error: oops\n");
    EXPECT_EQ(readFile(platform::joinPath(directory, "in.tmp")), "");
    EXPECT_EQ(readFile(platform::joinPath(directory, "where.txt")), directory + "\n");
}

TEST(Redirector, QuietBatchLeavesOneEmptyLineInTheErrorFile)
{
    ScratchDir scratch;
    const std::string directory = scratch.file("tmp");
    scratch.write("tmp/redirector.bat", QuietBatch);
    scratch.write("tmp/out.tmp", "output of the last compilation\n");
    EXPECT_EQ(runRedirector(scratch, directory).exitCode, 1);
    ASSERT_TRUE(waitForFile(scratch.file("tmp/finished")));
    EXPECT_EQ(scratch.read("tmp/ERROR.tmp"), "\n");
    EXPECT_EQ(scratch.read("tmp/out.tmp"), "");
}

TEST(Redirector, MissingBatchStartsNothing)
{
    ScratchDir scratch;
    const std::string directory = scratch.file("tmp");
    std::filesystem::create_directories(directory);
    const RedirectorRun run = runRedirector(scratch, directory);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(scratch.read("tmp/ERROR.tmp"), "\n");

    // A directory of that name is no batch either.
    std::filesystem::create_directory(scratch.file("tmp/redirector.bat"));
    EXPECT_EQ(runRedirector(scratch, directory).exitCode, 0);
}
