/*
 * Carries commands from the workbench to the debugger server, and replies and events back, through
 * one shared block. The workbench must call initialize and the server qxStarted before their other
 * calls have any effect; until then those return defaults. A command gets a new number in
 * setClientCommand, is picked up by retrieveCommand and is answered by sendMessage, which also
 * posts to the workbench's window. Events run through a queue that setCallback fills and
 * takeCallback empties. Fields are read and written under the block's lock, because the two sides
 * are separate processes.
 */
#include "DebugLinkSession.h"

#include "EventQueue.h"
#include "LinkBlockFile.h"
#include "LinkText.h"

namespace debuglink {

namespace {

const linkcore::LinkBlockName BlockName{"pagefile.qx", "MERIDOLE_DEBUGLINK_BLOCK", sizeof(DebugLinkBlock)};

// Steps 41 to 42 and wraps 65535 to 1, so a number given out here is never 0.
std::uint16_t nextSequence(std::uint16_t sequence)
{
    return sequence == 0xFFFF ? 1 : static_cast<std::uint16_t>(sequence + 1);
}

} // namespace

DebugLinkSession::DebugLinkSession() : LinkSession(BlockName) {}
DebugLinkSession::~DebugLinkSession() = default;

void DebugLinkSession::initialize(platform::EndpointId window)
{
    // Opening comes first: it provides the block that the lock below belongs to, and if it throws,
    // nothing has been reset.
    open(true);
    // One guard spans the whole reset, so a peer taking the same lock doesn't meet the new window
    // beside old events.
    auto guard = file_->block().lock();
    DebugLinkBlock& b = block();
    b.workbenchReady = 1;
    b.serverStarted = 0;
    b.commandSequence = nextSequence(b.commandSequence); // a late reply from before cannot land
    b.command = 0;
    b.reply = NoReply;
    linkcore::storeText(b.javaArgs, "");
    b.verbose = 0;
    linkcore::storeText(b.classArgs, "");
    b.window = window;
    for (int i = 0; i < MaxEvents; ++i)
        b.eventCodes[i] = 0;
    for (auto& text : b.eventTexts)
        linkcore::storeText(text, "");
    b.eventCount = 0;
    linkcore::storeText(b.classSpecName, "");
}

int DebugLinkSession::serverStarted()
{
    if (!mapped())
        return 0;
    auto guard = file_->block().lock();
    return block().serverStarted;
}

void DebugLinkSession::setClientCommand(int code)
{
    if (!mapped())
        return;
    auto guard = file_->block().lock();
    DebugLinkBlock& b = block();
    // Number, command and reply change under one lock. If command 5 was number 8, setting command
    // 6 makes it number 9, and a server still answering number 8 no longer matches.
    b.commandSequence = nextSequence(b.commandSequence);
    b.command = code;
    b.reply = NoReply;
}

int DebugLinkSession::serverMessage()
{
    if (!mapped())
        return 0;
    auto guard = file_->block().lock();
    // Reading doesn't consume the reply: repeated calls give the same code until the next command
    // or initialize puts NoReply back.
    return block().reply;
}

void DebugLinkSession::setJavaArgs(std::string_view text)
{
    if (!mapped())
        return;
    auto guard = file_->block().lock();
    linkcore::storeText(block().javaArgs, text);
}

void DebugLinkSession::setVerbose(int flag)
{
    if (!mapped())
        return;
    auto guard = file_->block().lock();
    // Only the low eight bits are kept: 1 and -1 (stored as 255) read back as on, 256 as off.
    block().verbose = static_cast<std::uint8_t>(flag);
}

void DebugLinkSession::setClassArgs(std::string_view text)
{
    if (!mapped())
        return;
    auto guard = file_->block().lock();
    linkcore::storeText(block().classArgs, text);
}

void DebugLinkSession::setBreakPointLine(int line)
{
    if (!mapped())
        return;
    auto guard = file_->block().lock();
    block().breakpointLine = line;
}

int DebugLinkSession::takeCallback(std::string& text)
{
    // Cleared before the early returns, so a caller's old text can't pass for an event's.
    text.clear();
    if (!mapped())
        return 0;
    auto guard = file_->block().lock();
    auto event = linkcore::takeEvent(block());
    if (!event)
        return 0;
    text = std::move(event->second);
    return event->first;
}

void DebugLinkSession::setClassSpecName(std::string_view text)
{
    if (!mapped())
        return;
    auto guard = file_->block().lock();
    linkcore::storeText(block().classSpecName, text);
}

int DebugLinkSession::breakPointLine()
{
    if (!mapped())
        return 0;
    auto guard = file_->block().lock();
    return block().breakpointLine;
}

char16_t DebugLinkSession::charOfString(int which, int index)
{
    if (!mapped())
        return NoCharacter;
    auto guard = file_->block().lock();
    DebugLinkBlock& b = block();
    const char* field = nullptr;
    std::size_t size = 0;
    // Each field brings its own size because they differ: index 255 is inside text 2 (256 bytes)
    // but outside texts 1 and 3 (255 bytes).
    switch (which) {
    case 1: field = b.javaArgs; size = sizeof(b.javaArgs); break;
    case 2: field = b.classArgs; size = sizeof(b.classArgs); break;
    case 3: field = b.classSpecName; size = sizeof(b.classSpecName); break;
    default: return NoCharacter;
    }
    // The index counts UTF-16 units while the size counts bytes. UTF-8 never needs fewer bytes
    // than UTF-16 needs units, so this bound refuses no unit of a stored text. The negative test
    // must come before the cast to an unsigned type.
    if (index < 0 || static_cast<std::size_t>(index) >= size)
        return NoCharacter;
    return linkcore::textUnitAt(field, size, index);
}

bool DebugLinkSession::debugVerbose()
{
    if (!mapped())
        return false;
    auto guard = file_->block().lock();
    return block().verbose != 0;
}

int DebugLinkSession::qxStarted()
{
    // Must precede the lock, as it opens the block in the server's process. The result stays 0
    // until the workbench has run initialize on that block.
    attach();
    auto guard = file_->block().lock();
    return block().workbenchReady ? 1 : 0;
}

int DebugLinkSession::retrieveCommand()
{
    return retrievePendingCommand();
}

void DebugLinkSession::sendMessage(int reply)
{
    // WM_USER+1 (reply, command number) wakes the client's wait at once.
    answerPendingCommand(reply, [reply](DebugLinkBlock& b, std::uint16_t command) {
        // The reply travels as an unsigned value, so -1 arrives as 4294967295 and the receiver has
        // to convert it back to signed.
        platform::postMessage(b.window, platform::WM_USER + 1, static_cast<std::uint32_t>(reply), command);
    });
}

void DebugLinkSession::markServerStarted()
{
    if (!mapped())
        return;
    auto guard = file_->block().lock();
    block().serverStarted = 1;
}

bool DebugLinkSession::setCallback(std::string_view text, int code)
{
    // No guard is taken here because queueAndAnnounce locks for itself and lets go between
    // attempts; a lock held around it would keep the client from making room in a full queue.
    if (!mapped())
        return false;
    // No pause after the announcement: the client takes every pending event per message.
    return linkcore::queueAndAnnounce(file_->block(), block(), code, text, std::chrono::milliseconds(0));
}

DebugLinkSession& processSession()
{
    // Built on the first call, once even if several threads arrive together, and destroyed at
    // normal process exit.
    static DebugLinkSession session;
    return session;
}

} // namespace debuglink
