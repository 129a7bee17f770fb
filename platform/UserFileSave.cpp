// The saves of files the user edits, and of their backup copies, where other users may share the
// folder: every step is made in the folder held open, on descriptors, and nothing is written
// through a name that leads elsewhere than the file agreed to. A file is written in place only
// while its old text is kept to put back.
#include "platform/UserFiles.h"

#include "platform/FileWriteSteps.h"
#include "platform/FirstWrite.h"
#include "platform/Paths.h"
#include "platform/ProgramDirs.h"
#include "platform/RoadSeam.h"
#include "platform/TextCodec.h"

#include <cerrno>
#include <climits>
#include <exception>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {

using namespace writesteps;

namespace {

// Makes sure the file can grow to size before anything is written: the space is reserved where
// the file system can do that, and otherwise it must be free, with room for the block maps a
// file system without reservations (ext2, some network file systems) spends on the way.
int ensureSpace(int fd, const struct stat& info, size_t size)
{
    if (size == 0 || ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0)
        return 0;
    if (errno != EOPNOTSUPP && errno != ENOSYS)
        return errno;
    struct statvfs volume {};
    if (::fstatvfs(fd, &volume) != 0)
        return errno;
    const unsigned long long block = volume.f_frsize ? volume.f_frsize : 512;
    const unsigned long long wanted = (size + block - 1) / block * block;
    const unsigned long long allocated = static_cast<unsigned long long>(info.st_blocks) * 512;
    if (wanted <= allocated)
        return 0;
    const unsigned long long more = wanted - allocated;
    const unsigned long long mapBlocks = more / block / (block / 4) + 3;
    const unsigned long long freeBlocks = ::geteuid() == 0 ? volume.f_bfree : volume.f_bavail;
    return freeBlocks * block >= more + mapBlocks * block ? 0 : ENOSPC;
}

// Writes the bytes into the file itself from its start and cuts it to their size: the one write
// in place, of a file written over, of its old text put back, and of a backup. The space is
// ensured before (ensureSpace). 0, or the errno of the step that failed.
int writeIntoFile(int fd, std::string_view bytes)
{
    if (const int reason = writeAllAt(fd, bytes, 0))
        return reason;
    return ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0 ? 0 : errno;
}

// Keeps the old text of a file that may be damaged in the user's own settings folder; the path
// it went to, empty when it could not be kept.
std::string keepOldText(const std::string& file, std::string_view old)
{
    try {
        const std::string directory = recoveredFolder();
        ::mkdir(directory.c_str(), 0700);
        const Folder folder = Folder::open(directory, directory);
        // A file's name may take all the bytes of a name: it is cut at a character's start.
        const std::string name = cutUtf8(recoveredName() + "-" + fileNameOf(file), NAME_MAX);
        if (replaceFile(folder, name, folder.pathOf(name), old, {.mode = 0600, .ifTaken = IfTaken::LeaveAlone}).outcome ==
            Replacement::Outcome::Done)
            return folder.pathOf(name);
    } catch (const std::exception&) {
        // Nowhere to keep it: the message says so.
    }
    return {};
}

// Where a save may write into the file itself rather than replace it by a new file.
enum class InPlace {
    WhereNeeded, // a file of another owner, with further names, or in a folder that takes no new file
    Never,       // always replaced, keeping the mode and group of a file of the user's own
};

// A file a save knows: the page's file as read or last written, or one the user agreed to have
// written over.
struct KnownFile {
    FileIdentity identity;
    uid_t owner = 0;
    // Its stamp when read or last written: found changed, it is written over only after a
    // question. Nothing: not compared.
    std::optional<FileStamp> stamp;

