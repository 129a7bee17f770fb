/*
 * Turns javac's messages and the batch's status text into numbers. The parsing rests on
 * leadingNumber, which reads the digits and hands back what follows them, so that a number is
 * accepted only with the right text after it. Text that doesn't fit gives no value, except in
 * ErrorCount, which then answers 1.
 */
#include "workbench/Build/JavacOutput.h"

#include "platform/TextCodec.h"

#include <charconv>

namespace build {

namespace {

// The decimal number at the start of text (at most nine digits, so it fits); the rest follows.
std::optional<int32_t> leadingNumber(std::string_view text, std::string_view& rest)
{
    size_t digits = 0;
    // Counting goes on to a tenth digit so that a longer number is refused below instead of being
    // cut to its first nine digits.
    while (digits < text.size() && digits < 10 && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    if (digits == 0 || digits > 9)
        return std::nullopt;
    int32_t value = 0;
    std::from_chars(text.data(), text.data() + digits, value);
    rest = text.substr(digits);
    return value;
}

std::string_view trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "N error" / "N errors" as a whole line.
std::optional<int32_t> summaryCount(std::string_view line)
{
    std::string_view rest;
    const std::optional<int32_t> count = leadingNumber(trimmed(line), rest);
    if (count && (rest == " error" || rest == " errors"))
        return count;
    return std::nullopt;
}

// "only showing the first 100 errors, of N total; ..."
std::optional<int32_t> totalCount(std::string_view line)
{
    constexpr std::string_view lead = "only showing the first ";
    constexpr std::string_view middle = " errors, of ";
    line = trimmed(line);
    if (!line.starts_with(lead))
        return std::nullopt;
    std::string_view rest;
    if (!leadingNumber(line.substr(lead.size()), rest) || !rest.starts_with(middle))
        return std::nullopt;
    std::string_view after;
    const std::optional<int32_t> total = leadingNumber(rest.substr(middle.size()), after);
    if (total && after.starts_with(" total"))
        return total;
    return std::nullopt;
}

} // namespace

int32_t ErrorCount(std::string_view output, std::optional<int> exitStatus)
{
    // An empty exitStatus doesn't equal 0, so an unknown status goes on to the summary.
    if (exitStatus == 0)
        return 0;
    const std::vector<std::string> lines = platform::splitLines(output);
    std::optional<int32_t> count;
    // Totals are searched before plain summaries, so with "100 errors" and "only showing the first
    // 100 errors, of 250 total" the answer is 250. Both searches run from the end, so the last
    // match counts.
    for (auto line = lines.rbegin(); line != lines.rend() && !count; ++line)
        count = totalCount(*line);
    for (auto line = lines.rbegin(); line != lines.rend() && !count; ++line)
        count = summaryCount(*line);
    return count && *count > 0 ? *count : 1;
}

std::optional<int> ParseExitStatus(std::string_view text)
{
    std::string_view rest;
    // Only the first line is read, and nothing but blanks may surround the number: "1\r\n" gives
    // 1, while "1 x" and "-1" give nothing.
    const std::optional<int32_t> status = leadingNumber(trimmed(text.substr(0, text.find_first_of("\r\n"))), rest);
    if (!status || !rest.empty())
        return std::nullopt;
    return *status;
}

std::optional<int32_t> ErrorLine(std::string_view line, std::string_view copyPath)
{
    // The colon must follow the path directly, so the copy "A.java" doesn't match a line about
    // "A.javax"; for "A.java:12: error: ..." the digits then give 12.
    if (copyPath.empty() || !line.starts_with(copyPath) || line.substr(copyPath.size()).substr(0, 1) != ":")
        return std::nullopt;
    std::string_view rest;
    const std::optional<int32_t> number = leadingNumber(line.substr(copyPath.size() + 1), rest);
    if (!number || !rest.starts_with(": error:"))
        return std::nullopt;
    return number;
}

} // namespace build
