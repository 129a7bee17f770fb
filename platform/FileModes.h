#pragma once
// The modes of the files the program makes. A new file gets the user's default, as any program's
// would: 0666 less the umask, so a user who keeps a private umask gets private files. A file the
// program means to keep private is 0600 whatever the umask.
#include <sys/types.h>

namespace platform {

enum class NewFileMode {
    UsersDefault, // 0666 less the umask
    Private,      // 0600
};

// The process's umask, read from /proc/self/status without changing it (a umask() pair would
// race other threads); 077 where it cannot be read.
mode_t currentUmask();
// 0666 less the umask.
mode_t usersDefaultMode();
mode_t modeOf(NewFileMode mode);
// A copy of a file with the source's permission bits: the user's default (0777 less the umask
// where the source may be executed), never more readable, writable or executable than its source.
mode_t copyModeOf(mode_t sourceMode);

} // namespace platform
