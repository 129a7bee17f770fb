#pragma once
// The files something read or wrote, each by the name it used for it: under such a name a save
// writes the file it knows (saveOpenedFile); any other name is one it never read (saveNewFile).
// An editor page keeps them for its file and the names it was saved as, the compile road for
// the headers it wrote.
#include "platform/UserFiles.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class OpenedFiles {
public:
    // The file just read is the one the names stand for now.
    void read(OpenedFile file);

    // Saves the bytes under the name; a name never read goes into the folder given, else into
    // the one holding it. False when a question was answered No. Throws FileError.
    bool save(const std::string& name, std::string_view bytes, bool backup, NewFileMode newFileMode,
              const WriteQuestions& questions, const Folder* folder = nullptr);

private:
    std::vector<OpenedFile> files_;
};

} // namespace platform
