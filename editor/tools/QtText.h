#pragma once
// The tool windows' texts between Qt and the editor's one-element-per-character strings.
#include <QString>

#include <string>
#include <string_view>

namespace edtools {

inline std::u32string TextOf(const QString& text)
{
    std::u32string result;
    for (char32_t c : text.toUcs4())
        result += c;
    return result;
}

inline QString QTextOf(std::u32string_view text)
{
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace edtools
