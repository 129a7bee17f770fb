/*
 * Takes the text of a font property apart and builds it anew, without touching the store. Reading
 * looks at what follows the opening parenthesis: a double quote leads to a path that steps over
 * the string literal before splitting, anything else is split at the commas directly. Both paths
 * strip the labels and turn style words into Java constants.
 */
#include "designer/editors/FontValue.h"

#include "editor/helpers/JavaText.h"
#include "editor/helpers/TToolPool.h"
#include "platform/StringList.h"

namespace valueeditors {

namespace {

std::string withoutPrefix(const std::string& part, std::string_view prefix)
{
    return part.compare(0, prefix.size(), prefix) == 0 ? part.substr(prefix.size()) : part;
}

// A value whose name is a string literal: the literal may hold commas and parentheses.
std::optional<FontFields> readQuotedName(std::string_view value, size_t start)
{
    size_t end = start;
    // The last parenthesis counts, since the literal may hold some itself; one found before the
    // literal's end belongs to the name, so the value is not closed.
    const size_t close = value.rfind(')');
    if (!javatext::ReadStringLiteral(value, end) || close == std::string_view::npos || close < end)
        return std::nullopt;
    std::vector<std::string> parts = ToolPool().Split(value.substr(end, close - end), ',');
    if (!parts.empty() && parts.back().empty())
        parts.pop_back();
    // For ("Dialog",Font.BOLD,12) the text split is ,Font.BOLD,12 and exactly two parts must
    // remain, style and size.
    if (parts.size() != 2)
        return std::nullopt;
    return FontFields{std::string(value.substr(start, end - start)),
                      JavaFontStyle(withoutPrefix(parts[0], "style=")), withoutPrefix(parts[1], "size=")};
}

} // namespace

std::optional<FontFields> ReadFontValue(std::string_view value)
{
    const size_t open = value.find('(');
    const size_t name = open == std::string_view::npos ? open : value.find_first_not_of(' ', open + 1);
    if (name != std::string_view::npos && value[name] == '"')
        return readQuotedName(value, name);
    std::vector<std::string> parts = ToolPool().Split(ToolPool().GetEnclosed(value, '(', ')'), ',');
    // A separator run at the end leaves an empty last word: no part of the value.
    if (!parts.empty() && parts.back().empty())
        parts.pop_back();
    // With three parts the name comes first; otherwise the first part counts as the family and is
    // passed over. The long form has four parts, so k is 1; two parts also give 1 and fail the
    // check for four.
    const size_t k = parts.size() == 3 ? 0 : 1;
    if (parts.size() < k + 3)
        return std::nullopt;
    return FontFields{withoutPrefix(parts[k], "name="), JavaFontStyle(withoutPrefix(parts[k + 1], "style=")),
                      withoutPrefix(parts[k + 2], "size=")};
}

std::string JavaFontStyle(std::string_view style)
{
    static const std::pair<const char*, const char*> words[] = {
        {"plain", "Font.PLAIN"},
        {"bold", "Font.BOLD"},
        {"italic", "Font.ITALIC"},
        {"bolditalic", "Font.BOLD+Font.ITALIC"},
    };
    for (const auto& [word, java] : words)
        if (platform::sameTextIgnoringCase(style, word))
            return java;
    return std::string(style);
}

// A finished literal comes back unchanged, so a name already quoted gains no second pair of
// quotes.
std::string QuotedFontName(std::string_view name)
{
    if (javatext::IsStringLiteral(name))
        return std::string(name);
    return "\"" + javatext::StringContent(name) + "\"";
}

std::string FontValue(const FontFields& fields)
{
    return "java.awt.Font(" + QuotedFontName(fields.Name) + "," + fields.Style + "," + fields.Size + ")";
}

const std::vector<std::string>& FontNames()
{
    static const std::vector<std::string> names = {"Helvetica", "System", "TimesRoman", "Dialog"};
    return names;
}

const std::vector<std::string>& FontStyles()
{
    static const std::vector<std::string> styles = {
        "Font.BOLD",   "Font.BOLD+Font.ITALIC",  "Font.BOLD+Font.PLAIN", "Font.BOLD+Font.ITALIC+Font.PLAIN",
        "Font.ITALIC", "Font.ITALIC+Font.PLAIN", "Font.PLAIN",
    };
    return styles;
}

} // namespace valueeditors
