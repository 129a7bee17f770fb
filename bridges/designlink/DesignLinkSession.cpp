/*
 * Links the workbench to the Java form designer through one shared block. The workbench resets the
 * block with initialize, the designer joins with vfStarted, and other calls made before that
 * return defaults. Form strings and numbered commands go to the designer; replies come back under
 * the command's number, and callbacks through a queue. Both directions back to the workbench also
 * post a window message, so it needn't poll.
 */
#include "DesignLinkSession.h"

#include "EventQueue.h"
#include "LinkBlockFile.h"
#include "LinkText.h"

namespace designlink {

namespace {

const linkcore::LinkBlockName BlockName{"Visual.qx", "MERIDOLE_DESIGNLINK_BLOCK", sizeof(DesignLinkBlock)};

// The pause after each announcement, with the lock held, that the designer's client waits out.
constexpr std::chrono::milliseconds AnnouncePause{25};

// The wrap goes from 4294967295 to 1 and skips 0, because setFormCommand returns 0 to say that no
// block is open.
std::uint32_t nextSequence(std::uint32_t sequence)
{
    return sequence == 0xFFFFFFFFu ? 1 : sequence + 1;
}

} // namespace

DesignLinkSession::DesignLinkSession() : LinkSession(BlockName) {}
DesignLinkSession::~DesignLinkSession() = default;

void DesignLinkSession::initialize(platform::EndpointId window)
{
    open(true);
    auto guard = file_->block().lock();
    DesignLinkBlock& b = block();
    b.formStarted = 0;
    b.commandSequence = nextSequence(b.commandSequence); // a late reply from before cannot land
    b.command = 0;
    b.reply = NoReply;
    b.window = window;
    for (int i = 0; i < MaxEvents; ++i)
        b.eventCodes[i] = 0;
    b.spareEventCode = 0;
    for (auto& text : b.eventTexts)
        linkcore::storeText(text, "");
    b.eventCount = 0;
    for (auto& text : b.formStrings)
        linkcore::storeText(text, "");
}

int DesignLinkSession::formStarted()
{
    if (!mapped())
        return 0;
    auto guard = file_->block().lock();
    return block().formStarted;
}

std::uint32_t DesignLinkSession::setFormCommand(int code)
{
    if (!mapped())
        return 0;
    auto guard = file_->block().lock();
    DesignLinkBlock& b = block();
    b.commandSequence = nextSequence(b.commandSequence);
    b.command = code;
    b.reply = NoReply;
    // The result is read before the guard releases the lock, so it is this command's number even
    // if another thread sets one right after.
    return b.commandSequence;
}

void DesignLinkSession::setFormString(int slot, std::string_view text)
{
    // The slot must be checked before it indexes the array: slot 20 would start at offset 31279
    // and overwrite commandSequence at 31280.
    if (!mapped() || slot < 0 || slot >= FormStrings)
        return;
    auto guard = file_->block().lock();
    linkcore::storeText(block().formStrings[slot], text);
}

int DesignLinkSession::formMessage()
{
    if (!mapped())
        return NoReply;
    auto guard = file_->block().lock();
    return block().reply;
}

int DesignLinkSession::takeCallback(std::string& text)
{
    text.clear();
    if (!mapped())
        return NoCallback;
    auto guard = file_->block().lock();
    auto event = linkcore::takeEvent(block());
    if (!event)
        return NoCallback;
    text = std::move(event->second);
    return event->first;
}

char16_t DesignLinkSession::charOfString(int slot, int index)
{
    // Valid indexes are 0 to 254. Everything refused gives 0, the same value as the end of the
    // text, so a reader looping until 0 stops there too.
    if (!mapped() || slot < 0 || slot >= FormStrings || index < 0 || index >= static_cast<int>(TextSlotSize))
        return 0;
    auto guard = file_->block().lock();
    return linkcore::textUnitAt(block().formStrings[slot], TextSlotSize, index);
}

int DesignLinkSession::retrieveCommand()
{
    // sendMessage answers the command last retrieved here, so the designer has to retrieve a
    // command before replying to it.
    return retrievePendingCommand();
}

void DesignLinkSession::sendMessage(int reply)
{
    // The reply travels in wParam, the command's number in lParam.
    answerPendingCommand(reply, [reply](DesignLinkBlock& b, std::uint32_t command) {
        platform::postMessage(b.window, platform::WM_USER + 1, static_cast<std::uint32_t>(reply), command);
    });
}

bool DesignLinkSession::setCallback(std::string_view text, int code)
{
    if (!mapped())
        return false;
    // The lock is taken inside this call and kept through the pause, so a client reacting to
    // WM_USER at once waits in takeCallback until the 25 ms are over.
    return linkcore::queueAndAnnounce(file_->block(), block(), code, text, AnnouncePause);
}

void DesignLinkSession::vfStarted()
{
    // Attaching must come first, as the lock belongs to the opened block. The flag then stays 1
    // until the workbench's initialize clears it.
    attach();
    auto guard = file_->block().lock();
    block().formStarted = 1;
}

DesignLinkSession& processSession()
{
    static DesignLinkSession session;
    return session;
}

} // namespace designlink
