/*
 * Cuts a stop location apart as plain text, without looking at the disk: the leading name parts
 * choose the source file, the digits give the line.
 */
#include "workbench/Debugger/WatchLocation.h"

#include "platform/Paths.h"

#include <cctype>
#include <stdexcept>

namespace workbench {

std::string NextNamePart(std::string& location)
{
    // Without a dot, find gives npos and substr then takes the whole text.
    const std::size_t dot = location.find('.');
    std::string part = location.substr(0, dot);
    location = dot == std::string::npos ? std::string() : location.substr(dot + 1);
    return part;
}

std::string SourceFileName(std::string location, const std::string& sourceDirectory, const std::string& kitDirectory)
{
    // Works on its own copy, which each call shortens: "java.util.Vector.size:12" yields
    // SRC/java/util/Vector.java, "Foo.main:12" yields Foo.java.
    const std::string first = NextNamePart(location);
    if (first != "java" && first != "sun")
        return platform::joinPath(sourceDirectory, first + ".java");
    const std::string second = NextNamePart(location);
    const std::string third = NextNamePart(location);
    return platform::joinPath(kitDirectory, "SRC", first, second, third + ".java");
}

int GetLineNumber(const std::string& location)
{
    const std::size_t colon = location.find(':');
    const std::string text = colon != std::string::npos ? location.substr(colon + 1)
                                                        : location.substr(0, location.empty() ? 0 : location.size() - 1);
    // The leading zero lets stoll succeed without digits: "Foo.main:12" gives "012", so 12, and
    // the message below leaves that zero out.
    std::string digits = "0";
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits += c;
    std::size_t used = 0;
    const long long value = std::stoll(digits, &used);
    if (value > 2147483647LL)
        throw std::out_of_range("line number " + digits.substr(1) + " out of range");
    return static_cast<int>(value);
}

} // namespace workbench
