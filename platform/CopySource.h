#pragma once
// The file a copy is made from. A file's own permission bits do not say who can reach it: a file
// of the user's in a private folder may be readable by anyone, and a copy elsewhere would hand it
// over. A link another user put under a name may lead the copy there, so it is followed only
// after a question.
#include "platform/UserFiles.h"

#include <functional>
#include <optional>
#include <string>

namespace platform {

// Asked about another user's link under a file's name before a copy follows it: the file's path
// and the link as it stands (its owner, and where it leads). Yes follows it.
using FollowLinkQuestion = std::function<bool(const std::string& file, const NameNow& now)>;

// Reads the file under the path for a copy (readUserFile): a regular file, or the file a link of
// the user's own (or root's) leads to. Another user's link is followed only when followOthersLink
// says Yes; nothing when it says No or is unset. The file read is the one the name held, or its
// link led to, when it was looked at (and asked about): anything put there meanwhile fails.
// Throws FileError (Read).
std::optional<ReadUserFile> readCopySource(const std::string& path, const FollowLinkQuestion& followOthersLink);

} // namespace platform
