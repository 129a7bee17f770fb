#pragma once
// The event queue of a link block: codes and texts, oldest first, with a count that nobody
// trusts blindly. Works on any block with eventCodes, eventCount and eventTexts fields.
#include "LinkText.h"

#include "platform/Endpoint.h"
#include "platform/SharedBlock.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>

namespace linkcore {

// How long a new event waits for room in a full queue before it is dropped.
constexpr std::chrono::milliseconds RoomWait{5000};

template <class Block>
constexpr int eventCapacity = static_cast<int>(std::extent_v<decltype(Block::eventCodes)>);

// The count as far as it can be true.
template <class Block>
int pendingEvents(const Block& block)
{
    return std::clamp<std::int32_t>(block.eventCount, 0, eventCapacity<Block>);
}

// Appends the event; false (and nothing touched) when the queue is full.
template <class Block>
bool appendEvent(Block& block, int code, std::string_view text)
{
    const int count = pendingEvents(block);
    if (count >= eventCapacity<Block>)
        return false;
    block.eventCodes[count] = code;
    storeText(block.eventTexts[count], text);
    block.eventCount = count + 1;
    return true;
}

// Takes the oldest event; the others move down one place.
template <class Block>
std::optional<std::pair<int, std::string>> takeEvent(Block& block)
{
    const int count = pendingEvents(block);
    if (count == 0) {
        block.eventCount = 0;
        return std::nullopt;
    }
    std::pair<int, std::string> event{block.eventCodes[0], readText(block.eventTexts[0])};
    for (int i = 1; i < count; ++i) {
        block.eventCodes[i - 1] = block.eventCodes[i];
        std::memcpy(block.eventTexts[i - 1], block.eventTexts[i], sizeof(block.eventTexts[i]));
    }
    block.eventCodes[count - 1] = 0;
    storeText(block.eventTexts[count - 1], "");
    block.eventCount = count - 1;
    return event;
}

// Queues the event and announces it with WM_USER to the block's window, then keeps the lock for
// announcePause (a link whose handler must find the lock taken for a while; zero for none). A full
// queue is waited on with the lock released; after RoomWait the event is dropped (false).
template <class Block>
bool queueAndAnnounce(const platform::SharedBlock& shared, Block& block, int code, std::string_view text,
                      std::chrono::milliseconds announcePause)
{
    const auto deadline = std::chrono::steady_clock::now() + RoomWait;
    for (;;) {
        {
            platform::SharedBlock::Guard guard = shared.lock();
            if (appendEvent(block, code, text)) {
                platform::postMessage(block.window, platform::WM_USER, 0, 0);
                if (announcePause.count() > 0)
                    std::this_thread::sleep_for(announcePause);
                return true;
            }
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace linkcore
