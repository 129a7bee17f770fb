// One run of a batch through a redirector, with stand-in redirectors for the ways a run fails:
// one that cannot start, one that starts no batch, a marker that cannot be read, a break.
#include "workbench/Build/CompilerRun.h"

#include "platform/FileIO.h"
#include "platform/Paths.h"
#include "platform/ProgramDirs.h"
#include "platform/Process.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

using namespace build;
using Outcome = CompilerRunResult::Outcome;

namespace {

void sleepFor(std::chrono::milliseconds time)
{
    std::this_thread::sleep_for(time);
}

std::string script(const testing_support::ScratchDir& scratch, const std::string& name, const std::string& body)
{
    const std::string path = scratch.file(name);
    platform::writeFileAtomically(path, "#!/bin/sh\n" + body);
    std::filesystem::permissions(path, std::filesystem::perms(0755));
    return path;
}

} // namespace

TEST(CompilerRun, TheRealRedirectorRunsTheBatch)
{
    testing_support::ScratchDir scratch;
    scratch.write("redirector.bat", "echo 'oops' >&2\necho 1 >javac.status\ncp ERROR.tmp ERROR.ntk.part && mv ERROR.ntk.part ERROR.ntk\n");
    const CompilerRunResult run =
        CompilerRun::Run(platform::programPath("DATA/redirector"), scratch.path(), sleepFor, [] { return false; });
    EXPECT_EQ(run.outcome, Outcome::Finished);
    EXPECT_EQ(run.output, "\noops\n");
    EXPECT_EQ(run.exitStatus, 1);

    CompilerRun::RemoveOldResults(scratch.path());
    for (const char* name : {"ERROR.ntk", "ERROR.tmp", "javac.status"})
        EXPECT_FALSE(platform::fileExists(scratch.file(name))) << name;
}

TEST(CompilerRun, FailuresEndTheWaitAtOnce)
{
    testing_support::ScratchDir scratch;
    const auto never = [] { return false; };
    const CompilerRunResult missing = CompilerRun::Run(scratch.file("no-redirector"), scratch.path(), sleepFor, never);
    EXPECT_EQ(missing.outcome, Outcome::NotStarted);
    EXPECT_NE(missing.failure.find("no-redirector"), std::string::npos);

    // The real redirector without a batch starts nothing and says so with exit code 0.
    const CompilerRunResult noBatch =
        CompilerRun::Run(platform::programPath("DATA/redirector"), scratch.path(), sleepFor, never);
    EXPECT_EQ(noBatch.outcome, Outcome::NoBatch);

    // A marker that is no regular file is given up after the bounded retry, never waited on.
    const auto start = std::chrono::steady_clock::now();
    const CompilerRunResult unreadable =
        CompilerRun::Run(script(scratch, "fifo", "mkfifo ERROR.ntk\nexit 1\n"), scratch.path(), sleepFor, never);
    EXPECT_EQ(unreadable.outcome, Outcome::Unreadable);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST(CompilerRun, BreakEndsTheGroup)
{
    testing_support::ScratchDir scratch;
    int looks = 0;
    const CompilerRunResult run = CompilerRun::Run(
        script(scratch, "slow", "echo $$ >group\n(sleep 30; touch late) &\necho $! >child\nexit 1\n"), scratch.path(), sleepFor,
        [&] { return ++looks > 20 && platform::fileExists(scratch.file("child")); });
    EXPECT_EQ(run.outcome, Outcome::UserBreak);
    const std::string child = scratch.read("child");
    ASSERT_FALSE(child.empty());
    EXPECT_FALSE(platform::processGroupRuns(std::stoi(scratch.read("group"))));
    // Ended, not merely waiting: gone, or a zombie for whoever reaps orphans.
    std::ifstream stat("/proc/" + std::to_string(std::stoi(child)) + "/stat");
    std::string pid, name, state;
    if (stat >> pid >> name >> state) {
        EXPECT_EQ(state, "Z");
    }
}
