#include "editor/pages/TextSearch.h"

#include <algorithm>

namespace pages {

namespace {

char32_t asciiLower(char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; }

} // namespace

std::optional<SearchHit> findInLines(const std::vector<std::u32string>& lines, const std::u32string& needle,
                                     bool matchCase, int32_t firstLine)
{
    if (needle.empty())
        return std::nullopt;
    const auto same = [matchCase](char32_t a, char32_t b) { return matchCase ? a == b : asciiLower(a) == asciiLower(b); };
    for (size_t line = static_cast<size_t>(std::max(firstLine, 0)); line < lines.size(); ++line) {
        const std::u32string& text = lines[line];
        const auto hit = std::search(text.begin(), text.end(), needle.begin(), needle.end(), same);
        if (hit != text.end())
            return SearchHit{static_cast<int32_t>(line), static_cast<int32_t>(hit - text.begin()),
                             static_cast<int32_t>(needle.size())};
    }
    return std::nullopt;
}

} // namespace pages
