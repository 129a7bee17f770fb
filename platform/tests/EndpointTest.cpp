#include "platform/Endpoint.h"
#include "platform/testing/TestApplication.h"
#include "platform/qt/EndpointNotifier.h"
#include "platform/testing/ScratchDir.h"

#include <QCoreApplication>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace platform;
using namespace std::chrono_literals;

namespace {

bool isSocket(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

} // namespace

TEST(Endpoint, MessagesArriveInOrderFromThisAndAnotherProcess)
{
    testing_support::ScratchEnvironment environment;
    EndpointReceiver receiver;
    EXPECT_TRUE(isSocket(environment.tempDir() + "/endpoint-" + std::to_string(receiver.id())));
    EXPECT_EQ(receiver.take(), std::nullopt);

    ASSERT_TRUE(postMessage(receiver.id(), WM_USER, 0xFFFFFFFFu, 7));
    const pid_t child = ::fork();
    if (child == 0) {
        bool ok = postMessage(receiver.id(), WM_USER + 1, 5, 0) && postMessage(receiver.id(), WM_USER, 1, 2);
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);

    EXPECT_EQ(receiver.waitFor(10s), (EndpointMessage{WM_USER, 0xFFFFFFFFu, 7}));
    EXPECT_EQ(receiver.waitFor(10s), (EndpointMessage{WM_USER + 1, 5, 0}));
    EXPECT_EQ(receiver.waitFor(10s), (EndpointMessage{WM_USER, 1, 2}));
    EXPECT_EQ(receiver.waitFor(1ms), std::nullopt);
}

TEST(Endpoint, IdsAreDistinctAndSocketsGoAway)
{
    testing_support::ScratchEnvironment environment;
    std::string firstPath;
    {
        EndpointReceiver first, second;
        EXPECT_NE(first.id(), second.id());
        EXPECT_EQ(first.id() & 0x3FFFFF, static_cast<EndpointId>(::getpid()));
        EXPECT_EQ(second.id() & 0x3FFFFF, static_cast<EndpointId>(::getpid()));
        firstPath = endpointPath(first.id());
        ASSERT_TRUE(postMessage(second.id(), 1));
        EXPECT_EQ(first.take(), std::nullopt);
        EXPECT_EQ(second.take(), (EndpointMessage{1, 0, 0}));
    }
    EXPECT_FALSE(std::filesystem::exists(firstPath));
}

TEST(Endpoint, PostingToNobodyFails)
{
    testing_support::ScratchEnvironment environment;
    EXPECT_FALSE(postMessage(0, WM_USER));
    EndpointId gone;
    {
        EndpointReceiver receiver;
        gone = receiver.id();
    }
    EXPECT_FALSE(postMessage(gone, WM_USER));
    // A socket file left by a dead process is no receiver either.
    const pid_t child = ::fork();
    if (child == 0) {
        new EndpointReceiver; // never destroyed: the socket file stays
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    EXPECT_FALSE(postMessage(static_cast<EndpointId>(child), WM_USER));
}

// Records reach the Qt event loop one per emission, in order, also through a nested wait that a
// handler runs until a later message (its "reply") has come.
TEST(Endpoint, NotifierDeliversInsideNestedWaits)
{
    testing_support::ScratchEnvironment environment;
    testing_support::application();

    EndpointNotifier notifier;
    std::vector<std::string> seen;
    auto pumpUntil = [&](const std::string& wanted) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (std::find(seen.begin(), seen.end(), wanted) == seen.end()
               && std::chrono::steady_clock::now() < deadline) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(5ms);
        }
    };
    QObject::connect(&notifier, &EndpointNotifier::messageArrived, [&](quint32 msg, quint32 wParam, quint32) {
        seen.push_back("begin " + std::to_string(msg - WM_USER) + ":" + std::to_string(wParam));
        if (msg == WM_USER) {
            postMessage(notifier.id(), WM_USER + 1, 2);
            pumpUntil("begin 1:2");
        }
        seen.push_back("end " + std::to_string(msg - WM_USER));
    });

    ASSERT_TRUE(postMessage(notifier.id(), WM_USER, 1));
    ASSERT_TRUE(postMessage(notifier.id(), WM_USER + 2, 3));
    pumpUntil("end 0");
    EXPECT_EQ(seen, (std::vector<std::string>{"begin 0:1", "begin 2:3", "end 2", "begin 1:2", "end 1", "end 0"}));
}
