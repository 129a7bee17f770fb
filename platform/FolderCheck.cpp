/*
 * Decides whether a folder may be used, judging the way to it as well as the folder itself.
 * checkFolder walks from the root one name at a time, opening each relative to the folder before
 * it and resolving links by hand, so that a link's owner and surroundings can be judged too.
 * Folders on the way go through checkOnTheWay; the last goes through checkReached, which can send
 * a ContentsWalk over all it holds. The first refusal ends the work and is returned with its
 * culprit; no value means nothing was refused.
 */
#include "platform/FolderCheck.h"

#include "platform/Descriptor.h"
#include "platform/Paths.h"
#include "platform/RoadSeam.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// Links followed on one walk at most, as the kernel allows (ELOOP beyond).
constexpr int MaxLinks = 40;

// With O_PATH and O_NOFOLLOW a link is opened itself instead of failing, so fstat can report it as
// a link. O_PATH also needs no read permission on the folder.
constexpr int OpenHere = O_PATH | O_NOFOLLOW | O_CLOEXEC;

// The names of a path still to walk, the next one last.
void pushNames(std::vector<std::string>& pending, const std::string& path)
{
    // The names go on in reverse because the walk takes from the back: "a/b" is pushed as b, a.
    // ".." is kept, since it has to be walked from the folder actually reached.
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
    // Root is accepted here but not in checkTheFolder, which takes root only when it is the
    // effective user or listed in alsoOwnedBy.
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
    // Mode 0775 is refused because 0775 & 022 leaves 020, while 01777 passes: in a sticky folder
    // others cannot rename or remove entries they do not own.
    if ((info.st_mode & 022) != 0 && (info.st_mode & S_ISVTX) == 0)
        return refusedFor(info, FolderRefusal::Cause::OthersMayWrite, where, true);
    return std::nullopt;
}

std::optional<FolderRefusal> checkTheFolder(const struct stat& info, const std::string& where, const FolderRule& rule)
{
    if (info.st_uid != ::geteuid() && !alsoOwner(info, rule))
        return refusedFor(info, FolderRefusal::Cause::OtherOwner, where);
    // Any shared bit refuses: with closedTo 077, mode 0750 leaves 050. The sticky bit excuses
    // nothing here.
    if ((info.st_mode & rule.closedTo) != 0)
        return refusedFor(info, FolderRefusal::Cause::OthersMayWrite, where);
    return std::nullopt;
}

// Folders inside the folder walked down at most; deeper nesting is refused as unreachable.
constexpr int MaxContentDepth = 128;

// Every entry of the opened folder at any depth: fstatat without following a link, and a
// folder inside opened with O_NOFOLLOW and held to the rule on what that descriptor says.
class ContentsWalk {
public:
    ContentsWalk(const FolderRule& rule, const std::string& top) : rule_(rule), top_(top) {}

    // Goes depth first and stops at the first refusal. The top folder is depth 0, so depth 128 is
    // still read and 129 is refused.
    std::optional<FolderRefusal> walk(int folder, const std::string& where, int depth = 0)
    {
        if (depth > MaxContentDepth)
            return inside(refused(FolderRefusal::Cause::Unreachable, where, ELOOP));
        // The descriptor handed in may be an O_PATH one, which cannot be listed. Opening "."
        // relative to it gives a readable descriptor on the same folder without going back to its
        // path.
        const int opened = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        DIR* entries = opened >= 0 ? ::fdopendir(opened) : nullptr;
        if (!entries) {
            const int error = errno;
            if (opened >= 0)
                ::close(opened);
            return inside(refused(FolderRefusal::Cause::Unreachable, where, error));
        }
        // From here the stream owns the descriptor, and closedir closes both. Only a failed
        // fdopendir leaves it to be closed by hand, after errno has been saved.
        const std::unique_ptr<DIR, int (*)(DIR*)> closer(entries, ::closedir);
        for (;;) {
            // readdir returns null both at the end and on failure. Clearing errno before each call
            // lets the test after the loop tell them apart.
            errno = 0;
            const dirent* entry = ::readdir(entries);
            if (!entry)
                break;
            const std::string name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            // The count runs across all depths, not per folder. This refusal names the top folder
            // and is not marked as inside, because the total is what is too large.
            if (++count_ > MaxContentEntries)
                return refused(FolderRefusal::Cause::TooManyEntries, top_);
            const std::string path = joinPath(where, name);
            struct stat info {};
            // An entry gone meanwhile holds nothing that could be loaded.
            if (::fstatat(::dirfd(entries), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno == ENOENT)
                    continue;
                return inside(refused(FolderRefusal::Cause::Unreachable, path, errno));
            }
            if (auto refusal = checkEntry(info, path))
                return refusal;
            if (S_ISDIR(info.st_mode)) {
                roadseam::reach(roadseam::Step::Open, path);
                // If the name was exchanged for a link since fstatat, O_NOFOLLOW with O_DIRECTORY
                // makes this fail. If it was exchanged for another folder, the second checkEntry
                // judges the one really opened.
                Descriptor below(::openat(::dirfd(entries), name.c_str(), OpenHere | O_DIRECTORY));
                if (!below && errno == ENOENT)
                    continue;
                if (!below || ::fstat(below.get(), &info) != 0)
                    return inside(refused(FolderRefusal::Cause::Unreachable, path, errno));
                if (auto refusal = checkEntry(info, path))
                    return refusal;
                if (auto refusal = walk(below.get(), path, depth + 1))
                    return refusal;
            }
        }
        if (errno != 0)
            return inside(refused(FolderRefusal::Cause::Unreachable, where, errno));
        return std::nullopt;
    }

private:
    static std::optional<FolderRefusal> inside(std::optional<FolderRefusal> refusal)
    {
        if (refusal)
            refusal->inside = true;
        return refusal;
    }

