#pragma once
// The files something read or wrote, each by the name it used for it: under such a name a save
// writes the file it knows (saveOpenedFile); any other name is one it never read (saveNewFile).
// An editor page keeps them for its file and the names it was saved as, the compile road for
// the headers it wrote. A name chosen but never written keeps the folder held since it was
// chosen, until its first write: that write goes there (saveFirstWrite).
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
    // The name was chosen with its folder held open: its first write goes into that folder.
    void hold(const std::string& name, Folder folder);

    // Saves the bytes under the name; a name never read goes into the folder given, else into
    // the one held since it was chosen, else into the one holding it, the last two judged as a
    // first write's folder. The name the file goes by now: name, or its path in the folder's real
    // place where a question moved a first write there. Nothing when a question was answered No.
    // Throws FileError.
    std::optional<std::string> save(const std::string& name, std::string_view bytes, bool backup, NewFileMode newFileMode,
                                    const WriteQuestions& questions, const Folder* folder = nullptr);

private:
    std::vector<OpenedFile> files_;
    struct Held {
        std::string name;
        Folder folder;
    };
    std::vector<Held> held_;
};

} // namespace platform
