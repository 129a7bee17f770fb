#pragma once
// Short strings at the library border: a length byte and up to 255 bytes of UTF-8 text.
#include <string>
#include <string_view>

namespace pickers {

// The text of a short string; a null address reads as empty. Reads length + 1 bytes only.
std::string readShortString(const unsigned char* shortString);

// Writes text into the caller's 256-byte buffer, cut to 255 bytes at a character boundary.
void writeShortString(unsigned char* out, std::string_view text);

// Writes a path, or an empty text when the path does not fit: a cut path would name
// another file.
void writeShortPath(unsigned char* out, std::string_view path);

} // namespace pickers
