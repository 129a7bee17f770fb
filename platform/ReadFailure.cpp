/*
 * Builds the English message for a failed read and throws it as a FileError, so control never
 * returns.
 */
#include "platform/ReadFailure.h"

#include "platform/FileIO.h"

namespace platform {

void failRead(const std::string& path, int reason)
{
    std::string what = "Cannot open file \"" + path + "\".";
    if (reason == FileError::ChangedWhileOpening)
        what += " It was replaced while it was being opened.";
    throw FileError(FileError::Access::Read, path, reason, what);
}

} // namespace platform
