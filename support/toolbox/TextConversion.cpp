/*
 * Converts ASCII case and turns 32-bit integers into text and back. strToInt chooses hex or
 * decimal by the first character after the blanks, and its failures go through invalidInteger,
 * which quotes the whole input.
 */
#include "toolbox/TextConversion.h"

#include "platform/StringList.h"

#include <algorithm>

namespace toolbox {

namespace {

// The -1 for other characters also ends the digit loop in strToInt.
int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

[[noreturn]] void invalidInteger(std::string_view text)
{
    throw ConvertError("'" + std::string(text) + "' ist kein gültiger Integerwert");
}

} // namespace

std::string lowercase(std::string_view text)
{
    return platform::asciiLower(text);
}

std::string uppercase(std::string_view text)
{
    return platform::asciiUpper(text);
}

std::string intToStr(int32_t value)
{
    return std::to_string(value);
}

int32_t strToInt(std::string_view text)
{
    std::size_t pos = text.find_first_not_of(' ');
    if (pos == std::string_view::npos)
        invalidInteger(text);

    if (text[pos] == '$') {
        const std::size_t firstDigit = ++pos;
        uint64_t value = 0;
        for (; pos < text.size() && hexDigitValue(text[pos]) >= 0; ++pos) {
            value = value * 16 + static_cast<uint64_t>(hexDigitValue(text[pos]));
            // Checked at each digit, so value stays below 2^36 and cannot wrap, however long the
            // text.
            if (value > UINT32_MAX)
                invalidInteger(text);
        }
        // Refuses "$" alone and trailing characters as in "$1G".
        if (pos == firstDigit || pos != text.size())
            invalidInteger(text);
        // "$80000000" gives -2147483648, which the decimal branch cannot produce.
        return static_cast<int32_t>(static_cast<uint32_t>(value));
    }

    const bool negative = text[pos] == '-';
    if (text[pos] == '-' || text[pos] == '+')
        ++pos;
    const std::size_t firstDigit = pos;
    int64_t value = 0;
    for (; pos < text.size() && isNumber(static_cast<unsigned char>(text[pos])); ++pos) {
        value = value * 10 + (text[pos] - '0');
        // Tests the magnitude before the sign is applied, so "-2147483648" is refused too.
        if (value > INT32_MAX)
            invalidInteger(text);
    }
    if (pos == firstDigit || pos != text.size())
        invalidInteger(text);
    return static_cast<int32_t>(negative ? -value : value);
}

} // namespace toolbox
