// Whole-file reads take regular files only: a FIFO, a device or a directory reads as nothing at
// once, and so do the editor's load and backup copy that go through it.
#include "platform/FileIO.h"
#include "platform/testing/FifoWatchdog.h"
#include "platform/testing/ScratchDir.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(RegularFileRead, OnlyRegularFilesAreRead)
{
    testing_support::ScratchDir dir;
    const std::string fifo = dir.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directories(dir.file("folder"));
    std::filesystem::create_symlink(fifo, dir.file("link to pipe"));
    testing_support::FifoWatchdog watchdog(fifo);

    const auto start = std::chrono::steady_clock::now();
    for (const std::string& path : {fifo, dir.file("link to pipe"), dir.file("folder"), std::string("/dev/null"),
                                    dir.file("missing")})
        EXPECT_EQ(platform::readFileBytes(path), std::nullopt) << path;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));

    EXPECT_EQ(platform::readFileBytes(dir.write("text", "line\n")), std::optional<std::string>("line\n"));
    std::filesystem::create_symlink(dir.file("text"), dir.file("link to text"));
    EXPECT_EQ(platform::readFileBytes(dir.file("link to text")), std::optional<std::string>("line\n"));
}
