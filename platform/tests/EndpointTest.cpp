#include "platform/Endpoint.h"
#include "platform/testing/DeadEndpoint.h"
#include "platform/testing/TestApplication.h"
#include "platform/qt/EndpointNotifier.h"
#include "platform/testing/ScratchDir.h"

#include <QCoreApplication>
#include <algorithm>
#include <filesystem>
#include <atomic>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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

int exitCodeOf(pid_t child)
{
    int status = -1;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

constexpr uid_t Nobody = 65534;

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

// Another program of the user posts as soon as the endpoint's name is there (the workbench just
// started): the message is the user's like any other, never dropped for want of credentials.
TEST(Endpoint, AMessagePostedTheMomentTheNameAppearsArrives)
{
    testing_support::ScratchEnvironment environment;
    bool posted = false;
    endpointseam::setBoundHook([&](EndpointId id) {
        // From another process, as a program that saw the name appear does.
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(postMessage(id, WM_USER + 9, 1, 2) ? 0 : 1);
        posted = exitCodeOf(child) == 0;
    });
    EndpointReceiver receiver;
    endpointseam::setBoundHook({});
    EXPECT_TRUE(posted);
    EXPECT_EQ(receiver.waitFor(10s), (EndpointMessage{WM_USER + 9, 1, 2}));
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
    const EndpointId dead = testing_support::leaveDeadEndpoint();
    ASSERT_TRUE(isSocket(endpointPath(dead)));
    EXPECT_FALSE(postMessage(dead, WM_USER));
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

// A burst posted while the owner takes nothing (it is busy) arrives whole and in order.
TEST(Endpoint, BurstToABusyEndpointArrivesWholeAndInOrder)
{
    testing_support::ScratchEnvironment environment;
    EndpointReceiver receiver;
    constexpr std::uint32_t Burst = 1000;
    const pid_t child = ::fork();
    if (child == 0) {
        bool posted = true;
        for (std::uint32_t i = 0; i < Burst && posted; ++i)
            posted = postMessage(receiver.id(), WM_USER, i, 7);
        ::_exit(posted ? 0 : 1);
    }
    EXPECT_EQ(exitCodeOf(child), 0);
    for (std::uint32_t i = 0; i < Burst; ++i)
        ASSERT_EQ(receiver.waitFor(10s), (EndpointMessage{WM_USER, i, 7})) << i;
    EXPECT_EQ(receiver.take(), std::nullopt);
}

// While the receiving process cannot take anything (stopped), a post waits for room instead of
// failing, and everything arrives in order once the receiver goes on.
TEST(Endpoint, PostWaitsForRoomWhileTheReceiverIsStopped)
{
    testing_support::ScratchEnvironment environment;
    constexpr std::uint32_t Count = 40;
    int idPipe[2];
    ASSERT_EQ(::pipe(idPipe), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        EndpointReceiver receiver;
        const EndpointId id = receiver.id();
        (void)!::write(idPipe[1], &id, sizeof(id));
        ::raise(SIGSTOP);
        for (std::uint32_t i = 0; i < Count; ++i)
            if (receiver.waitFor(10s) != EndpointMessage{WM_USER, i, 0})
                ::_exit(1);
        ::_exit(0);
    }
    EndpointId id = 0;
    ASSERT_EQ(::read(idPipe[0], &id, sizeof(id)), static_cast<ssize_t>(sizeof(id)));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status));

    std::atomic<bool> done{false};
    bool allPosted = true;
    std::thread poster([&] {
        for (std::uint32_t i = 0; i < Count; ++i)
            allPosted = postMessage(id, WM_USER, i, 0) && allPosted;
        done = true;
    });
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(done) << "the posts did not wait for room";
    ::kill(child, SIGCONT);
    poster.join();
    EXPECT_TRUE(allPosted);
    EXPECT_EQ(exitCodeOf(child), 0);
    ::close(idPipe[0]);
    ::close(idPipe[1]);
}

// The socket is the user's alone whatever the umask, and a record another user manages to send
// is dropped (run as root: the sender connects, then becomes nobody).
TEST(Endpoint, PrivateToTheUser)
{
    testing_support::ScratchEnvironment environment;
    const mode_t oldMask = ::umask(0);
    EndpointReceiver receiver;
    ::umask(oldMask);
    struct stat info {};
    ASSERT_EQ(::lstat(endpointPath(receiver.id()).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    if (::getuid() != 0)
        GTEST_SKIP() << "the other user's record needs root";
    const pid_t child = ::fork();
    if (child == 0) {
        const int socket = ::socket(AF_UNIX, SOCK_DGRAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, endpointPath(receiver.id()).c_str());
        if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::setuid(Nobody) != 0)
            ::_exit(1);
        const std::uint32_t record[3] = {WM_USER + 5, 666, 666};
        ::_exit(::send(socket, record, sizeof(record), 0) == sizeof(record) ? 0 : 1);
    }
    ASSERT_EQ(exitCodeOf(child), 0);
    ASSERT_TRUE(postMessage(receiver.id(), WM_USER, 1, 2));
    EXPECT_EQ(receiver.waitFor(10s), (EndpointMessage{WM_USER, 1, 2}));
    EXPECT_EQ(receiver.waitFor(100ms), std::nullopt);
}

// Sockets of dead workbenches go; live ones and files that are no endpoint sockets stay.
TEST(Endpoint, DeadEndpointsAreRemoved)
{
    testing_support::ScratchEnvironment environment;
    EndpointReceiver live;
    const std::string dead = endpointPath(testing_support::leaveDeadEndpoint());
    ASSERT_TRUE(isSocket(dead));
    const std::string notASocket = environment.root().write("tmp/endpoint-12", "");
    const std::string otherName = environment.root().write("tmp/endpoint-x", "");

    removeDeadEndpoints(environment.tempDir());
    EXPECT_FALSE(std::filesystem::exists(dead));
    EXPECT_TRUE(isSocket(endpointPath(live.id())));
    EXPECT_TRUE(std::filesystem::exists(notASocket));
    EXPECT_TRUE(std::filesystem::exists(otherName));
}
