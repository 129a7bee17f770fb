#pragma once
// The steps the file writes share: failing with a FileError, reading and writing all bytes on a
// descriptor, and replacing a name in a folder held open by a new file.
#include "platform/FileIO.h"
#include "platform/Folder.h"

#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>

namespace platform::writesteps {

[[noreturn]] void failWrite(const std::string& path, int reason, const std::string& keptAt = {});

// What a name's status (from lstat or fstat) says it is.
NameLook lookOf(const struct stat& info);

// The size, modification time and change time in a status.
inline FileStamp stampOf(const struct stat& info)
{
    const auto nanoseconds = [](const struct timespec& time) { return static_cast<long long>(time.tv_sec) * 1000000000LL + time.tv_nsec; };
    return {static_cast<long long>(info.st_size), nanoseconds(info.st_mtim), nanoseconds(info.st_ctim)};
}

// The reason a name that is no regular file cannot be written (EISDIR for a directory), 0 for a
// regular file, a link or nothing.
int notAFileReason(NameLook::Kind kind);

// Reads the whole file from its start into text; the errno of a failed read, 0 when all went.
int readAllFrom(int fd, std::string& text);

// Writes all bytes at the offset; the errno of a failed write, 0 when all went.
int writeAllAt(int fd, std::string_view bytes, off_t offset);

struct Replacement {
    enum class Outcome {
        Done,
        Declined, // the folder takes no new file, or does not let the user replace the name
        Taken,   // something stands under a name that had to be free
    };
    Outcome outcome = Outcome::Done;
    FileIdentity identity = {}; // of the new file, when Done
    uid_t owner = 0;            // ...
    FileStamp stamp = {};       // ... as written
};

// What a replacement does with whatever stands under the name by the time it renames.
enum class IfTaken {
    Replace,    // renamed over it
    LeaveAlone, // renamed only while nothing stands there (exclusively): Taken otherwise
};
// What a replacement does when the folder takes no new file (EACCES, EPERM, EROFS), the new
// file cannot have the group, or the folder does not let the user replace the name.
enum class WhenRefused {
    Fail,    // fails as any other reason, named as the shown name; a group it cannot have is left
    Decline, // ends without a change: Declined
};
struct ReplaceOptions {
    mode_t mode = 0600;
    std::optional<gid_t> group = std::nullopt; // the new file's group, when given
    IfTaken ifTaken = IfTaken::Replace;
    WhenRefused whenRefused = WhenRefused::Fail;
};

// Writes a temporary file (made exclusively) beside the name and renames it over the name, with
// the mode and, when given, the group, as the options say.
Replacement replaceFile(const Folder& folder, std::string_view name, const std::string& shownName, std::string_view bytes,
                        const ReplaceOptions& options);

} // namespace platform::writesteps
