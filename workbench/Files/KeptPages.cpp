#include "workbench/Files/KeptPages.h"

#include "editor/pages/TEditor.h"
#include "editor/pages/TTabform.h"
#include "platform/FileIO.h"
#include "platform/Paths.h"
#include "platform/ProgramDirs.h"
#include "toolbox/Toolbox.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace workbench::KeptPages {

namespace {

// Marks a directory whose keeping has not been reported yet.
constexpr const char* kUnreportedMark = ".unreported";

// A new private directory named after the moment and the process.
std::string newKeepingDirectory()
{
    const std::string parent = recoveryDirectory();
    std::error_code ignored;
    std::filesystem::create_directories(parent, ignored);
    ::chmod(parent.c_str(), 0700);

    char stamp[32] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = platform::joinPath(parent, std::string(stamp) + "-" + std::to_string(::getpid()));
    int reason = EEXIST;
    for (int attempt = 1; attempt < 1000 && reason == EEXIST; ++attempt) {
        const std::string directory = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        if (::mkdir(directory.c_str(), 0700) == 0)
            return directory;
        reason = errno;
    }
    throw platform::FileError(platform::FileError::Access::Write, parent, reason,
                              "cannot write " + parent + ": " + std::strerror(reason));
}

} // namespace

std::string recoveryDirectory()
{
    return platform::joinPath(platform::configDirectory(), "recovered");
}

std::string keep(const TTabform& tabform)
{
    std::string directory;
    std::string index;
    for (int32_t i = 0; i < tabform.EditorCount(); ++i) {
        TEditor* page = tabform.GetEditorByIdent(i);
        if (!page->xEditor->Modified)
            continue;
        if (directory.empty())
            directory = newKeepingDirectory();
        const std::string name = std::to_string(i + 1) + "-" + toolbox::extractFileName(page->Filename);
        page->SaveCopy(platform::joinPath(directory, name));
        index += name + "\t" + page->Filename + (page->Named ? "" : "\t(new, never saved)") + "\n";
    }
    if (directory.empty())
        return {};
    platform::writeFileAtomically(platform::joinPath(directory, kIndexFile), index, platform::NewFileMode::Private);
    platform::writeFileAtomically(platform::joinPath(directory, kUnreportedMark), "", platform::NewFileMode::Private);
    return directory;
}

std::vector<std::string> takeUnreported()
{
    std::vector<std::string> directories;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(recoveryDirectory(), error)) {
        const std::string mark = platform::joinPath(entry.path().string(), kUnreportedMark);
        if (entry.is_directory(error) && platform::fileExists(mark) && ::unlink(mark.c_str()) == 0)
            directories.push_back(entry.path().string());
    }
    // The names begin with the moment of the keeping.
    std::sort(directories.begin(), directories.end());
    return directories;
}

std::string reportText(const std::vector<std::string>& directories, int language)
{
    std::string text = language == 1
        ? "MERIDOLE wurde beendet, während Dateien ungesicherte Änderungen hatten. Ihre Texte wurden "
          "aufbewahrt in:"
        : "MERIDOLE was ended while files had unsaved changes. Their texts were kept in:";
    for (const std::string& directory : directories)
        text += "\n" + directory;
    return text;
}

} // namespace workbench::KeptPages
