#include "platform/OpenedFiles.h"

#include "platform/Paths.h"

#include <algorithm>

namespace platform {

void OpenedFiles::read(OpenedFile file)
{
    files_ = {std::move(file)};
}

bool OpenedFiles::save(const std::string& name, std::string_view bytes, bool backup, NewFileMode newFileMode,
                       const WriteQuestions& questions, const Folder* folder)
{
    const auto known = std::find_if(files_.begin(), files_.end(), [&](const OpenedFile& file) { return file.name == name; });
    std::optional<OpenedFile> saved;
    if (known != files_.end())
        saved = saveOpenedFile(*known, bytes, backup, questions);
    else if (folder)
        saved = saveNewFile(*folder, fileNameOf(name), bytes, backup, newFileMode, questions);
    else
        saved = saveNewFile(name, bytes, backup, newFileMode, questions);
    if (!saved)
        return false;
    saved->name = name;
    if (known != files_.end())
        *known = std::move(*saved);
    else
        files_.push_back(std::move(*saved));
    return true;
}

} // namespace platform