    std::optional<FolderRefusal> checkEntry(const struct stat& info, const std::string& path) const
    {
        if (!ownedByUserOrRoot(info, rule_))
            return inside(refusedFor(info, FolderRefusal::Cause::OtherOwner, path));
        // Only write permission for others counts inside: 0775 passes, 0777 is refused, and so is
        // 01777. Modes of entries that are not folders are not looked at, only their owner.
        if (S_ISDIR(info.st_mode) && (info.st_mode & S_IWOTH) != 0)
            return inside(refusedFor(info, FolderRefusal::Cause::OthersMayWrite, path));
        return std::nullopt;
    }

    // A reference to the caller's rule, which must outlive the walk.
    const FolderRule& rule_;
    const std::string top_;
    long count_ = 0;
};

// The folder reached: itself, then, when the rule asks, what it holds.
std::optional<FolderRefusal> checkReached(int folder, const struct stat& info, const std::string& where,
                                          const FolderRule& rule)
{
    // The folder's own status comes first, so nothing is listed in a folder that is refused
    // anyway.
    if (auto refusal = checkTheFolder(info, where, rule))
        return refusal;
    if (rule.contentsToo)
        return ContentsWalk(rule, where).walk(folder, where);
    return std::nullopt;
}

// Cutting the last name off matches what opening ".." does because where holds no links: a link's
// name is never added to it, only the names its target leads through. The parent of the root is
// the root.
std::string parentOf(const std::string& where)
{
    const std::string parent = parentDirectory(where);
    return parent.empty() ? std::string("/") : parent;
}

} // namespace

std::string FolderRefusal::text() const
{
    // Only Unreachable uses the error number, so it alone leaves the switch for the strerror text.
    switch (cause) {
    case Cause::NotAFolder:
        return culprit + " is not a folder";
    case Cause::OtherOwner:
        return inside ? "the folder holds " + culprit + ", which belongs to another user"
                      : culprit + " belongs to another user";
    case Cause::OthersMayWrite:
        return "other users may write to " + culprit;
    case Cause::TooManyEntries:
        return culprit + " holds more than " + std::to_string(MaxContentEntries) + " entries";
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
    // A relative path is put behind the current directory, so the folders above that are judged as
    // well.
    pushNames(pending, path.starts_with('/') ? path : joinPath(std::filesystem::current_path(ignored).string(), path));

    Descriptor folder(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat info {};
    if (!folder || ::fstat(folder.get(), &info) != 0)
        return refused(FolderRefusal::Cause::Unreachable, where, errno, !pending.empty());
    if (pending.empty())
        return checkReached(folder.get(), info, where, rule);
    if (auto refusal = checkOnTheWay(info, where, rule))
        return refusal;
    // The folder the next name lies in, as it was opened.
    struct stat holder = info;

    int links = 0;
    while (!pending.empty()) {
        const std::string name = pending.back();
        pending.pop_back();
        // Taken after the pop, and afresh for each name, since a link in last place may push
        // further names and so stop being the end.
        const bool last = pending.empty();
        const std::string next = name == ".." ? parentOf(where) : joinPath(where, name);

        Descriptor opened(::openat(folder.get(), name.c_str(), OpenHere));
        // A missing folder is made for the user alone. EEXIST means someone else made the name
        // first; whatever stands there is then opened and checked like any other entry.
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
            // Where others may write, a sticky folder included, another user can have moved the
            // user's link there from a folder of his own.
            if ((holder.st_mode & 022) != 0)
                return refusedFor(holder, FolderRefusal::Cause::OthersMayWrite, where, true);
            // Forty links are followed and the 41st is refused, which also ends links that lead
            // round in a circle.
            if (++links > MaxLinks)
                return refused(FolderRefusal::Cause::Unreachable, next, ELOOP, !last);
            std::string target(PATH_MAX, '\0');
            const ssize_t length = ::readlinkat(folder.get(), name.c_str(), target.data(), target.size());
            if (length < 0)
                return refused(FolderRefusal::Cause::Unreachable, next, errno, !last);
            target.resize(static_cast<size_t>(length));
            // The target's names go ahead of those still waiting. For /a/link/c with link leading
            // to "../b", pending turns from c into c, b, "..", and the walk goes from /a to /, /b
            // and /b/c.
            pushNames(pending, target);
            // An absolute target restarts at the root, and holder must follow, as the next link is
            // judged by it. For a relative one, folder and where still name the folder the link
            // lies in.
            if (target.starts_with('/')) {
                folder.reset(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                where = "/";
                if (!folder || ::fstat(folder.get(), &holder) != 0)
                    return refused(FolderRefusal::Cause::Unreachable, where, errno, true);
            }
            // A link to "." or "/" leads to a folder walked already, which is then the folder.
            if (pending.empty()) {
                // info still describes the link, so the status of the folder itself is read before
                // it is checked.
                if (::fstat(folder.get(), &info) != 0)
                    return refused(FolderRefusal::Cause::Unreachable, where, errno);
                return checkReached(folder.get(), info, where, rule);
            }
            continue;
        }
        if (!S_ISDIR(info.st_mode))
            return refused(FolderRefusal::Cause::NotAFolder, next, 0, !last);
        if (auto refusal = last ? checkReached(opened.get(), info, next, rule) : checkOnTheWay(info, next, rule))
            return refusal;
        // The walk steps in only after the check has passed. folder, holder and where change
        // together, because the next name is opened, judged and reported by all three.
        folder = std::move(opened);
        holder = info;
        where = next;
    }
    return std::nullopt;
}

} // namespace platform