    // What stands under a name, or what a descriptor has open, is this file: the same file of the
    // same owner. Another user may have made a file of his under the device and inode number of
    // this one, removed.
    bool is(const NameLook& look) const
    {
        return look.kind == NameLook::Kind::Regular && look.identity == identity && look.owner == owner;
    }
};

// What a save wrote: the file under the name now, as the descriptor written showed it.
struct WrittenFile {
    FileIdentity identity;
    uid_t owner = 0;
    std::optional<FileStamp> stamp;
};

// Whether a file was changed since its stamp was taken, so that a save asks before it writes over
// it: its size or modification time differ, or, for a file of another user, who can set both back
// as they were, its change time. The user's own change of a mode or a link is no change to ask about.
bool changedSince(const FileStamp& stamp, const struct stat& info)
{
    const FileStamp now = stampOf(info);
    if (now.size != stamp.size || now.modified != stamp.modified)
        return true;
    return info.st_uid != ::geteuid() && now.statusChanged != stamp.statusChanged;
}

struct NameSaveOptions {
    bool backup = false;
    // The file a page read or last wrote under the name; nothing for a name it never read.
    std::optional<KnownFile> pagesFile = std::nullopt;
    InPlace inPlace = InPlace::WhereNeeded;
    mode_t newFileMode = 0600; // of a new file, and of one in place of what the save replaces
};

// The save of one name in a folder held open: the steps every write of a file takes. Each turn
// looks at the name and takes the one step that what stands there calls for.
class NameSave {
public:
    NameSave(const Folder& folder, std::string_view name, std::string shownName, std::string_view bytes,
             const WriteQuestions& questions, const NameSaveOptions& options)
        : folder_(folder), name_(name), shown_(std::move(shownName)), bytes_(bytes), questions_(questions),
          options_(options), known_(options.pagesFile)
    {
    }

    // What stands under the name when saved; nothing when a question was answered No.
    std::optional<WrittenFile> run();

private:
    // The step for what stands under the name.
    enum class Step {
        Make,      // nothing: a new file, made only while nothing stands there
        WriteOver, // the file known: written over, after its questions
        Replace,   // anything else, agreed to be replaced: a new file in its place
        Ask,       // anything else: a question first
    };
    // How a step ended.
    enum class Ended { Written, Declined, LookAgain };

    Step stepFor(const NameLook& now) const;
    Ended make();
    Ended writeOver();
    Ended replace();
    Ended ask(const NameLook& now);
    bool agrees(const NameLook& now, bool ownFile) const;

    bool changeAgreed(const struct stat& info);
    bool changedMeanwhile(int fd, const struct stat& opened) const;
    bool backupAgreed(const struct stat& info, const std::string& old);
    void writeInPlace(int fd, const struct stat& info, const std::string& old);
    bool stillLeadsTo(const KnownFile& file) const;
    Ended madeBy(const Replacement& made);

