#pragma once
// The private temporary directory of one running workbench, held for its run.
//
// A workbench claims the directory tempDirectory() names by holding the lock of "workbench.lock"
// in it while it runs. When a live workbench of the user holds that lock already, or the
// default directory cannot be used (another user made it first, or others have access to it),
// the workbench makes a private directory of its own beside it ("<directory>.XXXXXX", mkdtemp)
// and works there, so Temp.qnp, the blocks and the fixed file names of the compile and run roads
// are its own; that directory goes when the claim ends. A directory the user named in
// MERIDOLE_TEMP_DIR is never replaced when it fails the checks: the claim is refused then.
// Claiming removes the endpoint sockets of dead workbenches from the directory.
#include "platform/FileLock.h"

#include <optional>
#include <string>

namespace platform {

class TempDirClaim {
public:
    // Throws TempDirError when no private directory can be had.
    TempDirClaim();
    ~TempDirClaim();
    TempDirClaim(const TempDirClaim&) = delete;
    TempDirClaim& operator=(const TempDirClaim&) = delete;

    const std::string& path() const { return path_; }
    // True when the directory was made for this run (and is removed with the claim).
    bool ownDirectory() const { return ownDirectory_; }

    static constexpr const char* LockName = "workbench.lock";

private:
    bool tryClaim(const std::string& directory);

    std::string path_;
    std::optional<FileLock> lock_;
    bool ownDirectory_ = false;
};

} // namespace platform
