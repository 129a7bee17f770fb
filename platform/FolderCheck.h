#pragma once
// Whether a folder can be trusted with the user's files: nobody but the user (and root) can
// change what its name leads to or what lies in it.
//
// The folder must belong to the user and be closed to the writes of others. Each folder above
// it must belong to the user or to root and be closed to the writes of others, unless it is
// sticky (like /tmp, where nobody removes or renames another user's entries). A link on the way
// is followed only when it belongs to the user or to root and lies in a folder nobody else may
// write, sticky or not (another user can move the user's link into a sticky folder from a folder
// of his own). The walk goes one name at a time on descriptors, from "/" down, so a name swapped
// meanwhile is seen, not followed.
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

struct FolderRefusal {
    enum class Cause {
        NotAFolder,     // a link or a file where the folder should be
        OtherOwner,     // belongs to another user
        OthersMayWrite, // group or others may write to it (or, for the folder, reach it)
        Unreachable,    // cannot be opened or made (error says why)
        TooManyEntries, // holds more entries than are looked through (FolderRule::contentsToo)
    };
    Cause cause = Cause::Unreachable;
    std::string culprit; // the folder or link the cause is about: the folder itself or one on the way
    int error = 0;       // errno, for Unreachable
    bool onTheWay = false; // the culprit is a folder or link above the folder, not the folder
    uid_t owner = 0;       // the culprit's owner, group and mode, for saying who may write to it
    gid_t group = 0;
    mode_t mode = 0;
    bool inside = false; // the culprit is an entry the folder holds, at any depth

    // The cause in English, naming the culprit: "/srv/x belongs to another user".
    std::string text() const;
};

struct FolderRule {
    // Mode bits the folder itself must not have: 022 (nobody else writes), 077 (nobody else
    // has any access). The folders above it are always held to 022, or sticky.
    mode_t closedTo = 022;
    // Makes the missing folders on the way, 0700 each, once the folder holding each is checked.
    bool create = false;
    // The folder's own name may be a link of the user or root (a dotfiles set-up), followed as
    // the links on the way are; otherwise a link there is refused.
    bool mayBeLink = false;
    // Further owners whom the folder, the folders above it and the links on the way may belong
    // to: for the program tree's own folders, root and the tree's owner, who decide what the
    // program runs anyway. Otherwise the folder must be the user's, the rest the user's or root's.
    std::vector<uid_t> alsoOwnedBy = {};
    // Looks through what the folder holds, at any depth, never following a link: each entry (a
    // link and a folder included) must be the user's, root's or one of alsoOwnedBy, and no folder
    // in it open to the writes of every user. A folder closed now keeps what others put in it
    // while it was open: their links and classes. Group writes inside pass (package folders
    // javac makes follow the user's umask, 0775 where each user has a group of their own).
    bool contentsToo = false;
};

// The entries looked through at most (contentsToo); a folder holding more is refused.
inline constexpr long MaxContentEntries = 100000;

// Nothing when the folder passes; otherwise why it does not. A relative path is taken from the
// current directory.
std::optional<FolderRefusal> checkFolder(const std::string& path, FolderRule rule);

} // namespace platform
