#pragma once
// What the project remembers of its place on disk, so that its saves write only there: the folder
// it was opened from or made in, its project file as last read or written, and the names of files
// of the user's that the user agreed to have written over (each as the file it was when agreed).
// A save opens the folder once and makes every write of the project in it.
#include "editor/pages/TEditor.h"
#include "platform/UserFiles.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace workbench {

class ProjectWrites {
public:
    // The project now lies in the directory; projectFile: its project file as read, if it was.
    void Opened(const std::string& directory, std::optional<platform::OpenedFile> projectFile = std::nullopt);
    // The same for the folder held open since the user chose it.
    void Opened(const platform::Folder& folder);
    void Closed();

    // The user agreed to have the file written over that stood under the name in the folder when
    // the question was put (look: taken before it was shown). The agreement holds for that folder
    // however its path is spelt later; anything put there while the box was up is no file agreed
    // to: the save asks about it again.
    void Agree(const platform::Folder& folder, std::string_view name, const platform::NameLook& look);
    // Whether the project read or wrote its project file: a single source made a project, or a
    // new project not saved yet, has none of its own at its place.
    bool KnowsProjectFile() const { return projectFile_.has_value(); }

    // Whether a save may write into the folder it holds open: saving in place (not moving), only
    // when it is the folder the project lies in.
    bool MayWriteInto(const platform::Folder& folder, bool moves) const;

    // The questions of a project save into the folder: a name agreed to before is not asked
    // about again while it still holds the same file; a question names the place where its Yes
    // writes. The folder must outlive them.
    platform::WriteQuestions Questions(TEditor::Asking asking, const platform::Folder& folder) const;

    // Writes the project file into the folder: over the one the project read or wrote when it
    // stays in place, else under a name it never read (with its backup when backup is set).
    // False when a question was answered No.
    bool WriteProjectFile(const platform::Folder& folder, std::string_view name, std::string_view bytes, bool moves,
                          bool backup, const platform::WriteQuestions& questions);

private:
    std::optional<platform::FileIdentity> folder_;
    std::optional<platform::OpenedFile> projectFile_;
    // A file agreed to: in which folder, under which name, which file.
    struct Agreement {
        platform::FileIdentity folder;
        std::string name;
        platform::FileIdentity file;
        bool operator==(const Agreement&) const = default;
    };
    std::vector<Agreement> agreed_;
};

} // namespace workbench
