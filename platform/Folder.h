#pragma once
// A folder held open while files are written in it. Every step of a write (looking at a name,
// opening it, making a temporary file, renaming, removing) is made relative to the descriptor, so
// a folder of the path that someone swaps for a link meanwhile cannot send the write elsewhere,
// and no check is separated from its write by a second look-up of the folder's path.
#include "platform/Descriptor.h"
#include "platform/FileIO.h"

#include <string>
#include <string_view>

namespace platform {

class Folder {
public:
    // Opens the folder a path names (links in the path followed, as the user wrote it). Throws
    // FileError (Write) naming shownName when it cannot be opened as a folder.
    static Folder open(const std::string& path, const std::string& shownName);
    // The folder that holds a file: open(parentDirectory(file), file).
    static Folder holding(const std::string& file);
    // The same folder on a descriptor of its own, for something that holds it longer than this one.
    Folder again() const;

    const std::string& path() const { return path_; }
    int fd() const { return fd_.get(); }
    const FileIdentity& identity() const { return identity_; }

    // The path of a name in the folder, as the user sees it.
    std::string pathOf(std::string_view name) const;
    // What stands under the name itself (a link is looked at, not followed).
    NameLook look(std::string_view name) const;
    // Where a link under the name leads, as a path (resolved as far as it exists); empty when
    // the name is no link.
    std::string linkLeadsTo(std::string_view name) const;
    // Opens the name without following a link, never blocking on a FIFO and never becoming the
    // controlling terminal; -1 with errno set on failure.
    Descriptor openName(std::string_view name, int access) const;

    // A new temporary file beside the name (temporaryFilePattern), made exclusively, mode 0600.
    // Throws FileError for shownName, or returns an invalid descriptor with errno set when
    // mayDecline and the folder takes no new file (EACCES, EPERM, EROFS).
    struct Temporary {
        Descriptor fd;
        std::string name;
    };
    Temporary makeTemporary(std::string_view name, const std::string& shownName, bool mayDecline) const;
    // Renames from over to in this folder; 0 or the errno.
    int rename(std::string_view from, std::string_view to) const;
    // Renames from to the name only while nothing stands there; 0, EEXIST, or another errno.
    int renameExclusively(std::string_view from, std::string_view to) const;
    void remove(std::string_view name) const;

private:
    Folder(Descriptor fd, std::string path, FileIdentity identity);

    Descriptor fd_;
    std::string path_;
    FileIdentity identity_;
};

} // namespace platform
