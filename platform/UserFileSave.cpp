// The saves of files the user edits, and of their backup copies, where other users may share the
// folder: every step is made in the folder held open, on descriptors, and nothing is written
// through a name that leads elsewhere than the file agreed to. A file is written in place only
// while its old text is kept to put back.
#include "platform/UserFiles.h"

#include "platform/FileWriteSteps.h"
#include "platform/Paths.h"
#include "platform/ProgramDirs.h"
#include "platform/RoadSeam.h"

#include <cerrno>
#include <ctime>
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

// Keeps the old text of a file that may be damaged in the user's own settings folder; the path
// it went to, empty when it could not be kept.
std::string keepOldText(const std::string& file, std::string_view old)
{
    try {
        const std::string directory = joinPath(configDirectory(), "recovered");
        ::mkdir(directory.c_str(), 0700);
        const Folder folder = Folder::open(directory, directory);
        char stamp[32] = {};
        const std::time_t now = std::time(nullptr);
        std::tm local {};
        ::localtime_r(&now, &local);
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        const std::string name = std::string(stamp) + "-" + std::to_string(::getpid()) + "-" + fileNameOf(file);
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

// The save of one name in a folder held open: the steps every write of a file takes.
class NameSave {
public:
    NameSave(const Folder& folder, std::string_view name, std::string shownName, std::string_view bytes, bool backup,
             const WriteQuestions& questions, InPlace inPlace = InPlace::WhereNeeded)
        : folder_(folder), name_(name), shown_(std::move(shownName)), bytes_(bytes), backup_(backup), questions_(questions),
          inPlace_(inPlace)
    {
    }

    // expected: the file the page read or last wrote; nothing for a name it never read. What
    // stands under the name when saved, nothing when a question was answered No.
    std::optional<FileIdentity> run(const std::optional<FileIdentity>& expected, unsigned newFileMode);

    // The file expected, as it was when read or last written: found changed, it is written over
    // only after a question.
    void expectStamp(const FileIdentity& file, const FileStamp& stamp) { known_ = Known{file, stamp}; }
    // The size and modification time of what run wrote.
    const std::optional<FileStamp>& writtenStamp() const { return writtenStamp_; }

private:
    enum class Step { Written, Declined, Changed };
    Step writeOver(const FileIdentity& agreed);
    bool changeAgreed(const FileIdentity& agreed, const struct stat& info);
    bool changedMeanwhile(int fd, const FileIdentity& agreed) const;
    bool backupAgreed(const struct stat& info, const std::string& old);
    void writeInPlace(int fd, const struct stat& info, const std::string& old);
    bool stillLeadsTo(const FileIdentity& agreed) const;

    const Folder& folder_;
    const std::string name_;
    const std::string shown_;
    const std::string_view bytes_;
    const bool backup_;
    const WriteQuestions& questions_;
    const InPlace inPlace_;
    bool backupTried_ = false;
    std::string backupMade_; // the backup's path, once written
    FileIdentity written_;
    struct Known {
        FileIdentity file;
        FileStamp stamp;
    };
    std::optional<Known> known_;
    std::optional<FileStamp> writtenStamp_;
};

std::optional<FileIdentity> NameSave::run(const std::optional<FileIdentity>& expected, unsigned newFileMode)
{
    using Outcome = Replacement::Outcome;
    std::optional<FileIdentity> agreed = expected;
    bool replaceAgreed = false;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const NameLook look = folder_.look(name_);
        if (const int reason = notAFileReason(look.kind))
            failWrite(shown_, reason);
        if (look.kind == NameLook::Kind::Missing) {
            // A new name, or the file was removed meanwhile: made anew, only where nothing stands.
            const Replacement made = replaceFile(folder_, name_, shown_, bytes_,
                                                 {.mode = static_cast<mode_t>(newFileMode), .ifTaken = IfTaken::LeaveAlone});
            if (made.outcome == Outcome::Done) {
                writtenStamp_ = made.stamp;
                return made.identity;
            }
            continue;
        }
        if (look.kind == NameLook::Kind::Regular && agreed && look.identity == *agreed) {
            switch (writeOver(*agreed)) {
            case Step::Written: return written_;
            case Step::Declined: return std::nullopt;
            case Step::Changed: continue;
            }
        }
        if (replaceAgreed) {
            const Replacement made = replaceFile(folder_, name_, shown_, bytes_,
                                                 {.mode = static_cast<mode_t>(newFileMode), .whenRefused = WhenRefused::Decline});
            if (made.outcome != Outcome::Done)
                failWrite(shown_, FileError::NotReplaceable);
            writtenStamp_ = made.stamp;
            return made.identity;
        }
        const NameNow now{look, look.kind == NameLook::Kind::Link ? folder_.linkLeadsTo(name_) : std::string()};
        const bool ownFile = look.kind == NameLook::Kind::Regular && look.owner == ::geteuid();
        roadseam::reach(roadseam::Step::Ask, folder_, name_);
        const bool yes = expected                       ? questions_.replaceOtherFile && questions_.replaceOtherFile(shown_, now)
                         : questions_.overwriteExisting ? questions_.overwriteExisting(shown_, now)
                                                        : !ownFile;
        if (!yes)
            return std::nullopt;
        // Only a file of the user's own with no further names is written over (with its backup);
        // anything else, a link to the user's file among them, is replaced by a new file. A write
        // that is never made in place keeps the mode of the user's file with further names too.
        if (ownFile && (look.links == 1 || inPlace_ == InPlace::Never))
            agreed = look.identity;
        else
            replaceAgreed = true;
    }
    failWrite(shown_, FileError::ChangedWhileSaving);
}

bool NameSave::stillLeadsTo(const FileIdentity& agreed) const
{
    const NameLook now = folder_.look(name_);
    return now.kind == NameLook::Kind::Regular && now.identity == agreed;
}

NameSave::Step NameSave::writeOver(const FileIdentity& agreed)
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
            return Step::Changed;
        failWrite(shown_, errno);
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        failWrite(shown_, errno);
    const NameLook look = lookOf(info);
    if (look.kind != NameLook::Kind::Regular || look.identity != agreed)
        return Step::Changed;
    // Read-only also for root, as a write would fail for others.
    if ((info.st_mode & S_IWUSR) == 0)
        failWrite(shown_, FileError::ReadOnlyFile);
    if (!changeAgreed(agreed, info))
        return Step::Declined;
    // The old text, for the backup and for putting back after a failed write in place.
    std::string old;
    const int unread = backup_ || inPlace_ != InPlace::Never ? readAllFrom(fd.get(), old) : 0;
    if (unread)
        failWrite(shown_, unread);
    if (!backupAgreed(info, old))
        return Step::Declined;
    // Right before the bytes go out, after every question: the name still leads to this file,
    // and the text agreed to be written over is still the file's.
    if (!stillLeadsTo(agreed) || changedMeanwhile(fd.get(), agreed))
        return Step::Changed;
    // A new file would be the saver's, with one link: a file of another user, or one with
    // further names, is written where it is.
    if (inPlace_ == InPlace::Never || (look.links == 1 && look.owner == ::geteuid())) {
        const Replacement made =
            replaceFile(folder_, name_, shown_, bytes_,
                        {.mode = static_cast<mode_t>(info.st_mode & 07777),
                         .group = info.st_gid,
                         .whenRefused = inPlace_ == InPlace::Never ? WhenRefused::Fail : WhenRefused::Decline});
        if (made.outcome == Replacement::Outcome::Done) {
            written_ = made.identity;
            writtenStamp_ = made.stamp;
            return Step::Written;
        }
    }
    if (!writable)
        failWrite(shown_, EACCES);
    writeInPlace(fd.get(), info, old);
    if (struct stat now {}; ::fstat(fd.get(), &now) == 0)
        writtenStamp_ = stampOf(now);
    if (const int closed = fd.close())
        failWrite(shown_, closed);
    written_ = agreed;
    return Step::Written;
}

