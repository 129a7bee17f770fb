#pragma once
// The keyword colour table the editor's painter reads: keywords with their colours, sorted by
// keyword and indexed by first character.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TKeywordTable {
    static constexpr int32_t MAX_KEYWORDS = 700;
    static constexpr size_t EntryLength = 40;   // 9 colour digits and at most 31 keyword characters
    static constexpr size_t ColorDigits = 9;
    static constexpr int32_t BlankColor = 0xFFFFFF;

    int32_t Count = 0;
    // Entries 1 to Count (index 0 unused): "RRRGGGBBB" followed by the keyword.
    std::vector<std::u32string> Entries{std::u32string()};
    // Colors[k] is the colour of entry k; Colors[0] is the colour of blank, tab and line-end cells.
    std::vector<int32_t> Colors{0};
    // Per character code of the Windows code page: the first entry whose keyword starts with
    // that character (0 when none) and how many do.
    std::array<int32_t, 256> First{};
    std::array<int32_t, 256> Number{};

    // The keyword of entry k: its characters from the tenth on.
    std::u32string_view Keyword(int32_t k) const
    {
        const std::u32string& entry = Entries.at(static_cast<size_t>(k));
        return entry.size() > ColorDigits ? std::u32string_view(entry).substr(ColorDigits) : std::u32string_view();
    }
};

// The one table of the workbench: empty until the first build, replaced whole by each build.
TKeywordTable& KeywordTable();
