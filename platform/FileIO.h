#pragma once
// Whole-file reads, atomic writes, and the writes of files the user saves.
#include "platform/FileModes.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// A file that could not be read or written. what() says so in English; the parts let the
// workbench say it in the interface language.
class FileError : public std::runtime_error {
public:
    enum class Access { Unknown, Read, Write };
    // Reasons of the system's own; other reasons are errno values, 0 unknown.
    static constexpr int ReadOnlyFile = -1;      // the file's mode forbids writing
    static constexpr int DeviceFile = -2;        // the name leads to a device, not a file
    static constexpr int FifoFile = -3;          // ... to a FIFO (named pipe)
    static constexpr int SocketFile = -4;        // ... to a socket
    static constexpr int ChangedWhileSaving = -5; // the name led to another file by the time it was opened
    static constexpr int NotReplaceable = -6;     // something else stands under the name, which the folder keeps
    static constexpr int FolderChanged = -7;      // the folder is no longer the one the file was read from
    static constexpr int NotRestored = -8;        // a failed write could not put the old text back
    static constexpr int ChangedWhileOpening = -9; // the name led to another file while it was being opened

    using std::runtime_error::runtime_error;
    FileError(Access access, std::string path, int reason, const std::string& what, std::string keptAt = {});

    Access access() const noexcept { return access_; }
    const std::string& path() const noexcept { return path_; }
    int reason() const noexcept { return reason_; }
    // Where the old text of a file that may be damaged is kept (NotRestored); empty when nowhere.
    const std::string& keptAt() const noexcept { return keptAt_; }

private:
    Access access_ = Access::Unknown;
    std::string path_;
    int reason_ = 0;
    std::string keptAt_;
};

// The file's bytes, or nothing when it cannot be read or is no regular file (a directory,
// FIFO, socket or device is never opened for reading, so it cannot block or run endless).
std::optional<std::string> readFileBytes(const std::string& path);

// Which file a path reaches (links followed): two paths with the same identity name one file.
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool operator==(const FileIdentity&) const = default;
    struct Hash {
        size_t operator()(const FileIdentity& file) const noexcept { return std::hash<unsigned long long>()(file.inode ^ (file.device << 32)); }
    };
};
// Nothing when the path reaches no file.
std::optional<FileIdentity> fileIdentity(const std::string& path);

// The size, modification time and change time (in nanoseconds) of a file as a descriptor on it
// showed them: a program that writes the file changes them. The owner of a file can set its
// modification time back, but only the system sets its change time.
struct FileStamp {
    long long size = 0;
    long long modified = 0;
    long long statusChanged = 0;
    bool operator==(const FileStamp&) const = default;
};

// What stands under a name itself: a symbolic link is looked at, not followed.
struct NameLook {
    enum class Kind { Missing, Regular, Link, Directory, Device, Fifo, Socket };
    Kind kind = Kind::Missing;
    FileIdentity identity;
    uid_t owner = 0;
    unsigned long links = 0;
    mode_t mode = 0; // permission bits
};
NameLook lookAtName(const std::string& path);

// The temporary file a write of path makes beside it, as its pattern (the Xs become letters of
// the same number): "<directory>/.<16 hex digits>.XXXXXX", the digits a hash of the file's name.
// It fits wherever the name does (a name may take all the bytes a name can have), and the files a
// writer killed mid-write leaves are known by the name they were meant for.
std::string temporaryFilePattern(std::string_view path);

class Folder;

// Ignores SIGXFSZ for the program, so a write past the file size limit (ulimit -f) fails with
// EFBIG, its old text goes back and the user is told, instead of the program ending with the
// page unsaved. Programs it starts get the default handling again.
void keepRunningPastFileSizeLimit();

// Writes a temporary file beside the target, flushes it and renames it over the target,
// so readers see the old or the new content and never half a file. A file of the user's own
// keeps its mode and group; a new file, and one in place of a link or of another user's file
// (each replaced as a whole, never written through), gets the new file's mode. A directory,
// device, FIFO or socket is never replaced, a read-only file of the user's never written. It
// takes the steps of a save of a name never read, written over without a question, every step
// made in the folder held open. Throws FileError on failure.
void writeFileAtomically(const Folder& folder, std::string_view name, std::string_view bytes,
                         NewFileMode newFileMode = NewFileMode::UsersDefault);
// The same in the folder that holds the path, opened for this write.
void writeFileAtomically(const std::string& path, std::string_view bytes, NewFileMode newFileMode = NewFileMode::UsersDefault);

} // namespace platform
