/*
 * Appends the rows of each call to one of two lists in memory, so several calls accumulate in call
 * order.
 */
#include "editor/filetypes/RecordingFileTypes.h"

namespace filetypes {

void RecordingFileTypes::registerTypes(const std::vector<FileTypeAssociation>& associations)
{
    registered_.insert(registered_.end(), associations.begin(), associations.end());
}

void RecordingFileTypes::withdrawTypes(const std::vector<FileTypeAssociation>& associations)
{
    withdrawn_.insert(withdrawn_.end(), associations.begin(), associations.end());
}

} // namespace filetypes
