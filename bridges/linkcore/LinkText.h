#pragma once
// Texts in the fixed fields of a link block: UTF-8, zero-terminated, never beyond the field.
#include <cstddef>
#include <string>
#include <string_view>

namespace linkcore {

// Stores text in the field, cut at a character boundary to leave room for the zero byte; the
// rest of the field is cleared, so nothing of an older, longer text stays behind it.
void storeText(char* field, std::size_t fieldSize, std::string_view utf8);

template <std::size_t N>
void storeText(char (&field)[N], std::string_view utf8)
{
    storeText(field, N, utf8);
}

// The field's text up to its zero byte (or its end, should a writer have left none).
std::string readText(const char* field, std::size_t fieldSize);

template <std::size_t N>
std::string readText(const char (&field)[N])
{
    return readText(field, N);
}

// The UTF-16 unit at index of the field's text, as the Java side reads it character by
// character; 0 from the text's end on. Bytes that are no UTF-8 read as Windows-1252.
char16_t textUnitAt(const char* field, std::size_t fieldSize, int index);

// UTF-16 (a Java string) to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);

} // namespace linkcore
