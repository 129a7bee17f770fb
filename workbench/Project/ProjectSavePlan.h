#pragma once
// What saving a project writes, worked out before anything is written: each listed file at its
// place in the target directory (an open page from its text, a closed file copied when the
// project moves), the main source once more under a new project name, and the project file.
// From it come the files the save would write over that are not the project's own, so they can
// be agreed to first, and the writing itself, which leaves pages and the project as they are.
#include "editor/pages/TEditor.h"
#include "platform/CopySource.h"
#include "workbench/Project/TProjectFile.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace workbench {

class ProjectSavePlan {
public:
    // A place of the project: its directory and name.
    struct Place {
        std::string Directory;
        std::string Name;
        std::string File(const std::string& fileName) const;
        std::string ProjectFile() const { return File(Name + ".qnp"); }
    };
    // One file the save writes: from its page, or copied from source when its page is closed.
    struct FileWrite {
        std::string Key; // the file's name in the project file
        std::string Source;
        std::string Target;
        TEditor* Page = nullptr;
    };
    // Every open page of the project (a save), or only those changed since their last save (an
    // auto-save).
    enum class Pages { Every, Changed };

    // listed: the listed files in file order; pageOf: the open page of a file, null when none.
    ProjectSavePlan(const Place& from, const Place& to, const std::vector<TProjectFile::ListedFile>& listed,
                    const std::function<TEditor*(const std::string&)>& pageOf, Pages pages);

    const Place& To() const { return to_; }
    // The project changes its place or name.
    bool Moves() const { return moves_; }
    // The listed files, in file order; then the main source under its new name, when renamed.
    const std::vector<FileWrite>& Files() const { return files_; }
    const std::optional<FileWrite>& RenamedMain() const { return renamedMain_; }
    // Whether the project file at the project's place is its own: read or written by it, or not
    // written yet (a single source made a project, a new project), so that a file standing there
    // is someone else's.
    enum class ProjectFile { Own, NotWrittenYet };
    // The files that stand where the save writes and are not the project's own (the project file
    // included), in the order they are written.
    std::vector<std::string> Replaced(ProjectFile projectFile) const;
    // What a save wrote: the files written, and the closed files left out because their name was
    // another user's link that the user did not let the copy follow.
    struct Written {
        std::vector<FileWrite> Files;
        std::vector<FileWrite> LeftOut;
    };
    // Writes the files into the folder of the target place, held open by the caller, calling
    // written after each; a file written over gets its backup first when makeBackups is set. A
    // page's own file is written as the file it read or last wrote; any other name is one the
    // save never read, where a link is replaced, never written through. A closed file is copied
    // from what its name holds; where that is another user's link, only after followOthersLink
    // (named there) says Yes, else it is left out. Pages, their names and flags stay as they
    // are. A question answered No ends the save when the user is asking; with nobody to ask,
    // such a file is left out (its page stays changed). Nothing when an answer was No. Throws
    // platform::FileError at the first failure.
    std::optional<Written> WriteFiles(const platform::Folder& folder, bool makeBackups,
                                      const platform::WriteQuestions& questions,
                                      const platform::FollowLinkQuestion& followOthersLink, bool userAsking,
                                      const std::function<void(const FileWrite&)>& written) const;

private:
    Place from_;
    Place to_;
    bool moves_ = false;
    std::vector<FileWrite> files_;
    std::optional<FileWrite> renamedMain_;
};

} // namespace workbench
