// Reading a file the user opens, remembering which file was read.
#include "platform/UserFiles.h"

#include "platform/FileWriteSteps.h"
#include "platform/Paths.h"
#include "platform/ReadFailure.h"
#include "platform/RoadSeam.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

ReadUserFile readUserFile(const std::string& path)
{
    using writesteps::lookOf;
    struct stat before {};
    if (::lstat(path.c_str(), &before) != 0)
        failRead(path, errno);
    // A name that was no link is opened without following one: a link put there meanwhile fails.
    const bool link = S_ISLNK(before.st_mode);
    roadseam::reach(roadseam::Step::Open, path);
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (link ? 0 : O_NOFOLLOW)));
    if (!fd.valid())
        failRead(path, errno == ELOOP && !link ? FileError::ChangedWhileOpening : errno);
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode))
        failRead(path);
    const FileIdentity identity = lookOf(opened).identity;
    if (!link && identity != lookOf(before).identity)
        failRead(path, FileError::ChangedWhileOpening);
    roadseam::reach(roadseam::Step::Opened, path);

    // A link of the user's own (or root's) was followed on purpose: the page stands for the file
    // it led to. Anybody else's link may have been put there a moment ago, so the page stands for
    // the name itself, and a save finds a link there and asks before it replaces it.
    const bool followed = link && (before.st_uid == ::geteuid() || before.st_uid == 0);
    const std::string file = followed ? canonicalPath(path) : path;
    if (file.empty())
        failRead(path, FileError::ChangedWhileOpening);
    FileIdentity folderIdentity;
    try {
        // The folder that holds the file, checked to hold this very file (or link) under its name.
        const Folder folder = Folder::holding(file);
        const NameLook look = folder.look(fileNameOf(file));
        const bool holdsIt = link && !followed ? look.kind == NameLook::Kind::Link && look.identity == lookOf(before).identity
                                               : look.kind == NameLook::Kind::Regular && look.identity == identity;
        if (!holdsIt)
            failRead(path, FileError::ChangedWhileOpening);
        folderIdentity = folder.identity();
    } catch (const FileError& failure) {
        if (failure.access() == FileError::Access::Read)
            throw;
        failRead(path, failure.reason());
    }
    // The name itself is still what it was before the open.
    struct stat after {};
    if (::lstat(path.c_str(), &after) != 0 || lookOf(after).identity != lookOf(before).identity ||
        S_ISLNK(after.st_mode) != link)
        failRead(path, FileError::ChangedWhileOpening);

    ReadUserFile read;
    if (const int reason = writesteps::readAllFrom(fd.get(), read.bytes))
        failRead(path, reason);
    // The status before the read: a change made while it reads shows at the next save.
    read.opened = OpenedFile{path, file, identity, folderIdentity, followed, writesteps::stampOf(opened), opened.st_uid};
    read.mode = opened.st_mode & 07777;
    return read;
}

} // namespace platform
