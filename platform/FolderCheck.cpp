#include "platform/FolderCheck.h"

#include "platform/Descriptor.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// Links followed on one walk at most, as the kernel allows (ELOOP beyond).
constexpr int MaxLinks = 40;

constexpr int OpenHere = O_PATH | O_NOFOLLOW | O_CLOEXEC;

// The names of a path still to walk, the next one last.
void pushNames(std::vector<std::string>& pending, const std::string& path)
{
    std::vector<std::string> names;
    for (const auto& part : std::filesystem::path(path))
        if (part != "/" && part != "." && !part.empty())
            names.push_back(part.string());
    pending.insert(pending.end(), names.rbegin(), names.rend());
}

bool alsoOwner(const struct stat& info, const FolderRule& rule)
{
    return std::find(rule.alsoOwnedBy.begin(), rule.alsoOwnedBy.end(), info.st_uid) != rule.alsoOwnedBy.end();
}

bool ownedByUserOrRoot(const struct stat& info, const FolderRule& rule)
{
    return info.st_uid == ::geteuid() || info.st_uid == 0 || alsoOwner(info, rule);
}

std::optional<FolderRefusal> refused(FolderRefusal::Cause cause, const std::string& culprit, int error = 0,
                                     bool onTheWay = false)
{
    return FolderRefusal{cause, culprit, error, onTheWay};
}

// A refusal about what the culprit's status says: its owner and mode come along.
std::optional<FolderRefusal> refusedFor(const struct stat& info, FolderRefusal::Cause cause, const std::string& culprit,
                                        bool onTheWay = false)
{
    return FolderRefusal{cause, culprit, 0, onTheWay, info.st_uid, info.st_gid, info.st_mode};
}

// A folder on the way: the user's or root's, and others may not write to it unless it is sticky.
std::optional<FolderRefusal> checkOnTheWay(const struct stat& info, const std::string& where, const FolderRule& rule)
{
    if (!ownedByUserOrRoot(info, rule))
        return refusedFor(info, FolderRefusal::Cause::OtherOwner, where, true);
    if ((info.st_mode & 022) != 0 && (info.st_mode & S_ISVTX) == 0)
        return refusedFor(info, FolderRefusal::Cause::OthersMayWrite, where, true);
    return std::nullopt;
}

std::optional<FolderRefusal> checkTheFolder(const struct stat& info, const std::string& where, const FolderRule& rule)
{
    if (info.st_uid != ::geteuid() && !alsoOwner(info, rule))
        return refusedFor(info, FolderRefusal::Cause::OtherOwner, where);
    if ((info.st_mode & rule.closedTo) != 0)
        return refusedFor(info, FolderRefusal::Cause::OthersMayWrite, where);
    return std::nullopt;
}

std::string parentOf(const std::string& where)
{
    const std::string parent = parentDirectory(where);
    return parent.empty() ? std::string("/") : parent;
}

} // namespace

std::string FolderRefusal::text() const
{
    switch (cause) {
    case Cause::NotAFolder:
        return culprit + " is not a folder";
    case Cause::OtherOwner:
        return culprit + " belongs to another user";
    case Cause::OthersMayWrite:
        return "other users may write to " + culprit;
    case Cause::Unreachable:
        break;
    }
    return culprit + " cannot be opened or made: " + std::strerror(error);
}

std::optional<FolderRefusal> checkFolder(const std::string& path, FolderRule rule)
{
    std::string where = "/";
    std::vector<std::string> pending;
    std::error_code ignored;
    pushNames(pending, path.starts_with('/') ? path : joinPath(std::filesystem::current_path(ignored).string(), path));

    Descriptor folder(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat info {};
    if (!folder || ::fstat(folder.get(), &info) != 0)
        return refused(FolderRefusal::Cause::Unreachable, where, errno, !pending.empty());
    if (pending.empty())
        return checkTheFolder(info, where, rule);
    if (auto refusal = checkOnTheWay(info, where, rule))
        return refusal;

    int links = 0;
    while (!pending.empty()) {
        const std::string name = pending.back();
        pending.pop_back();
        const bool last = pending.empty();
        const std::string next = name == ".." ? parentOf(where) : joinPath(where, name);

        Descriptor opened(::openat(folder.get(), name.c_str(), OpenHere));
        if (!opened && errno == ENOENT && rule.create && name != "..") {
            if (::mkdirat(folder.get(), name.c_str(), 0700) != 0 && errno != EEXIST)
                return refused(FolderRefusal::Cause::Unreachable, next, errno, !last);
            opened.reset(::openat(folder.get(), name.c_str(), OpenHere));
        }
        if (!opened || ::fstat(opened.get(), &info) != 0)
            return refused(FolderRefusal::Cause::Unreachable, next, errno, !last);

        if (S_ISLNK(info.st_mode)) {
            if (last && !rule.mayBeLink)
                return refused(FolderRefusal::Cause::NotAFolder, next);
            if (!ownedByUserOrRoot(info, rule))
                return refusedFor(info, FolderRefusal::Cause::OtherOwner, next, !last);
            if (++links > MaxLinks)
                return refused(FolderRefusal::Cause::Unreachable, next, ELOOP, !last);
            std::string target(PATH_MAX, '\0');
            const ssize_t length = ::readlinkat(folder.get(), name.c_str(), target.data(), target.size());
            if (length < 0)
                return refused(FolderRefusal::Cause::Unreachable, next, errno, !last);
            target.resize(static_cast<size_t>(length));
            pushNames(pending, target);
            if (target.starts_with('/')) {
                folder.reset(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                where = "/";
                if (!folder)
                    return refused(FolderRefusal::Cause::Unreachable, where, errno, true);
            }
            // A link to "." or "/" leads to a folder walked already, which is then the folder.
            if (pending.empty()) {
                if (::fstat(folder.get(), &info) != 0)
                    return refused(FolderRefusal::Cause::Unreachable, where, errno);
                return checkTheFolder(info, where, rule);
            }
            continue;
        }
        if (!S_ISDIR(info.st_mode))
            return refused(FolderRefusal::Cause::NotAFolder, next, 0, !last);
        if (auto refusal = last ? checkTheFolder(info, next, rule) : checkOnTheWay(info, next, rule))
            return refusal;
        folder = std::move(opened);
        where = next;
    }
    return std::nullopt;
}

} // namespace platform
