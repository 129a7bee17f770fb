/*
 * Checks names by decoding the UTF-8 text to code points and asking Qt for each one's Unicode
 * class, then comparing the whole text with the reserved words. A qualified name is cut at its
 * dots and each piece must pass as an identifier.
 */
#include "designer/store/JavaNames.h"

#include <QChar>
#include <QString>

#include <algorithm>
#include <array>
#include <string>

namespace design {

namespace {

// Compared with case, so "Class" is a usable name while "class" is not.
constexpr std::array<std::string_view, 54> kReserved = {
    "abstract", "assert",     "boolean",   "break",     "byte",     "case",       "catch",        "char",
    "class",    "const",      "continue",  "default",   "do",       "double",     "else",         "enum",
    "extends",  "final",      "finally",   "float",     "for",      "goto",       "if",           "implements",
    "import",   "instanceof", "int",       "interface", "long",     "native",     "new",          "package",
    "private",  "protected",  "public",    "return",    "short",    "static",     "strictfp",     "super",
    "switch",   "synchronized", "this",    "throw",     "throws",   "transient",  "try",          "void",
    "volatile", "while",      "true",      "false",     "null",     "_",
};

bool startsIdentifier(char32_t c)
{
    return c == U'_' || c == U'$' || QChar::isLetter(c);
}

bool continuesIdentifier(char32_t c)
{
    return c == U'_' || c == U'$' || QChar::isLetterOrNumber(c);
}

} // namespace

bool IsJavaIdentifier(std::string_view utf8)
{
    if (utf8.empty())
        return false;
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // Text that is no valid UTF-8 comes back with replacement characters and so fails below.
    const std::u32string codePoints = text.toStdU32String();
    // Working on code points keeps a letter outside the 16-bit range whole; as two surrogates it
    // would count as no letter.
    if (codePoints.empty() || !startsIdentifier(codePoints.front()))
        return false;
    if (!std::all_of(codePoints.begin() + 1, codePoints.end(), continuesIdentifier))
        return false;
    return std::find(kReserved.begin(), kReserved.end(), utf8) == kReserved.end();
}

bool IsQualifiedName(std::string_view utf8)
{
    if (utf8.empty())
        return false;
    size_t start = 0;
    for (;;) {
        const size_t dot = utf8.find('.', start);
        // "sun.demo.JellyBean" is checked as "sun", "demo" and "JellyBean". A leading, trailing or
        // doubled dot gives an empty piece, which fails.
        if (!IsJavaIdentifier(utf8.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start)))
            return false;
        if (dot == std::string_view::npos)
            return true;
        start = dot + 1;
    }
}

} // namespace design
