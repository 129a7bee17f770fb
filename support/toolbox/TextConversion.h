#pragma once
// Character classes, ASCII case conversion and integer text.
#include "toolbox/ConvertError.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace toolbox {

constexpr bool isLetter(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }
constexpr bool isNumber(char32_t c) { return c >= U'0' && c <= U'9'; }

// Only 'A' to 'Z' and 'a' to 'z' change; umlauts and every other character stay as they are.
std::string lowercase(std::string_view text);
std::string uppercase(std::string_view text);

std::string intToStr(int32_t value);

// Leading blanks, then "$" and hex digits, or an optional sign and decimal digits, and nothing
// after them. Decimal values run from -2147483647 to 2147483647; hex values take 32 bits
// ("$FFFFFFFF" is -1). Anything else throws ConvertError("'<text>' ist kein gültiger Integerwert").
int32_t strToInt(std::string_view text);

} // namespace toolbox
