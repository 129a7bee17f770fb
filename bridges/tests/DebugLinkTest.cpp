#include "DebugLinkSession.h"
#include "ForkedPeer.h"

#include "platform/Endpoint.h"
#include "platform/SharedBlock.h"
#include "platform/testing/ScratchDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace debuglink;
using namespace std::chrono_literals;
using platform::EndpointMessage;
using platform::WM_USER;

namespace {

// The workbench's debugger client: an endpoint and the session initialised with it.
struct Workbench {
    testing_support::ScratchEnvironment environment;
    platform::EndpointReceiver window;
    DebugLinkSession link;

    Workbench() { link.initialize(window.id()); }

    DebugLinkBlock& raw() { return *static_cast<DebugLinkBlock*>(rawBlock().data()); }
    platform::SharedBlock& rawBlock()
    {
        if (!mapping)
            mapping = std::make_unique<platform::SharedBlock>(link.blockPath(), sizeof(DebugLinkBlock));
        return *mapping;
    }
    std::unique_ptr<platform::SharedBlock> mapping;
};

std::pair<int, std::string> callback(DebugLinkSession& link)
{
    std::string text;
    const int code = link.takeCallback(text);
    return {code, text};
}

} // namespace

TEST(DebugLink, InitialisedBlockIsResetAndServerFindsIt)
{
    Workbench workbench;
    workbench.link.setBreakPointLine(12);
    workbench.link.setJavaArgs("-verbose");
    workbench.link.setClientCommand(4);
    workbench.link.initialize(workbench.window.id());

    EXPECT_EQ(workbench.link.serverMessage(), NoReply);
    EXPECT_EQ(callback(workbench.link), std::make_pair(0, std::string()));
    EXPECT_EQ(workbench.link.serverStarted(), 0);
    EXPECT_EQ(workbench.raw().command, 0);
    EXPECT_EQ(workbench.raw().window, workbench.window.id());
    EXPECT_EQ(workbench.raw().breakpointLine, 12); // opening does not reset the breakpoint line

    // The block lives in the private temporary directory, not in the current one.
    EXPECT_EQ(std::filesystem::path(workbench.link.blockPath()).parent_path(), workbench.environment.tempDir());
    EXPECT_FALSE(std::filesystem::exists("pagefile.qx"));

    DebugLinkSession server;
    EXPECT_EQ(server.qxStarted(), 1);
    EXPECT_EQ(server.charOfString(1, 0), 0);
    EXPECT_EQ(server.breakPointLine(), 12);
    server.markServerStarted();
    EXPECT_EQ(workbench.link.serverStarted(), 1);
    EXPECT_TRUE(workbench.rawBlock().lock(10ms).taken()); // released again at once
}

// Events come out first in, first out with their texts, each announced by one WM_USER, also
// from a server in another process; umlauts cross intact both ways.
TEST(DebugLink, EventsAndTextsCrossInOrder)
{
    Workbench workbench;
    workbench.link.setClassSpecName("Übung");
    workbench.link.setClassArgs("Hello ärger");
    workbench.link.setVerbose(0x101);
    ForkedPeer server([](auto ready) {
        DebugLinkSession link;
        if (link.qxStarted() != 1)
            return false;
        std::u16string name;
        for (int i = 0; char16_t c = link.charOfString(3, i); ++i)
            name += c;
        const bool texts = name == u"Übung" && link.charOfString(2, 6) == u'ä' && link.debugVerbose();
        ready();
        return texts && link.setCallback("a", 2) && link.setCallback("b", 5) && link.setCallback("Übung", 1);
    });
    ASSERT_TRUE(server.succeeded());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(workbench.window.waitFor(10s), (EndpointMessage{WM_USER, 0, 0}));
    EXPECT_EQ(callback(workbench.link), std::make_pair(2, std::string("a")));
    EXPECT_EQ(callback(workbench.link), std::make_pair(5, std::string("b")));
    EXPECT_EQ(callback(workbench.link), std::make_pair(1, std::string("Übung")));
    EXPECT_EQ(callback(workbench.link), std::make_pair(0, std::string()));
}

TEST(DebugLink, CommandAndReply)
{
    Workbench workbench;
    DebugLinkSession server;
    server.attach();
    EXPECT_EQ(server.retrieveCommand(), 0);
    workbench.link.setClientCommand(103);
    EXPECT_EQ(workbench.link.serverMessage(), NoReply);
    EXPECT_EQ(server.retrieveCommand(), 103);
    server.sendMessage(0);
    EXPECT_EQ(workbench.link.serverMessage(), 0);
    EXPECT_EQ(workbench.raw().command, 0);
    EXPECT_EQ(server.retrieveCommand(), 0);
}

