#include "platform/CopySource.h"

#include "platform/FileWriteSteps.h"
#include "platform/Folder.h"
#include "platform/Paths.h"
#include "platform/ReadFailure.h"
#include "platform/RoadSeam.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool ownLink(const NameLook& look)
{
    return look.owner == ::geteuid() || look.owner == 0;
}

} // namespace

std::optional<ReadUserFile> readCopySource(const std::string& path, const FollowLinkQuestion& followOthersLink)
{
    const std::string name = fileNameOf(path);
    std::optional<Folder> folder;
    try {
        folder.emplace(Folder::holding(path));
    } catch (const FileError& failure) {
        failRead(path, failure.reason());
    }
    const NameLook look = folder->look(name);
    // The file the copy must read, as it stands now: under the name, or where its link leads.
    FileIdentity expected = look.identity;
    if (look.kind == NameLook::Kind::Link) {
        struct stat target {};
        if (::fstatat(folder->fd(), name.c_str(), &target, 0) != 0)
            failRead(path, errno);
        expected = writesteps::lookOf(target).identity;
        if (!ownLink(look) && !(followOthersLink && followOthersLink(path, NameNow{look, folder->linkLeadsTo(name)})))
            return std::nullopt;
    }
    roadseam::reach(roadseam::Step::Open, path);
    ReadUserFile read = readUserFile(path);
    // Whatever stands under the name by now, the copy is of the file it held, or its link led
    // to, when it was looked at and asked about.
    if (read.opened.identity != expected)
        failRead(path, FileError::ChangedWhileOpening);
    return read;
}

} // namespace platform