bool NameSave::changeAgreed(const FileIdentity& agreed, const struct stat& info)
{
    if (!known_ || known_->file != agreed || known_->stamp == stampOf(info))
        return true;
    roadseam::reach(roadseam::Step::Ask, folder_, name_);
    if (!questions_.overwriteChangedFile || !questions_.overwriteChangedFile(shown_))
        return false;
    // This text is agreed to be written over; a change after it asks again.
    known_->stamp = stampOf(info);
    return true;
}

bool NameSave::changedMeanwhile(int fd, const FileIdentity& agreed) const
{
    if (!known_ || known_->file != agreed)
        return false;
    struct stat now {};
    return ::fstat(fd, &now) != 0 || stampOf(now) != known_->stamp;
}

bool NameSave::backupAgreed(const struct stat& info, const std::string& old)
{
    if (!backup_ || backupTried_)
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
    int reason = writeAllAt(fd, bytes_, 0);
    if (reason == 0 && (::ftruncate(fd, static_cast<off_t>(bytes_.size())) != 0 || ::fsync(fd) != 0))
        reason = errno;
    if (reason == 0)
        return;
    // The old text fits the blocks it had, so putting it back needs no new space.
    const bool restored = writeAllAt(fd, old, 0) == 0 && ::ftruncate(fd, static_cast<off_t>(old.size())) == 0 &&
                          ::fsync(fd) == 0;
    if (!restored)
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
    NameSave save(folder, fileNameOf(opened.file), opened.file, bytes, backup, questions);
    if (opened.stamp)
        save.expectStamp(opened.identity, *opened.stamp);
    const std::optional<FileIdentity> written = save.run(opened.identity, usersDefaultMode());
    if (!written)
        return std::nullopt;
    return OpenedFile{opened.name, opened.file, *written, folder.identity(), opened.throughLink, save.writtenStamp()};
}

