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

// The size and modification time in a status.
inline FileStamp stampOf(const struct stat& info)
{
    return {static_cast<long long>(info.st_size),
            static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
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
        NotKept, // the folder takes no new file, or does not let the user replace the name
        Taken,   // exclusive: something stands under the name by now
    };
    Outcome outcome = Outcome::Done;
    FileIdentity identity; // of the new file, when Done
    FileStamp stamp;       // ... as written
};

// Writes a temporary file (made exclusively) beside the name and renames it over the name, with
// the mode and, when given, the group. Exclusive renames only where nothing stands. With
// mayDecline, a folder that takes no new file, a group the new file cannot have, or a name the
// folder does not let the user replace ends it without a change (NotKept); otherwise these fail
// as any other reason, named as shownName.
Replacement replaceFile(const Folder& folder, std::string_view name, const std::string& shownName, std::string_view bytes,
                        mode_t mode, std::optional<gid_t> group, bool mayDecline, bool exclusive = false);

} // namespace platform::writesteps
