#pragma once
// Values that travel as one token of a design command or callback: "%", blank, tab, CR and LF
// are percent-encoded, so no token ever holds a blank.
#include <string>
#include <string_view>

namespace design {

std::string EncodeToken(std::string_view value);
// Every "%" followed by two hex digits is the byte they name; anything else stays.
std::string DecodeToken(std::string_view token);

} // namespace design