std::optional<OpenedFile> saveNewFile(const Folder& folder, std::string_view name, std::string_view bytes, bool backup,
                                      NewFileMode newFileMode, const WriteQuestions& questions)
{
    const std::string path = folder.pathOf(name);
    NameSave save(folder, name, path, bytes, backup, questions);
    const std::optional<FileIdentity> written = save.run(std::nullopt, modeOf(newFileMode));
    if (!written)
        return std::nullopt;
    return OpenedFile{path, path, *written, folder.identity(), false, save.writtenStamp()};
}

std::optional<OpenedFile> saveCopyFile(const Folder& folder, std::string_view name, std::string_view bytes, bool backup,
                                       unsigned sourceMode, const WriteQuestions& questions)
{
    const std::string path = folder.pathOf(name);
    NameSave save(folder, name, path, bytes, backup, questions);
    const std::optional<FileIdentity> written = save.run(std::nullopt, copyModeOf(sourceMode));
    if (!written)
        return std::nullopt;
    return OpenedFile{path, path, *written, folder.identity(), false};
}

std::optional<OpenedFile> saveNewFile(const std::string& path, std::string_view bytes, bool backup, NewFileMode newFileMode,
                                      const WriteQuestions& questions)
{
    std::optional<OpenedFile> saved = saveNewFile(Folder::holding(path), fileNameOf(path), bytes, backup, newFileMode, questions);
    if (saved)
        saved->name = saved->file = path;
    return saved;
}

BackupRefusal writeBackupFile(const Folder& folder, std::string_view name, std::string_view bytes, unsigned sourceMode)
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
            int reason = ensureSpace(fd.get(), info, bytes.size());
            if (reason == 0)
                reason = writeAllAt(fd.get(), bytes, 0);
            if (reason == 0 && (::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0 ||
                                ::fchmod(fd.get(), mode) != 0 || ::fsync(fd.get()) != 0))
                reason = errno;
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

BackupRefusal writeBackupFile(const std::string& path, std::string_view bytes, unsigned sourceMode)
{
    return writeBackupFile(Folder::holding(path), fileNameOf(path), bytes, sourceMode);
}

void writeFileAtomically(const Folder& folder, std::string_view name, std::string_view bytes, NewFileMode newFileMode)
{
    // A name never read, written over without a question: a file of the user's own keeps its mode
    // and group; a link or another user's file is replaced by a new file of the user's.
    WriteQuestions overwrite;
    overwrite.overwriteExisting = [](const std::string&, const NameNow&) { return true; };
    NameSave save(folder, name, folder.pathOf(name), bytes, false, overwrite, InPlace::Never);
    save.run(std::nullopt, modeOf(newFileMode));
}

void writeFileAtomically(const std::string& path, std::string_view bytes, NewFileMode newFileMode)
{
    writeFileAtomically(Folder::holding(path), fileNameOf(path), bytes, newFileMode);
}

} // namespace platform
