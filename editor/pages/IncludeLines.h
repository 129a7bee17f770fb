#pragma once
// The "#include" lines of a page: which lines count, the name they include, and the annotation
// the page writes behind them (how many lines the included file adds, or that it is not open).
#include <cstdint>
#include <string>
#include <string_view>

namespace pages {

inline constexpr std::u32string_view IncludeKeyword = U"#include";
inline constexpr std::u32string_view ConsistsOfText = U"//File consists of ";
inline constexpr std::u32string_view NotFoundText = U"//File not found in project.";
inline constexpr std::u32string_view IncludesItselfText = U"//File includes itself, not expanded.";

// A line whose first non-blank text is "#include" as a word of its own ("#includes" is not one).
bool isIncludeLine(std::u32string_view line);

// The included file's name: after "#include" and the blanks that follow it, the run of letters,
// digits, '.' and '_'. Empty for a line that is no include line.
std::string includeName(std::u32string_view line);

// The number of lines an annotated include line stands for: the number in
// "//File consists of N lines.", or 1 when the line has no such annotation or N is not above 0.
// A number that does not convert throws toolbox::ConvertError.
int32_t includeLineCount(std::u32string_view line);

// The annotations.
std::u32string consistsOfAnnotation(int32_t lineCount);

// The include line with the annotation behind it: the indentation, "#include", one blank, the
// name, then what followed the name (earlier annotations taken out), one blank and the annotation.
std::u32string annotatedIncludeLine(std::u32string_view line, std::u32string_view annotation);

} // namespace pages
