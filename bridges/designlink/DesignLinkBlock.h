#pragma once
// The design link's shared block, byte for byte as both processes see it.
#include <bit>
#include <cstddef>
#include <cstdint>

namespace designlink {

constexpr std::int32_t NoReply = -100;
constexpr int MaxEvents = 100;
constexpr int TextSlots = 101;
constexpr int FormStrings = 20;
constexpr std::size_t TextSlotSize = 255;

struct DesignLinkBlock {
    std::uint8_t formStarted;                 // set by the designer
    std::uint8_t unused1[3];
    std::int32_t command;                     // 0: no command pending
    std::int32_t reply;                       // NoReply until the designer answers
    std::uint32_t window;                     // endpoint id of the workbench's visual-form client
    std::int32_t eventCodes[MaxEvents];       // oldest first
    std::int32_t spareEventCode;
    std::int32_t eventCount;
    char eventTexts[TextSlots][TextSlotSize]; // text i belongs to event i
    char formStrings[FormStrings][TextSlotSize];
    std::uint8_t unused2;
    std::uint32_t commandSequence;            // numbers each command; a reply must match it
    std::uint8_t unused3[252];
};

static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(DesignLinkBlock) == 31536);
static_assert(offsetof(DesignLinkBlock, formStarted) == 0);
static_assert(offsetof(DesignLinkBlock, unused1) == 1);
static_assert(offsetof(DesignLinkBlock, command) == 4);
static_assert(offsetof(DesignLinkBlock, reply) == 8);
static_assert(offsetof(DesignLinkBlock, window) == 12);
static_assert(offsetof(DesignLinkBlock, eventCodes) == 16);
static_assert(offsetof(DesignLinkBlock, spareEventCode) == 416);
static_assert(offsetof(DesignLinkBlock, eventCount) == 420);
static_assert(offsetof(DesignLinkBlock, eventTexts) == 424);
static_assert(offsetof(DesignLinkBlock, formStrings) == 26179);
static_assert(offsetof(DesignLinkBlock, unused2) == 31279);
static_assert(offsetof(DesignLinkBlock, commandSequence) == 31280);
static_assert(offsetof(DesignLinkBlock, unused3) == 31284);

} // namespace designlink
