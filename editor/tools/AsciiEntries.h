#pragma once
// The ASCII table: one entry per character code 0 to 255 ("  65=A"), the codes 128 to 255 with
// their characters of the Windows code page, and the code a typed character shows.
#include <cstdint>
#include <string>

namespace edtools {

inline constexpr int32_t AsciiCodes = 256;

// Two blanks, the code in decimal, '=' and the character itself (control characters too).
std::u32string AsciiEntry(int32_t code);

// The code the table shows for a typed character: its code in the Windows code page, or its
// Unicode value where that page has none.
int32_t TypedCharacterCode(char32_t ch);

} // namespace edtools
