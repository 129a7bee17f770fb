/*
 * Stores generated code lines in a normalised form and searches source lines for them. Each side
 * goes through NormalisedLine, so the search itself can compare exactly.
 */
#include "designer/formsource/GeneratedLines.h"

#include "platform/TextCodec.h"

namespace formsource {

bool IsNameCharacter(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'_' || c == U'$'
           || c >= 0x80;
}

std::u32string NormalisedLine(std::u32string_view line)
{
    std::u32string result;
    for (char32_t c : line) {
        if (c == U'\t')
            c = U' ';
        if (c == U' ' && (result.empty() || result.back() == U' '))
            continue;
        result += c;
    }
    if (!result.empty() && result.back() == U' ')
        result.pop_back();
    return result;
}

void GeneratedLines::Add(std::string_view utf8Line)
{
    std::u32string line = NormalisedLine(platform::toUtf32(utf8Line));
    // A blank line would stand in every line of the source.
    if (!line.empty())
        lines_.push_back(std::move(line));
}

bool GeneratedLines::HeldBy(std::u32string_view sourceLine) const
{
    const std::u32string source = NormalisedLine(sourceLine);
    for (const std::u32string& line : lines_) {
        // The search goes on one character after a rejected hit, as a whole one may follow: for
        // "button1.show();" in "mybutton1.show(); button1.show();" the hit at 2 fails and the one
        // at 18 counts.
        for (size_t at = source.find(line); at != std::u32string::npos; at = source.find(line, at + 1)) {
            const size_t end = at + line.size();
            // A side needs checking only where the generated line itself has a name character:
            // after a closing ";" anything may follow.
            const bool openBefore = at == 0 || !IsNameCharacter(line.front()) || !IsNameCharacter(source[at - 1]);
            const bool openAfter = end == source.size() || !IsNameCharacter(line.back()) || !IsNameCharacter(source[end]);
            if (openBefore && openAfter)
                return true;
        }
    }
    return false;
}

} // namespace formsource
