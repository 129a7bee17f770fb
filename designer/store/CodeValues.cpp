/*
 * Decides whether a property value has the exact shape its type needs to stand in Java code.
 * HasCodeForm picks the check by type name; colours and fonts are read from left to right by a
 * Reader, whose position moves on with each piece, so the order of the calls is the grammar.
 * Numbers and font styles have checks of their own, which the colour and font checks use for their
 * parts.
 */
#include "designer/store/CodeValues.h"

#include "designer/store/JavaNames.h"
#include "editor/helpers/JavaText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

namespace design {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A decimal int literal as javac reads it in decimal: no leading zero (that would be octal).
bool isIntLiteral(std::string_view text, int64_t low = INT32_MIN, int64_t high = INT32_MAX)
{
    // A lone "-" leaves no digits and is refused, as are "007" and "-0".
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    if (digits.empty() || digits.size() > 10 || !std::all_of(digits.begin(), digits.end(), isDigit)
        || (digits.size() > 1 && digits.front() == '0') || text == "-0")
        return false;
    // Ten digits at most always fit into 64 bits, so the parse cannot overflow and the range test
    // decides: "2147483648" gets this far and fails against INT32_MAX, while "-2147483648" passes.
    int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value >= low && value <= high;
}

// Reads a piece of a value, blanks around its parts allowed.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}
    bool Literal(std::string_view expected)
    {
        // On a mismatch only blanks have been passed over. A blank is a space here; a tab is not
        // skipped.
        Blanks();
        if (!text_.substr(pos_).starts_with(expected))
            return false;
        pos_ += expected.size();
        return true;
    }
    // The text up to the next separator, without blanks at its ends.
    std::string_view Part(char separator)
    {
        Blanks();
        // The separator itself is not consumed: the caller takes it with Literal. If it is
        // missing, the part runs to the end of the text and that Literal fails.
        const size_t end = std::min(text_.find(separator, pos_), text_.size());
        std::string_view part = text_.substr(pos_, end - pos_);
        while (!part.empty() && part.back() == ' ')
            part.remove_suffix(1);
        pos_ = end;
        return part;
    }
    bool StringLiteral()
    {
        Blanks();
        return javatext::ReadStringLiteral(text_, pos_).has_value();
    }
    bool AtEnd()
    {
        Blanks();
        return pos_ == text_.size();
    }

private:
    void Blanks()
    {
        while (pos_ < text_.size() && text_[pos_] == ' ')
            ++pos_;
    }
    std::string_view text_;
    size_t pos_ = 0;
};

bool isColour(std::string_view value)
{
    Reader reader(value);
    if (!reader.Literal("java.awt.Color") || !reader.Literal("("))
        return false;
    // For "java.awt.Color(255,0,10)" the parts are "255", "0" and "10". A fourth number makes the
    // last part "10,4", which is no int literal, and 256 is out of range.
    for (const char separator : {',', ',', ')'})
        if (!isIntLiteral(reader.Part(separator), 0, 255) || !reader.Literal(std::string_view(&separator, 1)))
            return false;
    return reader.AtEnd();
}

// The style must have no blanks around its plus signs, as IsFontStyle compares whole words; the
// size may be 0 but not negative.
bool isFont(std::string_view value)
{
    Reader reader(value);
    return reader.Literal("java.awt.Font") && reader.Literal("(") && reader.StringLiteral() && reader.Literal(",")
           && IsFontStyle(reader.Part(',')) && reader.Literal(",") && isIntLiteral(reader.Part(')'), 0)
           && reader.Literal(")") && reader.AtEnd();
}

// Has to agree with the branches of HasCodeForm: a type listed here without a branch there would
// have every value accepted.
constexpr std::array<std::string_view, 7> kCodeTypes = {"int",       "boolean",   "java.awt.Color", "java.awt.Font",
                                                        "Alignment", "Fontstyle", "Event"};

} // namespace

bool IsCodeType(std::string_view type)
{
    return std::find(kCodeTypes.begin(), kCodeTypes.end(), type) != kCodeTypes.end();
}

bool IsFontStyle(std::string_view style)
{
    if (style.empty())
        return false;
    for (;;) {
        // In "Font.BOLD+Font.ITALIC" the plus is at 9, so the first word is "Font.BOLD" and ten
        // characters are dropped. A trailing plus leaves an empty word, which is refused.
        const size_t plus = style.find('+');
        const std::string_view word = style.substr(0, plus);
        if (word != "Font.PLAIN" && word != "Font.BOLD" && word != "Font.ITALIC")
            return false;
        if (plus == std::string_view::npos)
            return true;
        style.remove_prefix(plus + 1);
    }
}

bool HasCodeForm(std::string_view type, std::string_view value)
{
    if (value.empty())
        return true;
    if (type == "int")
        return isIntLiteral(value);
    if (type == "boolean")
        return value == "true" || value == "false";
    if (type == "java.awt.Color")
        return isColour(value);
    if (type == "java.awt.Font")
        return isFont(value);
    if (type == "Alignment")
        return value == "CENTER" || value == "LEFT" || value == "RIGHT";
    if (type == "Fontstyle")
        return IsFontStyle(value);
    if (type == "Event")
        return IsJavaIdentifier(value);
    return true;
}

} // namespace design
