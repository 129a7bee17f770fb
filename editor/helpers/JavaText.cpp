#include "editor/helpers/JavaText.h"

#include <cstdio>
#include <vector>

namespace javatext {

namespace {

// Lies above 0x10FFFF, the last Unicode character, and above the 0xFFFF an escape can reach, so it
// cannot be mistaken for a character that was read.
constexpr char32_t kBroken = 0xFFFFFFFF; // an escape javac refuses

bool holds(platform::TextEncoding encoding, char32_t c)
{
    return encoding == platform::TextEncoding::Utf8 || platform::windows1252Code(c) >= 0;
}

std::string unicodeEscape(char32_t c)
{
    const auto unit = [](unsigned value) {
        char text[8];
        std::snprintf(text, sizeof text, "\\u%04X", value);
        return std::string(text);
    };
    if (c < 0x10000)
        return unit(c);
    const char32_t offset = c - 0x10000;
    return unit(0xD800 + (offset >> 10)) + unit(0xDC00 + (offset & 0x3FF));
}

// Three digits are written even for small values, so that a digit following in the text is not
// drawn into the escape: character 1 before a "7" gives \0017, read as \001 and then 7.
std::string octalEscape(char32_t c)
{
    char text[8];
    std::snprintf(text, sizeof text, "\\%03o", static_cast<unsigned>(c));
    return text;
}

bool isHex(char32_t c)
{
    return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'f') || (c >= U'A' && c <= U'F');
}

// Expects a digit that isHex accepted. Setting bit 0x20 turns a capital into its small letter, so
// "B" becomes "b" and gives 1 + 10 = 11.
unsigned hexValue(char32_t c)
{
    return c <= U'9' ? c - U'0' : (c | 0x20) - U'a' + 10;
}

// A character as javac reads it, and where it ends in the text.
struct Unit {
    char32_t c;
    size_t end;
};

// The text with its \uXXXX escapes translated, as javac does before anything else: a backslash
// begins one only after an even number of backslashes of the text itself.
std::vector<Unit> readUnits(std::u32string_view raw)
{
    std::vector<Unit> units;
    size_t backslashes = 0;
    for (size_t i = 0; i < raw.size();) {
        if (raw[i] == U'\\' && backslashes % 2 == 0 && i + 1 < raw.size() && raw[i + 1] == U'u') {
            size_t digits = i + 1;
            while (digits < raw.size() && raw[digits] == U'u')
                ++digits;
            unsigned value = 0;
            bool whole = digits + 4 <= raw.size();
            for (size_t k = digits; whole && k < digits + 4; ++k) {
                whole = isHex(raw[k]);
                value = value * 16 + (whole ? hexValue(raw[k]) : 0);
            }
            // A broken escape takes the rest of the text with it, which makes kBroken the last
            // unit and ends the loop.
            const size_t end = whole ? digits + 4 : raw.size();
            units.push_back({whole ? char32_t(value) : kBroken, end});
            i = end;
            backslashes = 0;
            continue;
        }
        backslashes = raw[i] == U'\\' ? backslashes + 1 : 0;
        units.push_back({raw[i], i + 1});
        ++i;
    }
    return units;
}

bool isLineBreak(char32_t c)
{
    return c == U'\n' || c == U'\r';
}

// UTF-16 code units (from escapes) joined into characters.
void appendUnit(std::u32string& text, char32_t c)
{
    // 0xD83D followed by 0xDE00: 0x3D shifted by ten is 0xF400, and with 0x200 and 0x10000 added
    // it is U+1F600. A half without its partner is kept as it stands.
    if (c >= 0xDC00 && c <= 0xDFFF && !text.empty() && text.back() >= 0xD800 && text.back() <= 0xDBFF)
        text.back() = 0x10000 + ((text.back() - 0xD800) << 10) + (c - 0xDC00);
    else
        text += c;
}

} // namespace

std::string StringContent(std::string_view utf8, platform::TextEncoding encoding)
{
    std::string content;
    for (const char32_t c : platform::toUtf32(utf8)) {
        switch (c) {
        case U'\\': content += "\\\\"; break;
        case U'"': content += "\\\""; break;
        case U'\b': content += "\\b"; break;
        case U'\t': content += "\\t"; break;
        case U'\n': content += "\\n"; break;
        case U'\f': content += "\\f"; break;
        case U'\r': content += "\\r"; break;
        default:
            if (c < 0x20)
                content += octalEscape(c);
            else if ((c >= 0x7F && c <= 0x9F) || !holds(encoding, c))
                content += unicodeEscape(c);
            else
                content += platform::toUtf8(std::u32string(1, c));
        }
    }
    return content;
}

