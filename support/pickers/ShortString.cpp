/*
 * Converts between length-prefixed buffers and std::string.
 */
#include "support/pickers/ShortString.h"

#include "platform/TextCodec.h"

#include <cstring>

namespace pickers {

std::string readShortString(const unsigned char* shortString)
{
    if (!shortString)
        return {};
    return std::string(reinterpret_cast<const char*>(shortString + 1), shortString[0]);
}

void writeShortString(unsigned char* out, std::string_view text)
{
    if (!out)
        return;
    // The length byte holds 255 at most, so the text is cut before its size is stored: 300 would
    // wrap to 44.
    const std::string cut = platform::cutUtf8(text, 255);
    out[0] = static_cast<unsigned char>(cut.size());
    std::memcpy(out + 1, cut.data(), cut.size());
}

void writeShortPath(unsigned char* out, std::string_view path)
{
    writeShortString(out, path.size() <= 255 ? path : std::string_view());
}

} // namespace pickers
