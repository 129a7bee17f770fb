#pragma once
// Finds, in a list of text lines, the next place where any of a set of short patterns ends.
// Tabs read as blanks and a run of blanks as one blank, in the patterns and in the text.
// Usage: ResetList, one AddToList per pattern, then Scan calls, all within one handler.
#include "editor/helpers/SharedLines.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TScanner {
public:
    static constexpr size_t MaxPatternLength = 254;
    static constexpr int32_t ScannedColumns = 255; // what follows in a line takes no part

    void ResetList();
    // Normalises the pattern (tabs to blanks, blank runs to one blank) and appends it.
    void AddToList(std::string_view utf8Pattern);
    void AddToList(std::u32string_view pattern);

    // Starts at Column of Line (both 0-based). On a match, Line is its line and Column the column
    // of its last character; when the lines end first, Line is -1. Matches never span lines;
    // the match that ends first wins, on the same character the pattern added first.
    void Scan(const SharedLines& lines, int32_t& column, int32_t& line);

    size_t PatternCount() const { return patterns_.size(); }
    const std::u32string& Pattern(size_t index) const { return patterns_.at(index).text; }

private:
    struct Entry {
        std::u32string text;
        size_t matched = 0;
    };
    std::vector<Entry> patterns_;
};

// The one scanner the workbench shares; InitGlobalScanner creates it at start-up.
void InitGlobalScanner();
TScanner& Scanner();
