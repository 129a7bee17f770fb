#include "editor/filetypes/RecordingFileTypes.h"

namespace filetypes {

void RecordingFileTypes::registerTypes(const std::vector<FileTypeAssociation>& associations)
{
    registered_.insert(registered_.end(), associations.begin(), associations.end());
}

} // namespace filetypes
