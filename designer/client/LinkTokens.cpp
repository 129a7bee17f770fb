/*
 * Codes values byte by byte in a single pass each way, so that decoding an encoded value always
 * gives back the original.
 */
#include "designer/client/LinkTokens.h"

#include <cctype>

namespace design {

std::string EncodeToken(std::string_view value)
{
    std::string token;
    token.reserve(value.size());
    for (char c : value) {
        switch (c) {
        // The percent sign must be encoded too: a literal "%20" travels as "%2520" and does not
        // come back as a blank.
        case '%': token += "%25"; break;
        case ' ': token += "%20"; break;
        case '\t': token += "%09"; break;
        case '\r': token += "%0D"; break;
        case '\n': token += "%0A"; break;
        default: token += c;
        }
    }
    return token;
}

std::string DecodeToken(std::string_view token)
{
    std::string value;
    value.reserve(token.size());
    for (size_t i = 0; i < token.size(); ++i) {
        const auto hex = [&](size_t at) { return at < token.size() && std::isxdigit(static_cast<unsigned char>(token[at])); };
        if (token[i] == '%' && hex(i + 1) && hex(i + 2)) {
            value += static_cast<char>(std::stoi(std::string(token.substr(i + 1, 2)), nullptr, 16));
            // Skips both digits, so a decoded "%" is not read again.
            i += 2;
        } else {
            value += token[i];
        }
    }
    return value;
}

} // namespace design