    const Folder& folder_;
    const std::string name_;
    const std::string shown_;
    const std::string_view bytes_;
    const WriteQuestions& questions_;
    const NameSaveOptions options_;
    std::optional<KnownFile> known_; // written over while it stands under the name
    bool replaceAgreed_ = false;     // whatever else stands there is replaced
    bool backupTried_ = false;
    std::string backupMade_; // the backup's path, once written
    WrittenFile written_;
};

std::optional<WrittenFile> NameSave::run()
{
    for (int turn = 0; turn < 8; ++turn) {
        const NameLook now = folder_.look(name_);
        if (const int reason = notAFileReason(now.kind))
            failWrite(shown_, reason);
        Ended ended = Ended::LookAgain;
        switch (stepFor(now)) {
        case Step::Make: ended = make(); break;
        case Step::WriteOver: ended = writeOver(); break;
        case Step::Replace: ended = replace(); break;
        case Step::Ask: ended = ask(now); break;
        }
        if (ended == Ended::Written)
            return written_;
        if (ended == Ended::Declined)
            return std::nullopt;
    }
    failWrite(shown_, FileError::ChangedWhileSaving);
}

NameSave::Step NameSave::stepFor(const NameLook& now) const
{
    // A new name, or the file was removed meanwhile: made anew.
    if (now.kind == NameLook::Kind::Missing)
        return Step::Make;
    if (known_ && known_->is(now))
        return Step::WriteOver;
    return replaceAgreed_ ? Step::Replace : Step::Ask;
}

NameSave::Ended NameSave::madeBy(const Replacement& made)
{
    written_ = {made.identity, made.owner, made.stamp};
    return Ended::Written;
}

NameSave::Ended NameSave::make()
{
    const Replacement made =
        replaceFile(folder_, name_, shown_, bytes_, {.mode = options_.newFileMode, .ifTaken = IfTaken::LeaveAlone});
    return made.outcome == Replacement::Outcome::Done ? madeBy(made) : Ended::LookAgain;
}

NameSave::Ended NameSave::replace()
{
    const Replacement made =
        replaceFile(folder_, name_, shown_, bytes_, {.mode = options_.newFileMode, .whenRefused = WhenRefused::Decline});
    if (made.outcome != Replacement::Outcome::Done)
        failWrite(shown_, FileError::NotReplaceable);
    return madeBy(made);
}

NameSave::Ended NameSave::ask(const NameLook& now)
{
    const bool ownFile = now.kind == NameLook::Kind::Regular && now.owner == ::geteuid();
    if (!agrees(now, ownFile))
        return Ended::Declined;
    // Only a file of the user's own with no further names is written over (with its backup);
    // anything else, a link to the user's file among them, is replaced by a new file. A write
    // that is never made in place keeps the mode of the user's file with further names too.
    if (ownFile && (now.links == 1 || options_.inPlace == InPlace::Never))
        known_ = KnownFile{now.identity, now.owner, std::nullopt};
    else
        replaceAgreed_ = true;
    return Ended::LookAgain;
}

// The question about what stands under the name in place of the file the save may write: for a
// page's file, whether a new file goes in place of what its name now leads to; for a name the
// page never read, whether what stands there is written over.
bool NameSave::agrees(const NameLook& now, bool ownFile) const
{
    const NameNow asked{now, now.kind == NameLook::Kind::Link ? folder_.linkLeadsTo(name_) : std::string()};
    roadseam::reach(roadseam::Step::Ask, folder_, name_);
    if (options_.pagesFile)
        return questions_.replaceOtherFile && questions_.replaceOtherFile(shown_, asked);
    if (questions_.overwriteExisting)
        return questions_.overwriteExisting(shown_, asked);
    // Nobody to ask: a link or another user's file is replaced, a file of the user's own left alone.
    return !ownFile;
}

bool NameSave::stillLeadsTo(const KnownFile& file) const
{
    return file.is(folder_.look(name_));
}

// Writes over the known file; its stamp is the one agreed to by then (changeAgreed).
NameSave::Ended NameSave::writeOver()
{
    bool writable = true;
    roadseam::reach(roadseam::Step::Open, folder_, name_);
    Descriptor fd = folder_.openName(name_, O_RDWR);
    if (!fd.valid() && (errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY)) {
        writable = false;
        fd = folder_.openName(name_, O_RDONLY);
    }
    if (!fd.valid()) {
        if (errno == ELOOP || errno == ENOENT)
            return Ended::LookAgain;
        failWrite(shown_, errno);
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        failWrite(shown_, errno);
    // The descriptor's file: the name may lead elsewhere since it was looked at.
    const NameLook look = lookOf(info);
    if (!known_->is(look))
        return Ended::LookAgain;
    // Read-only also for root, as a write would fail for others.
    if ((info.st_mode & S_IWUSR) == 0)
        failWrite(shown_, FileError::ReadOnlyFile);
    if (!changeAgreed(info))
        return Ended::Declined;
    // The old text, for the backup and for putting back after a failed write in place.
    std::string old;
    const int unread = options_.backup || options_.inPlace != InPlace::Never ? readAllFrom(fd.get(), old) : 0;
    if (unread)
        failWrite(shown_, unread);
    if (!backupAgreed(info, old))
        return Ended::Declined;
    // Right before the bytes go out, after every question: the name still leads to this file,
    // and the text agreed to be written over is still the file's.
    if (!stillLeadsTo(*known_) || changedMeanwhile(fd.get(), info))
        return Ended::LookAgain;
    // A new file would be the saver's, with one link: a file of another user, or one with
    // further names, is written where it is.
    if (options_.inPlace == InPlace::Never || (look.links == 1 && look.owner == ::geteuid())) {
        const Replacement made =
            replaceFile(folder_, name_, shown_, bytes_,
                        {.mode = static_cast<mode_t>(info.st_mode & 07777),
                         .group = info.st_gid,
                         .whenRefused = options_.inPlace == InPlace::Never ? WhenRefused::Fail : WhenRefused::Decline});
        if (made.outcome == Replacement::Outcome::Done)
            return madeBy(made);
    }
    if (!writable)
        failWrite(shown_, EACCES);
    writeInPlace(fd.get(), info, old);
    written_ = {known_->identity, known_->owner, std::nullopt};
    if (struct stat now {}; ::fstat(fd.get(), &now) == 0)
        written_.stamp = stampOf(now);
    if (const int closed = fd.close())
        failWrite(shown_, closed);
    return Ended::Written;
}

bool NameSave::changeAgreed(const struct stat& info)
{
    if (!known_->stamp || !changedSince(*known_->stamp, info))
        return true;
    roadseam::reach(roadseam::Step::Ask, folder_, name_);
    if (!questions_.overwriteChangedFile || !questions_.overwriteChangedFile(shown_))
        return false;
    // This text is agreed to be written over; a change after it asks again.
    known_->stamp = stampOf(info);
    return true;
}

bool NameSave::changedMeanwhile(int fd, const struct stat& opened) const
{
    if (!known_->stamp)
        return false;
    struct stat now {};
    return ::fstat(fd, &now) != 0 || stampOf(now) != stampOf(opened);
}

bool NameSave::backupAgreed(const struct stat& info, const std::string& old)
{
    if (!options_.backup || backupTried_)
        return true;
    backupTried_ = true;
    const std::string backup = backupFileName(name_);
    BackupNotMade notMade;
    roadseam::reach(roadseam::Step::Ask, folder_, name_);
    try {
        notMade.why = writeBackupFile(folder_, backup, old, info.st_mode & 0777);
        if (notMade.why == BackupRefusal::None)
            backupMade_ = folder_.pathOf(backup);
    } catch (const FileError& failure) {
        // Asked as any other missing backup: the user decides whether the save goes on.
        notMade = {BackupRefusal::WriteFailed, failure};
    }
    return notMade.why == BackupRefusal::None ||
           (questions_.saveWithoutBackup && questions_.saveWithoutBackup(folder_.pathOf(backup), notMade));
}

// Writes the bytes into the file itself, which keeps its owner, group, mode and links; the old
// text, read from the same descriptor, goes back when the write fails part-way.
void NameSave::writeInPlace(int fd, const struct stat& info, const std::string& old)
{
    if (const int reason = ensureSpace(fd, info, bytes_.size()))
        failWrite(shown_, reason);
    const int reason = writeIntoFile(fd, bytes_);
    if (reason == 0)
        return;
    // The old text fits the blocks it had, so putting it back needs no new space.
    if (writeIntoFile(fd, old) != 0)
        failWrite(shown_, FileError::NotRestored, backupMade_.empty() ? keepOldText(shown_, old) : backupMade_);
    failWrite(shown_, reason);
}

} // namespace

std::string backupFileName(const std::string& fileName)
{
    return fileName + ".BAK";
}

std::optional<OpenedFile> saveOpenedFile(const OpenedFile& opened, std::string_view bytes, bool backup,
                                         const WriteQuestions& questions)
{
    const Folder folder = Folder::holding(opened.file);
    if (folder.identity() != opened.folder)
        failWrite(opened.file, FileError::FolderChanged);
    const std::optional<WrittenFile> written =
        NameSave(folder, fileNameOf(opened.file), opened.file, bytes, questions,
                 {.backup = backup,
                  .pagesFile = KnownFile{opened.identity, opened.owner, opened.stamp},
                  .newFileMode = usersDefaultMode()})
            .run();
    if (!written)
        return std::nullopt;
    return OpenedFile{opened.name,        opened.file,    written->identity, folder.identity(),
                      opened.throughLink, written->stamp, written->owner};
}

namespace {

// A save under a name the page never read, in a folder held open, making a new file with the mode.
std::optional<OpenedFile> saveUnderNewName(const Folder& folder, std::string_view name, std::string_view bytes, bool backup,
                                           mode_t newFileMode, const WriteQuestions& questions)
{
    const std::string path = folder.pathOf(name);
    const std::optional<WrittenFile> written =
        NameSave(folder, name, path, bytes, questions, {.backup = backup, .newFileMode = newFileMode}).run();
    if (!written)
        return std::nullopt;
    return OpenedFile{path, path, written->identity, folder.identity(), false, written->stamp, written->owner};
}

} // namespace

std::optional<OpenedFile> saveNewFile(const Folder& folder, std::string_view name, std::string_view bytes, bool backup,
                                      NewFileMode newFileMode, const WriteQuestions& questions)
{
    return saveUnderNewName(folder, name, bytes, backup, modeOf(newFileMode), questions);
}

std::optional<OpenedFile> saveCopyFile(const Folder& folder, std::string_view name, std::string_view bytes, bool backup,
                                       mode_t sourceMode, const WriteQuestions& questions)
{
    return saveUnderNewName(folder, name, bytes, backup, copyModeOf(sourceMode), questions);
}

std::optional<OpenedFile> saveNewFile(const std::string& path, std::string_view bytes, bool backup, NewFileMode newFileMode,
                                      const WriteQuestions& questions)
{
    return saveFirstWrite(Folder::holding(path), path, bytes, backup, newFileMode, questions);
}

BackupRefusal writeBackupFile(const Folder& folder, std::string_view name, std::string_view bytes, mode_t sourceMode)
{
    const std::string shown = folder.pathOf(name);
    const mode_t mode = copyModeOf(sourceMode);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const NameLook look = folder.look(name);
        if (look.kind == NameLook::Kind::Missing) {
            const Replacement made = replaceFile(folder, name, shown, bytes, {.mode = mode, .ifTaken = IfTaken::LeaveAlone});
            if (made.outcome == Replacement::Outcome::Taken)
                continue; // someone put something there meanwhile: look again
            return BackupRefusal::None;
        }
        const BackupRefusal refusal = look.kind == NameLook::Kind::Link      ? BackupRefusal::Link
                                      : look.kind != NameLook::Kind::Regular ? BackupRefusal::NotRegular
                                      : look.owner != ::geteuid()            ? BackupRefusal::OtherOwner
                                      : look.links > 1                       ? BackupRefusal::SeveralLinks
                                                                             : BackupRefusal::None;
        const ReplaceOptions replacing{.mode = mode, .whenRefused = WhenRefused::Decline};
        if (refusal == BackupRefusal::None) {
            // The user's own backup: replaced, or written over where the folder takes no new file.
            if (replaceFile(folder, name, shown, bytes, replacing).outcome == Replacement::Outcome::Done)
                return BackupRefusal::None;
            roadseam::reach(roadseam::Step::Open, folder, name);
            Descriptor fd = folder.openName(name, O_WRONLY);
            struct stat info {};
            if (!fd.valid() || ::fstat(fd.get(), &info) != 0)
                failWrite(shown, errno == ELOOP ? FileError::ChangedWhileSaving : errno);
            if (!S_ISREG(info.st_mode) || lookOf(info).identity != look.identity)
                failWrite(shown, FileError::ChangedWhileSaving);
            // Its mode first, so the copy is never more readable than its source.
            int reason = ::fchmod(fd.get(), mode) == 0 ? ensureSpace(fd.get(), info, bytes.size()) : errno;
            if (reason == 0)
                reason = writeIntoFile(fd.get(), bytes);
            if (reason == 0)
                reason = fd.close();
            if (reason != 0)
                failWrite(shown, reason);
            return BackupRefusal::None;
        }
        // Never written through: replaced by a new file where the folder allows it.
        if (look.kind == NameLook::Kind::Directory ||
            replaceFile(folder, name, shown, bytes, replacing).outcome != Replacement::Outcome::Done)
            return refusal;
        return BackupRefusal::None;
    }
    failWrite(shown, EEXIST);
}

BackupRefusal writeBackupFile(const std::string& path, std::string_view bytes, mode_t sourceMode)
{
    return writeBackupFile(Folder::holding(path), fileNameOf(path), bytes, sourceMode);
}

void writeFileAtomically(const Folder& folder, std::string_view name, std::string_view bytes, NewFileMode newFileMode)
{
    // A name never read, written over without a question: a file of the user's own keeps its mode
    // and group; a link or another user's file is replaced by a new file of the user's.
    WriteQuestions overwrite;
    overwrite.overwriteExisting = [](const std::string&, const NameNow&) { return true; };
    NameSave(folder, name, folder.pathOf(name), bytes, overwrite, {.inPlace = InPlace::Never, .newFileMode = modeOf(newFileMode)})
        .run();
}

void writeFileAtomically(const std::string& path, std::string_view bytes, NewFileMode newFileMode)
{
    writeFileAtomically(Folder::holding(path), fileNameOf(path), bytes, newFileMode);
}

} // namespace platform
