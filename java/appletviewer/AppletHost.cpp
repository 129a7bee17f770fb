/*
 * Turns an absolute path into a file address, names and checks the Java program, and writes the
 * page file. The functions share no state and can be called in any order.
 */
#include "java/appletviewer/AppletHost.h"

#include "platform/FileIO.h"
#include "platform/Paths.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace applethost {

std::string PageUrl(std::string_view absolutePath)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char ch : absolutePath) {
        // Unsigned, so that bytes from 0x80 up give valid indexes into hex: 0xC3 becomes "%C3".
        const auto byte = static_cast<unsigned char>(ch);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            std::string_view("-._~/").find(ch) != std::string_view::npos) {
            url += ch;
        } else {
            url += '%';
            url += hex[byte >> 4];
            url += hex[byte & 0x0F];
        }
    }
    return url;
}

std::string JavaProgram(std::string_view kitDirectory)
{
    return platform::joinPath(kitDirectory, "bin", "java");
}

bool Runnable(const std::string& path)
{
    // X_OK also holds for a directory that may be searched, so access alone would not do.
    return platform::fileExists(path) && ::access(path.c_str(), X_OK) == 0;
}

void WritePage(const std::string& path, std::string_view text)
{
    struct stat info {};
    // lstat looks at the link itself, and remove takes away the link, not its target.
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
        std::remove(path.c_str());
    platform::writeFileAtomically(path, text);
}

} // namespace applethost
