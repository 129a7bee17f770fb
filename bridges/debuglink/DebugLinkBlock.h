#pragma once
// The debug link's shared block, byte for byte as both processes see it.
#include <bit>
#include <cstddef>
#include <cstdint>

namespace debuglink {

constexpr std::int32_t NoReply = -100;
constexpr int MaxEvents = 20;
constexpr int TextSlots = 101;
constexpr std::size_t TextSlotSize = 255;

struct DebugLinkBlock {
    std::uint8_t workbenchReady;              // 1 after the workbench initialised the block
    std::uint8_t serverStarted;               // set by the server
    std::uint16_t commandSequence;            // numbers each command; a reply must match it
    std::int32_t command;                     // 0: no command pending
    std::int32_t reply;                       // NoReply until the server answers
    char javaArgs[255];                       // interpreter arguments
    std::uint8_t verbose;
    char classArgs[256];                      // class name and program arguments
    std::int32_t breakpointLine;
    std::uint32_t window;                     // endpoint id of the workbench's debugger client
    std::int32_t eventCodes[MaxEvents];       // oldest first
    std::int32_t eventCount;
    char classSpecName[255];
    char eventTexts[TextSlots][TextSlotSize]; // text i belongs to event i
    std::uint8_t unused[2];
};

static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(DebugLinkBlock) == 26628);
static_assert(offsetof(DebugLinkBlock, workbenchReady) == 0);
static_assert(offsetof(DebugLinkBlock, serverStarted) == 1);
static_assert(offsetof(DebugLinkBlock, commandSequence) == 2);
static_assert(offsetof(DebugLinkBlock, command) == 4);
static_assert(offsetof(DebugLinkBlock, reply) == 8);
static_assert(offsetof(DebugLinkBlock, javaArgs) == 12);
static_assert(offsetof(DebugLinkBlock, verbose) == 267);
static_assert(offsetof(DebugLinkBlock, classArgs) == 268);
static_assert(offsetof(DebugLinkBlock, breakpointLine) == 524);
static_assert(offsetof(DebugLinkBlock, window) == 528);
static_assert(offsetof(DebugLinkBlock, eventCodes) == 532);
static_assert(offsetof(DebugLinkBlock, eventCount) == 612);
static_assert(offsetof(DebugLinkBlock, classSpecName) == 616);
static_assert(offsetof(DebugLinkBlock, eventTexts) == 871);
static_assert(offsetof(DebugLinkBlock, unused) == 26626);

} // namespace debuglink
