#include "platform/FileModes.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

namespace platform {

namespace {

// Where /proc/self/status does not say the umask (a kernel before 4.7, /proc not mounted): the
// most private one, as the umask cannot be read without setting it, and the library is also
// loaded into the Java machine, whose threads may make files meanwhile.
constexpr mode_t unknownUmask = 077;

} // namespace

mode_t currentUmask()
{
    std::ifstream status("/proc/self/status");
    for (std::string key; status >> key;) {
        if (key == "Umask:") {
            std::string octal;
            status >> octal;
            try {
                return static_cast<mode_t>(std::stoul(octal, nullptr, 8)) & 0777;
            } catch (const std::exception&) {
                break;
            }
        }
        status.ignore(1 << 16, '\n');
    }
    return unknownUmask;
}

mode_t usersDefaultMode()
{
    return 0666 & ~currentUmask();
}

mode_t modeOf(NewFileMode mode)
{
    return mode == NewFileMode::Private ? 0600 : usersDefaultMode();
}

mode_t copyModeOf(mode_t sourceMode)
{
    // A program or script stays one: its default is that of a new executable.
    const mode_t usersDefault = (sourceMode & 0111) != 0 ? 0777 & ~currentUmask() : usersDefaultMode();
    return usersDefault & sourceMode & 0777;
}

} // namespace platform
