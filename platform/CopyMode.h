#pragma once
// The mode of a file a save copies from another: what the user's new files get (0666 less the
// umask), and never more than the source allows anyone, so a private file stays private
// wherever its copy goes.
namespace platform {

// 0666 less the process's umask.
unsigned userDefaultFileMode();

// The user's default mode masked by the source's permission bits.
unsigned copyModeOf(unsigned sourceMode);

} // namespace platform