// A reply wakes the workbench at once: it comes with WM_USER+1 (reply, command number). An event
// is announced without keeping the lock afterwards, so a burst of events goes out as fast as the
// workbench takes them.
TEST(DebugLink, ReplyIsAnnouncedAndEventsLeaveTheLockFree)
{
    Workbench workbench;
    ForkedPeer server([](auto) {
        DebugLinkSession link;
        link.attach();
        while (link.retrieveCommand() != 110)
            std::this_thread::sleep_for(1ms);
        if (!link.setCallback("Hello.main:12", 2))
            return false;
        std::this_thread::sleep_for(200ms);
        link.sendMessage(7);
        return true;
    });
    workbench.link.setClientCommand(110);
    const std::uint16_t number = workbench.raw().commandSequence;
    EXPECT_EQ(workbench.window.waitFor(10s), (EndpointMessage{WM_USER, 0, 0}));
    EXPECT_TRUE(workbench.rawBlock().lock(10ms).taken());
    EXPECT_EQ(callback(workbench.link), std::make_pair(2, std::string("Hello.main:12")));
    EXPECT_EQ(workbench.window.waitFor(10s), (EndpointMessage{WM_USER + 1, 7, number}));
    EXPECT_EQ(workbench.link.serverMessage(), 7);
    EXPECT_TRUE(server.succeeded());
}

// A reply belongs to the command it answers: a late one, after the workbench has moved on to
// another command or re-initialised, is dropped and the newer command stays pending.
TEST(DebugLink, LateReplyNeverAnswersAnotherCommand)
{
    Workbench workbench;
    DebugLinkSession server;
    server.attach();

    server.sendMessage(9); // answering nothing
    EXPECT_EQ(workbench.link.serverMessage(), NoReply);

    workbench.link.setClientCommand(109);
    EXPECT_EQ(server.retrieveCommand(), 109);
    workbench.link.setClientCommand(111); // the wait for 109 timed out
    server.sendMessage(5);                // the late answer to 109
    EXPECT_EQ(workbench.link.serverMessage(), NoReply);
    EXPECT_EQ(server.retrieveCommand(), 111);
    server.sendMessage(7);
    EXPECT_EQ(workbench.link.serverMessage(), 7);
    server.sendMessage(8); // answered already
    EXPECT_EQ(workbench.link.serverMessage(), 7);

    workbench.link.setClientCommand(1);
    EXPECT_EQ(server.retrieveCommand(), 1);
    workbench.link.initialize(workbench.window.id());
    server.sendMessage(3);
    EXPECT_EQ(workbench.link.serverMessage(), NoReply);
}

TEST(DebugLink, UnopenedSessionGivesDefaults)
{
    DebugLinkSession link;
    std::string text = "old";
    EXPECT_FALSE(link.mapped());
    EXPECT_EQ(link.serverStarted(), 0);
    EXPECT_EQ(link.serverMessage(), 0);
    EXPECT_EQ(link.takeCallback(text), 0);
    EXPECT_EQ(text, "");
    EXPECT_EQ(link.breakPointLine(), 0);
    EXPECT_EQ(link.charOfString(3, 0), DebugLinkSession::NoCharacter);
    EXPECT_FALSE(link.debugVerbose());
    EXPECT_EQ(link.retrieveCommand(), 0);
    EXPECT_FALSE(link.setCallback("x", 1));
    link.setClientCommand(1);
    link.setJavaArgs("x");
    link.sendMessage(1);
    link.markServerStarted();
    EXPECT_FALSE(link.mapped());
}

// Texts are cut to their fields without touching their neighbours; a which or index outside
// the fields reads the default; an impossible count is clamped.
TEST(DebugLink, EveryAccessStaysInsideItsField)
{
    Workbench workbench;
    DebugLinkSession server;
    server.attach();
    workbench.link.setVerbose(1);
    workbench.link.setJavaArgs(std::string(400, 'j'));
    workbench.link.setClassArgs(std::string(400, 'c'));
    workbench.link.setBreakPointLine(77);
    std::string className;
    for (int i = 0; i < 200; ++i)
        className += "ü";
    workbench.link.setClassSpecName(className);

    EXPECT_EQ(std::string(workbench.raw().javaArgs, 254), std::string(254, 'j'));
    EXPECT_EQ(workbench.raw().javaArgs[254], '\0');
    EXPECT_EQ(workbench.raw().verbose, 1);
    EXPECT_EQ(std::string(workbench.raw().classArgs), std::string(255, 'c'));
    EXPECT_EQ(workbench.raw().breakpointLine, 77);
    EXPECT_EQ(std::string(workbench.raw().classSpecName), className.substr(0, 254));
    EXPECT_EQ(workbench.raw().eventTexts[0][0], '\0');

    EXPECT_EQ(server.charOfString(3, 126), u'ü');
    EXPECT_EQ(server.charOfString(3, 127), 0);
    EXPECT_EQ(server.charOfString(3, 254), 0);
    for (auto [which, index] : {std::pair{0, 0}, {4, 0}, {-1, 0}, {1, -1}, {1, 255}, {2, 256}, {3, 1 << 30}})
        EXPECT_EQ(server.charOfString(which, index), DebugLinkSession::NoCharacter) << which << "," << index;

    ASSERT_TRUE(server.setCallback(std::string(300, 'e'), 3));
    ASSERT_TRUE(server.setCallback("next", 4));
    EXPECT_EQ(callback(workbench.link), std::make_pair(3, std::string(254, 'e')));
    EXPECT_EQ(callback(workbench.link), std::make_pair(4, std::string("next")));

    workbench.raw().eventCount = -5;
    EXPECT_EQ(callback(workbench.link), std::make_pair(0, std::string()));
    EXPECT_EQ(workbench.raw().eventCount, 0);
    workbench.raw().eventCount = 1000;
    workbench.raw().eventCodes[0] = 6;
    EXPECT_EQ(callback(workbench.link).first, 6);
    EXPECT_EQ(workbench.raw().eventCount, MaxEvents - 1);
}

