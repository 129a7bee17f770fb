/*
 * Searches a text for several patterns at once, with tabs read as blanks and runs of blanks as
 * one. Patterns are collected with AddToList until ResetList drops them; Scan then feeds each
 * character to every entry, whose matched field holds its progress.
 */
#include "editor/helpers/TScanner.h"

#include "platform/TextCodec.h"

namespace {
char32_t asBlank(char32_t c)
{
    return c == U'\t' ? U' ' : c;
}
} // namespace

void TScanner::ResetList()
{
    patterns_.clear();
}

void TScanner::AddToList(std::string_view utf8Pattern)
{
    AddToList(platform::toUtf32(utf8Pattern));
}

void TScanner::AddToList(std::u32string_view pattern)
{
    Entry entry;
    // The length limit applies before blanks are merged, so repeated blanks use it up too.
    for (char32_t c : pattern.substr(0, MaxPatternLength)) {
        c = asBlank(c);
        if (c == U' ' && !entry.text.empty() && entry.text.back() == U' ')
            continue;
        entry.text += c;
    }
    patterns_.push_back(std::move(entry));
}

void TScanner::Scan(const SharedLines& lines, int32_t& column, int32_t& line)
{
    if (line < 0)
        line = 0;
    const auto lineCount = static_cast<int32_t>(lines.size());
    if (line >= lineCount) {
        // Line -1 tells the caller that nothing was found.
        line = -1;
        return;
    }
    if (column < 0)
        column = 0;
    bool restart = true;
    bool previousBlank = false;
    for (;;) {
        const std::u32string& text = lines[static_cast<size_t>(line)];
        const int32_t limit = std::min(static_cast<int32_t>(text.size()), ScannedColumns);
        if (column >= limit) {
            if (++line == lineCount) {
                line = -1;
                return;
            }
            // Progress is dropped at a line's end, so no match spans two lines.
            column = 0;
            restart = true;
            previousBlank = false;
            continue;
        }
        const char32_t c = asBlank(text[static_cast<size_t>(column)]);
        // With the pattern "a b" and the text "a   b", the second and third blanks are passed over
        // and the match ends at column 4.
        if (!(c == U' ' && previousBlank)) {
            previousBlank = c == U' ';
            for (Entry& entry : patterns_) {
                if (restart)
                    entry.matched = 0;
                if (entry.matched < entry.text.size() && entry.text[entry.matched] == c) {
                    if (++entry.matched == entry.text.size())
                        return; // column and line name the match's last character
                } else {
                    entry.matched = 0;
                }
            }
        }
        ++column;
        restart = false;
    }
}

void InitGlobalScanner()
{
    Scanner();
}

TScanner& Scanner()
{
    // Built on the first call; later callers share it, patterns included.
    static TScanner instance;
    return instance;
}
