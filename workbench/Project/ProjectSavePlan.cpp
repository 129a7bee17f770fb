#include "workbench/Project/ProjectSavePlan.h"

#include "editor/pages/TEditor.h"
#include "workbench/Project/ListedPage.h"
#include "platform/FileIO.h"
#include "platform/UserFiles.h"
#include "platform/Paths.h"

#include <algorithm>
#include <filesystem>

namespace workbench {

namespace {

namespace fs = std::filesystem;

bool sameFile(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    std::error_code error;
    return fs::equivalent(a, b, error);
}

// Something a write would replace: a file, or a link to one. A directory is not replaced; writing
// there fails.
bool standsThere(const std::string& path)
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    return fs::exists(status) && !fs::is_directory(fs::status(path, error));
}

bool isRegularFile(const std::string& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

} // namespace

std::string ProjectSavePlan::Place::File(const std::string& fileName) const
{
    return platform::joinPath(Directory, fileName);
}

ProjectSavePlan::ProjectSavePlan(const Place& from, const Place& to, const std::vector<TProjectFile::ListedFile>& listed,
                                 const std::function<TEditor*(const std::string&)>& pageOf, Pages pages)
    : from_(from), to_(to), moves_(from.Directory != to.Directory || from.Name != to.Name)
{
    for (const TProjectFile::ListedFile& entry : listed) {
        // The file keeps the name it has on disk, which may be the key's Windows spelling.
        TEditor* page = pageOf(from.File(entry.key));
        const std::string source = page ? page->Filename : ListedFilePath(from.Directory, entry);
        FileWrite file{entry.key, source, to.File(platform::fileNameOf(source)), page};
        if (file.Page) {
            if (pages == Pages::Every || file.Page->xEditor->Modified)
                files_.push_back(file);
        } else if (!sameFile(file.Source, file.Target) && isRegularFile(file.Source)) {
            // A closed file goes along to the new place; one that is missing has nothing to take.
            files_.push_back(file);
        }
    }
    if (from.Name == to.Name)
        return;
    // The main source takes the new name; a closed one is copied from where it stood.
    const std::string oldMain = from.Name + ".java";
    FileWrite main{to.Name + ".java", from.File(oldMain), to.File(to.Name + ".java"), pageOf(from.File(oldMain))};
    if (main.Page || isRegularFile(main.Source))
        renamedMain_ = main;
}

std::vector<std::string> ProjectSavePlan::Replaced(ProjectFile projectFile) const
{
    std::vector<std::string> replaced;
    auto note = [&](const std::optional<std::string>& source, const std::string& target) {
        if (standsThere(target) && !(source && sameFile(*source, target)) &&
            std::find(replaced.begin(), replaced.end(), target) == replaced.end())
            replaced.push_back(target);
    };
    for (const FileWrite& file : files_)
        note(file.Source, file.Target);
    if (renamedMain_)
        note(renamedMain_->Source, renamedMain_->Target);
    note(projectFile == ProjectFile::Own ? std::optional(from_.ProjectFile()) : std::nullopt, to_.ProjectFile());
    return replaced;
}

std::optional<ProjectSavePlan::Written>
ProjectSavePlan::WriteFiles(const platform::Folder& folder, bool makeBackups, const platform::WriteQuestions& questions,
                            const platform::FollowLinkQuestion& followOthersLink, bool userAsking,
                            const std::function<void(const FileWrite&)>& written) const
{
    Written done;
    enum class Outcome { Written, Declined, LeftOut };
    auto write = [&](const FileWrite& file) {
        if (file.Page) {
            // The page's control makes the backup as the backup option says.
            return file.Page->SaveAs(file.Target, true, questions, folder) ? Outcome::Written : Outcome::Declined;
        }
        // A closed file is copied from the one descriptor the read road opened and checked, and
        // the copy is never more readable than the file read. Another user's link at its name
        // may lead to a file of the user's that the other cannot read: followed only when the
        // user says so.
        const std::optional<platform::ReadUserFile> source = platform::readCopySource(file.Source, followOthersLink);
        if (!source)
            return Outcome::LeftOut;
        return platform::saveCopyFile(folder, platform::fileNameOf(file.Target), source->bytes, makeBackups, source->mode,
                                      questions)
                   ? Outcome::Written
                   : Outcome::Declined;
    };
    std::vector<FileWrite> all = files_;
    if (renamedMain_)
        all.push_back(*renamedMain_);
    for (const FileWrite& file : all) {
        switch (write(file)) {
        case Outcome::Written:
            done.Files.push_back(file);
            written(file);
            break;
        case Outcome::LeftOut:
            done.LeftOut.push_back(file);
            break;
        case Outcome::Declined:
            if (userAsking)
                return std::nullopt;
            break;
        }
    }
    return done;
}

} // namespace workbench
