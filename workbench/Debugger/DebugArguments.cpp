/*
 * Turns a list of interpreter arguments into quoted, blank-separated text, and moves that text to
 * a file when it is longer than the field holds.
 */
#include "workbench/Debugger/DebugArguments.h"

#include "platform/FileIO.h"
#include "platform/Paths.h"

#include <algorithm>

namespace workbench {

namespace {

constexpr std::size_t FieldBytes = 254;

bool plain(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
        || std::string_view("_-.,/:=+").find(c) != std::string_view::npos;
}

} // namespace

std::string quoteArgument(const std::string& argument)
{
    // An empty argument is quoted too, or it would vanish between the blanks; C:\a b becomes
    // "C:\\a b".
    if (!argument.empty() && std::all_of(argument.begin(), argument.end(), plain))
        return argument;
    std::string quoted = "\"";
    for (char c : argument) {
        if (c == '\\' || c == '"')
            quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

std::string argumentText(const std::vector<std::string>& arguments)
{
    std::string text;
    for (const std::string& argument : arguments)
        text += (text.empty() ? "" : " ") + quoteArgument(argument);
    return text;
}

std::string interpreterArgumentsField(const std::vector<std::string>& arguments, const std::string& directory)
{
    std::string text = argumentText(arguments);
    if (text.size() <= FieldBytes)
        return text;
    // The name is fixed, so a later long argument text for the same directory replaces the earlier
    // file.
    const std::string file = platform::joinPath(directory, "debug.args");
    platform::writeFileAtomically(file, text + "\n", platform::NewFileMode::Private);
    return "@" + quoteArgument(file);
}

} // namespace workbench
