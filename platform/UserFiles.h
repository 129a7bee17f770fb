#pragma once
// The files the user edits, where other users may share the folder and change names at any
// moment. A page remembers which file it read (the descriptor's identity, and its folder's); a
// save writes only that file, or, after a question, a new file of the user's own under its name,
// and works on descriptors throughout: the folder is opened once, every step is relative to it,
// and the identity of what is written is compared after every question, on the descriptor
// written. A name the page never read is made exclusively; a link or another user's file standing
// there is replaced, never written through.
#include "platform/FileIO.h"
#include "platform/Folder.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// What a page remembers of the file it read or last wrote.
struct OpenedFile {
    std::string name;         // the page's name for the file
    std::string file;         // where its bytes lie: the name, or the file a link at the name led to
    FileIdentity identity;    // the file itself: of the descriptor read or written
    FileIdentity folder;      // the folder that holds it
    bool throughLink = false; // the name was a link of the user's own (or root's), followed on purpose
    // Its size, modification and change time as of the descriptor read or written; a save asks
    // before it writes over a file changed since. Nothing: not known, not compared.
    std::optional<FileStamp> stamp;
    // Its owner, as of that descriptor. Device and inode number are handed out again once a file
    // is removed, and another user can give a file of his the same size and modification time:
    // a file under the name with another owner is another file.
    uid_t owner = 0;
};

struct ReadUserFile {
    std::string bytes;
    OpenedFile opened;
    mode_t mode = 0; // the permission bits of the file read (of its descriptor)
};
// Reads a regular file from the one descriptor its name was opened on. The name is looked at
// before and after the open: a name swapped meanwhile is refused (FileError, Read), never taken as
// the file the user opened. Only a link of the user's own (or root's) stands for the file it leads
// to; anybody else's link stands for itself, so a save asks before it replaces it.
ReadUserFile readUserFile(const std::string& path);

// Why a backup copy was not written where it belongs.
enum class BackupRefusal {
    None,         // written
    Link,         // the name is a symbolic link
    NotRegular,   // ... a directory, device, FIFO or socket
    OtherOwner,   // ... a file of another user
    SeveralLinks, // ... a file with further names
    WriteFailed,  // a save's backup could not be written (writeBackupFile throws the reason instead)
};
// Writes a backup copy in the folder under a name that someone else may have put something
// under: as a new file (made exclusively), or over a regular file of the user's with one link
// (opened without following links). Whatever else stands there is never written through: it is
// replaced by a new file where the folder lets the user do that, and otherwise left as it is,
// and the answer says why nothing was written. The copy gets the user's default mode within
// the source's permission bits (sourceMode), set on the open file: never more readable than
// its source. Throws FileError when the copy could not be written for another reason.
BackupRefusal writeBackupFile(const Folder& folder, std::string_view name, std::string_view bytes, mode_t sourceMode);
BackupRefusal writeBackupFile(const std::string& path, std::string_view bytes, mode_t sourceMode);

// The backup of a file is named after the whole file name: "App.java" -> "App.java.BAK", so
// files that differ only in their extension keep backups of their own.
std::string backupFileName(const std::string& fileName);

// What stands under a name now, for a question that names it.
struct NameNow {
    NameLook look;
    std::string leadsTo; // for a link: the path it leads to
    // The name lies in a folder the path the user chose no longer leads to by the user's own
    // links: the user agreed to write there, not to what stands there.
    bool folderElsewhere = false;
};

// Why a save has no backup copy: its name is held by what the save leaves alone, or (WriteFailed)
// its write failed, as failure says.
struct BackupNotMade {
    BackupRefusal why = BackupRefusal::None;
    std::optional<FileError> failure;
};

// The questions a save may ask; each is asked before anything is written, and what stands under
// the name is looked at again after the answer. A question left unset counts as No, so a save
// nobody watches (auto-save) writes nothing that would need an answer.
struct WriteQuestions {
    // The page's name now leads elsewhere than to the file it read or last wrote. Yes puts a new
    // file of the user's own in place of what stands there; what that leads to stays unchanged.
    std::function<bool(const std::string& file, const NameNow& now)> replaceOtherFile;
    // Something stands under a name the page never read. Yes: a file of the user's own is written
    // over (with its backup), anything else is replaced by a new file. Unset: a link or another
    // user's file is replaced without asking; a file of the user's own is left alone.
    std::function<bool(const std::string& file, const NameNow& now)> overwriteExisting;
    // The page's file is still the one it read or last wrote, but another program has changed it
    // since (its size or modification time differ). Yes writes over the other program's change.
    std::function<bool(const std::string& file)> overwriteChangedFile;
    // No backup copy can be made: its name is held by something the save leaves alone, or its
    // write failed. Yes saves without one.
    std::function<bool(const std::string& backup, const BackupNotMade& why)> saveWithoutBackup;
    // A name is written for the first time, and the path it was chosen by no longer leads to its
    // folder by the user's own links (another user's link on the way, or the folder exchanged or
    // moved). file: where Yes writes, in the folder's real place; chosenFolder: the path chosen.
    // Unset counts as No: a save nobody watches makes no new file there.
    std::function<bool(const std::string& file, const std::string& chosenFolder)> folderElsewhere;
};

// A regular file of the user's own that stands under a name is written in place of its old text
// atomically (a new file renamed over it, keeping its mode and group); a file of another owner,
// with further links, or in a folder that takes no new file is written in place, starting only
// when the space is there and putting the old text back when the write fails part-way.

// Saves the file a page read or last wrote (opened.file, in the folder it was read from; a file
// opened through a link stays the file it led to). A backup copy of its old text, read from the
// descriptor that is checked, goes under backupFileName when backup is set. A new file in place
// of what stands under the name gets the user's default mode. A file that another
// program changed since the page read or wrote it (opened.stamp, against the descriptor opened
// for the write) is written over only after a question. Nothing when a question was answered No
// or asked of nobody; else what the page now remembers. Throws FileError, also when the folder is
// no longer the one the file was read from.
std::optional<OpenedFile> saveOpenedFile(const OpenedFile& opened, std::string_view bytes, bool backup,
                                         const WriteQuestions& questions);

// Saves under a name the page never read, in a folder held open; a new file, and one in place
// of a link or another user's file, gets newFileMode.
std::optional<OpenedFile> saveNewFile(const Folder& folder, std::string_view name, std::string_view bytes, bool backup,
                                      NewFileMode newFileMode, const WriteQuestions& questions);
// The same for a copy of a file read with the permission bits sourceMode: a new file gets the
// user's default mode within those bits, so it is never more readable than its source.
std::optional<OpenedFile> saveCopyFile(const Folder& folder, std::string_view name, std::string_view bytes, bool backup,
                                       mode_t sourceMode, const WriteQuestions& questions);
// The same in the folder that holds the path, opened for this save and judged as a first write's
// folder (saveFirstWrite).
std::optional<OpenedFile> saveNewFile(const std::string& path, std::string_view bytes, bool backup, NewFileMode newFileMode,
                                      const WriteQuestions& questions);

} // namespace platform
