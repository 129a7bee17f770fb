#pragma once
// The string form at the support libraries' C borders: a length byte (0 to 255) followed by that
// many bytes of UTF-8, no terminating zero. Inputs are read by address and copied; results go into
// a 256-byte buffer the caller owns, cut to 255 bytes without splitting a character.
// Header-only, so every library at a border can use it without linking the toolbox.
#include "platform/TextCodec.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace toolbox {

inline constexpr std::size_t kShortStringMaxLength = 255;

// The text of a short string given by address; null reads as empty. The caller's bytes are
// only read.
inline std::string readShortString(const unsigned char* shortString)
{
    if (!shortString)
        return {};
    return std::string(reinterpret_cast<const char*>(shortString + 1), shortString[0]);
}

// Writes text into a caller's 256-byte buffer, cut to 255 bytes at a character boundary.
inline void writeShortString(unsigned char* out, std::string_view text)
{
    if (!out)
        return;
    const std::string cut = platform::cutUtf8(text, kShortStringMaxLength);
    out[0] = static_cast<unsigned char>(cut.size());
    std::memcpy(out + 1, cut.data(), cut.size());
}

// A short string owned by the caller: an argument or the result buffer of a border call.
class ShortString {
public:
    ShortString() = default;
    ShortString(std::string_view text) { writeShortString(bytes_.data(), text); }

    unsigned char* data() { return bytes_.data(); }
    const unsigned char* data() const { return bytes_.data(); }
    std::size_t length() const { return bytes_[0]; }
    std::string str() const { return readShortString(bytes_.data()); }

private:
    std::array<unsigned char, kShortStringMaxLength + 1> bytes_{};
};

} // namespace toolbox