// Threads of a server take turns: no event is lost or torn.
TEST(DebugLink, ServerThreadsTakeTurns)
{
    Workbench workbench;
    DebugLinkSession server;
    server.attach();
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread)
        threads.emplace_back([&server, thread] {
            for (int i = 0; i < MaxEvents / 4; ++i)
                server.setCallback("thread " + std::to_string(thread), thread);
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(workbench.raw().eventCount, MaxEvents);
    int perThread[4] = {};
    for (int i = 0; i < MaxEvents; ++i) {
        const auto [code, text] = callback(workbench.link);
        ASSERT_TRUE(code >= 0 && code < 4);
        EXPECT_EQ(text, "thread " + std::to_string(code));
        ++perThread[code];
    }
    for (int count : perThread)
        EXPECT_EQ(count, MaxEvents / 4);
}

// A twenty-first event waits until the workbench has taken one; it never overwrites the count.
TEST(DebugLink, FullQueueWaitsForRoom)
{
    Workbench workbench;
    ForkedPeer server([](auto) {
        DebugLinkSession link;
        link.attach();
        for (int code = 1; code <= MaxEvents + 1; ++code)
            if (!link.setCallback("event " + std::to_string(code), code))
                return false;
        return true;
    });
    // The announcements come without a pause, faster than a socket queues them; the workbench
    // takes every pending event per message, so it needs no message per event.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (workbench.raw().eventCount < MaxEvents && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(workbench.window.waitFor(10s));
    EXPECT_EQ(workbench.raw().eventCount, MaxEvents);
    EXPECT_EQ(callback(workbench.link), std::make_pair(1, std::string("event 1")));
    ASSERT_TRUE(server.succeeded());
    for (int code = 2; code <= MaxEvents + 1; ++code)
        EXPECT_EQ(callback(workbench.link), std::make_pair(code, "event " + std::to_string(code)));
    EXPECT_EQ(callback(workbench.link).first, 0);
}

// With nobody taking events, the twenty-first is dropped after a while and the queue is intact.
TEST(DebugLink, EventThatFindsNoRoomIsDropped)
{
    Workbench workbench;
    DebugLinkSession server;
    server.attach();
    for (int code = 1; code <= MaxEvents; ++code)
        ASSERT_TRUE(server.setCallback("e", code));
    EXPECT_FALSE(server.setCallback("one too many", 99));
    EXPECT_EQ(workbench.raw().eventCount, MaxEvents);
    for (int code = 1; code <= MaxEvents; ++code)
        EXPECT_EQ(callback(workbench.link).first, code);
}

// A server killed while it holds the lock frees it at once; the entries that waited for it in
// vain went on and released nothing they had not taken.
TEST(DebugLink, LockOfAKilledHolderIsFree)
{
    Workbench workbench;
    ForkedPeer holder([path = workbench.link.blockPath()](auto ready) {
        platform::SharedBlock block(path, sizeof(DebugLinkBlock));
        auto guard = block.lock();
        ready();
        ::pause();
        return guard.taken();
    });
    ASSERT_TRUE(holder.waitUntilReady());
    workbench.link.setClientCommand(1); // waits its second, then goes on
    EXPECT_EQ(workbench.link.serverMessage(), NoReply);
    EXPECT_FALSE(workbench.rawBlock().lock(10ms).taken());
    holder.kill();
    EXPECT_TRUE(workbench.rawBlock().lock(10ms).taken());
    DebugLinkSession server;
    server.attach();
    EXPECT_EQ(server.retrieveCommand(), 1);
}

// A second workbench of the same user gets a block of its own and leaves the first one's alone.
TEST(DebugLink, SecondWorkbenchLeavesTheFirstOnesBlockAlone)
{
    Workbench first;
    first.link.setClientCommand(103);
    first.link.setClassSpecName("First");
    std::string secondPath;
    {
        platform::EndpointReceiver window;
        DebugLinkSession second;
        second.initialize(window.id());
        secondPath = second.blockPath();
        EXPECT_NE(secondPath, first.link.blockPath());
        EXPECT_EQ(std::getenv("MERIDOLE_DEBUGLINK_BLOCK"), secondPath);

        DebugLinkSession secondServer;
        secondServer.attach();
        EXPECT_EQ(secondServer.retrieveCommand(), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(secondPath));
    EXPECT_EQ(first.raw().command, 103);
    EXPECT_STREQ(first.raw().classSpecName, "First");
    EXPECT_EQ(first.raw().window, first.window.id());
}
