#include "platform/CopyMode.h"

#include <fstream>
#include <mutex>
#include <string>
#include <sys/stat.h>

namespace platform {

namespace {

// The umask as the kernel reports it, read without changing it (other threads may make files
// meanwhile); nothing on a kernel that does not report it.
bool reportedUmask(unsigned& mask)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("Umask:")) {
            mask = static_cast<unsigned>(std::stoul(line.substr(6), nullptr, 8));
            return true;
        }
    }
    return false;
}

} // namespace

unsigned userDefaultFileMode()
{
    unsigned mask = 0;
    if (!reportedUmask(mask)) {
        static std::mutex asking;
        const std::lock_guard lock(asking);
        mask = ::umask(077);
        ::umask(mask);
    }
    return 0666u & ~mask;
}

unsigned copyModeOf(unsigned sourceMode)
{
    return userDefaultFileMode() & sourceMode & 0777u;
}

} // namespace platform
