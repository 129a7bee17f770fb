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
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace workbench::KeptPages {

namespace {

// Marks a directory whose keeping has not been reported yet.
constexpr const char* kUnreportedMark = ".unreported";

// A new private directory named after the moment and the process.
std::string newKeepingDirectory(const std::string& parent)
{
    std::error_code ignored;
    std::filesystem::create_directories(parent, ignored);
    ::chmod(parent.c_str(), 0700);

    const std::string base = platform::joinPath(parent, platform::recoveredName());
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
    return platform::recoveredFolder();
}

std::vector<PageText> unsavedTexts(const TTabform& tabform)
{
    std::vector<PageText> texts;
    for (int32_t i = 0; i < tabform.EditorCount(); ++i) {
        TEditor* page = tabform.GetEditorByIdent(i);
        if (page->xEditor->Modified)
            texts.push_back({std::to_string(i + 1) + "-" + toolbox::extractFileName(page->Filename), page->Filename,
                             page->Named, page->xEditor->FileBytes()});
    }
    return texts;
}

std::string keep(const std::vector<PageText>& texts, const std::string& recoveryDirectory)
{
    if (texts.empty())
        return {};
    const std::string directory = newKeepingDirectory(recoveryDirectory);
    std::string index;
    for (const PageText& text : texts) {
        platform::writeFileAtomically(platform::joinPath(directory, text.keptName), text.bytes, platform::NewFileMode::Private);
        index += text.keptName + "\t" + text.file + (text.named ? "" : "\t(new, never saved)") + "\n";
    }
    platform::writeFileAtomically(platform::joinPath(directory, kIndexFile), index, platform::NewFileMode::Private);
    platform::writeFileAtomically(platform::joinPath(directory, kUnreportedMark), "", platform::NewFileMode::Private);
    return directory;
}

std::string keep(const TTabform& tabform)
{
    return keep(unsavedTexts(tabform), recoveryDirectory());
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