std::string CommentContent(std::string_view utf8, platform::TextEncoding encoding)
{
    std::string content;
    for (const char32_t c : platform::toUtf32(utf8)) {
        if (c == U'\\')
            content += "\\\\";
        else if (c < 0x20 || c == 0x7F)
            content += ' ';
        else if (!holds(encoding, c))
            content += unicodeEscape(c);
        else if (c == U'/')
            // Never "*/", also not with the text before or after the value.
            content += content.empty() || content.back() == '*' ? " /" : "/";
        else
            content += platform::toUtf8(std::u32string(1, c));
    }
    if (!content.empty() && content.back() == '*')
        content += ' ';
    return content;
}

std::optional<std::string> ReadStringLiteral(std::string_view utf8, size_t& pos)
{
    if (pos >= utf8.size())
        return std::nullopt;
    const std::u32string raw = platform::toUtf32(utf8.substr(pos));
    const std::vector<Unit> units = readUnits(raw);
    if (units.empty() || units[0].c != U'"')
        return std::nullopt;
    std::u32string text;
    for (size_t i = 1; i < units.size(); ++i) {
        const char32_t c = units[i].c;
        if (c == kBroken || isLineBreak(c))
            return std::nullopt;
        if (c == U'"') {
            // The units count characters while pos counts bytes, so the raw text up to the closing
            // quote is encoded again for its length: an "é" between quotes is three characters but
            // moves pos by four.
            pos += platform::toUtf8(std::u32string_view(raw).substr(0, units[i].end)).size();
            return platform::toUtf8(text);
        }
        if (c != U'\\') {
            appendUnit(text, c);
            continue;
        }
        if (++i == units.size())
            return std::nullopt;
        const char32_t e = units[i].c;
        // The two strings run in parallel: the "s" at place 5 yields the blank at place 5 of the
        // other.
        static const std::u32string_view simple = U"btnfrs\"'\\";
        static const std::u32string_view meaning = U"\b\t\n\f\r \"'\\";
        if (const size_t k = simple.find(e); k != std::u32string_view::npos) {
            text += meaning[k];
        } else if (e >= U'0' && e <= U'7') {
            unsigned value = e - U'0';
            // Keeps the value within 255: \377 takes three digits, but \477 reads as \47,
            // character 39, followed by a plain "7".
            const size_t most = e <= U'3' ? 3 : 2;
            for (size_t n = 1; n < most && i + 1 < units.size() && units[i + 1].c >= U'0' && units[i + 1].c <= U'7'; ++n)
                value = value * 8 + (units[++i].c - U'0');
            text += char32_t(value);
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

bool IsStringLiteral(std::string_view utf8)
{
    size_t pos = 0;
    // The order matters: pos is compared only after the call has moved it. For "a" + "b" it stops
    // behind the first literal, short of the end, so the answer is false.
    return ReadStringLiteral(utf8, pos).has_value() && pos == utf8.size();
}

Place PlaceAtEnd(std::u32string_view code)
{
    const std::vector<Unit> units = readUnits(code);
    Place place = Place::Code;
    for (size_t i = 0; i < units.size(); ++i) {
        const char32_t c = units[i].c;
        const char32_t next = i + 1 < units.size() ? units[i + 1].c : 0;
        switch (place) {
        case Place::Code:
            if (c == U'"')
                place = Place::String;
            else if (c == U'\'')
                place = Place::Character;
            else if (c == U'/' && next == U'/')
                place = Place::LineComment, ++i;
            else if (c == U'/' && next == U'*')
                place = Place::BlockComment, ++i;
            break;
        case Place::String:
        case Place::Character:
            // Skipping the character after a backslash keeps \" from closing the string. A line
            // break does end an unclosed literal, so one stray quote does not swallow the lines
            // below it.
            if (c == U'\\')
                ++i;
            else if (c == (place == Place::String ? U'"' : U'\'') || isLineBreak(c))
                place = Place::Code;
            break;
        case Place::LineComment:
            if (isLineBreak(c))
                place = Place::Code;
            break;
        case Place::BlockComment:
            if (c == U'*' && next == U'/')
                place = Place::Code, ++i;
            break;
        }
    }
    return place;
}

} // namespace javatext
