#include "toolbox/PathNames.h"

namespace toolbox {

namespace {

bool isPathDelimiter(char c) { return c == '/' || c == '\\' || c == ':'; }
bool isDirectorySeparator(char c) { return c == '/' || c == '\\'; }

// Position of the last delimiter counted from 1; 0 when there is none. Delimiters are ASCII,
// so a byte scan is safe on UTF-8.
std::size_t lastDelimiter(std::string_view path)
{
    for (std::size_t i = path.size(); i > 0; --i)
        if (isPathDelimiter(path[i - 1]))
            return i;
    return 0;
}

} // namespace

std::string extractFilePath(std::string_view path)
{
    return std::string(path.substr(0, lastDelimiter(path)));
}

std::string extractFileName(std::string_view path)
{
    return std::string(path.substr(lastDelimiter(path)));
}

std::string extractFileDir(std::string_view path)
{
    std::size_t end = lastDelimiter(path);
    // A separator right after a drive or another separator is the root and stays.
    if (end > 1 && isDirectorySeparator(path[end - 1]) && !isPathDelimiter(path[end - 2]))
        --end;
    return std::string(path.substr(0, end));
}

std::string extractFileExt(std::string_view path)
{
    for (std::size_t i = path.size(); i > 0; --i) {
        const char c = path[i - 1];
        if (c == '.')
            return std::string(path.substr(i - 1));
        if (isPathDelimiter(c))
            break;
    }
    return {};
}

std::string getFilenameBody(std::string_view path)
{
    std::string name = extractFileName(path);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

} // namespace toolbox
