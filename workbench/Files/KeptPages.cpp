/*
 * Keeps the text of each modified page in a new private directory, without writing to the files
 * the pages stand for. A snapshot taken from the pages (texts, or only stamps to compare) is
 * separate from the writing, so keep can work on texts its caller owns while the pages live on. An
 * empty mark file in the directory says that it still has to be reported, and takeUnreported
 * removes that mark as it collects the directories for reportText.
 */
#include "workbench/Files/KeptPages.h"

#include "editor/pages/TEditor.h"
#include "editor/pages/TTabform.h"
#include "platform/FileIO.h"
#include "platform/Paths.h"
#include "platform/ProgramDirs.h"
#include "toolbox/Toolbox.h"

#include <algorithm>
#include <climits>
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
    // A failure here needs no handling of its own: mkdir below then fails too, and its errno goes
    // into the exception.
    std::error_code ignored;
    std::filesystem::create_directories(parent, ignored);
    ::chmod(parent.c_str(), 0700);

    const std::string base = platform::joinPath(parent, platform::recoveredName());
    // Starting with EEXIST lets the loop run the first time; after that only a name already taken
    // leads to another try. The names go base, base-2, base-3 and so on up to base-999, and any
    // other error ends the search at once.
    int reason = EEXIST;
    for (int attempt = 1; attempt < 1000 && reason == EEXIST; ++attempt) {
        const std::string directory = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        // mkdir fails on an existing name, so a directory returned here is new and never one that
        // holds an earlier keeping.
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

namespace {

// Calls the action with each modified page and its number, counted from 1.
template <typename Action>
void forEachUnsavedPage(const TTabform& tabform, Action action)
{
    // The number is the page's place among all pages, not among the modified ones: with pages 1
    // and 3 of three modified, the action gets 1 and 3. It also keeps the kept names apart when
    // two pages have the same file name.
    for (int32_t i = 0; i < tabform.EditorCount(); ++i) {
        TEditor* page = tabform.GetEditorByIdent(i);
        if (page->xEditor->Modified)
            action(*page, i + 1);
    }
}

// The index: each page's kept name, its file, and what became of it.
std::string indexText(const std::vector<PageText>& texts, const std::vector<std::string>& failures)
{
    std::string index;
    for (size_t i = 0; i < texts.size(); ++i) {
        const PageText& text = texts[i];
        // The fields are separated by tabs. A new page 2 with the name a.txt gives "2-a.txt",
        // "a.txt" and "(new, never saved)".
        index += text.keptName + "\t" + text.file + (text.named ? "" : "\t(new, never saved)");
        // The failures run parallel to the texts. The first index is written before any text was
        // tried and passes an empty list, hence the bounds check.
        if (i < failures.size() && !failures[i].empty())
            index += "\t(not kept: " + failures[i] + ")";
        index += "\n";
    }
    return index;
}

} // namespace

std::vector<PageText> unsavedTexts(const TTabform& tabform)
{
    std::vector<PageText> texts;
    forEachUnsavedPage(tabform, [&](const TEditor& page, int number) {
        texts.push_back({keptNameOf(number, toolbox::extractFileName(page.Filename)), page.Filename, page.Named,
                         page.xEditor->Text()});
    });
    return texts;
}

std::vector<PageStamp> unsavedStamps(const TTabform& tabform)
{
    std::vector<PageStamp> stamps;
    forEachUnsavedPage(tabform, [&](const TEditor& page, int number) {
        // Name, file and order are formed as in unsavedTexts, so a stamp and a text taken from the
        // same state belong together by position.
        stamps.push_back({keptNameOf(number, toolbox::extractFileName(page.Filename)), page.Filename, page.Named,
                          page.xEditor->Lines.version()});
    });
    return stamps;
}

std::string keptNameOf(int number, const std::string& fileName)
{
    const std::string prefix = std::to_string(number) + "-";
    // The temporary name the write makes beside it is as long for every name, and fits wherever
    // a name does: the kept name alone has to fit.
    const size_t limit = NAME_MAX - prefix.size();
    // Sizes are counted in bytes, as NAME_MAX is, not in characters.
    if (fileName.size() <= limit)
        return prefix + fileName;
    // A leading dot starts no extension, and an extension longer than half the limit is treated as
    // part of the name, so that the cut always leaves room for the stem.
    const size_t dot = fileName.rfind('.');
    const std::string extension = dot != std::string::npos && dot > 0 && fileName.size() - dot <= limit / 2
                                      ? fileName.substr(dot)
                                      : std::string();
    // With a NAME_MAX of 255, page 12 and a name of 300 bytes ending in ".txt", the limit is 252:
    // the stem is cut to at most 248 bytes, and 3 + 248 + 4 gives 255.
    return prefix + platform::cutUtf8(fileName.substr(0, fileName.size() - extension.size()), limit - extension.size()) +
           extension;
}

std::string keep(const std::vector<PageText>& texts, const std::string& recoveryDirectory)
{
    if (texts.empty())
        return {};
    const std::string directory = newKeepingDirectory(recoveryDirectory);
    // The failure of one write, empty when it went through: each text is kept on its own.
    const auto write = [&](const std::string& name, const auto& bytes) -> std::string {
        // Turning the text into bytes happens inside the try as well, so a failure there costs
        // this one page and not the ones after it.
        try {
            platform::writeFileAtomically(platform::joinPath(directory, name), bytes(), platform::NewFileMode::Private);
            return {};
        } catch (const std::exception& failure) {
            return failure.what();
        }
    };
    // First what has the next start report the directory, whatever becomes of the texts.
    std::vector<std::string> problems{write(kIndexFile, [&] { return indexText(texts, {}); }),
                                      write(kUnreportedMark, [] { return std::string(); })};
    std::vector<std::string> failures;
    for (const PageText& text : texts)
        failures.push_back(write(text.keptName, [&] { return text.text.Bytes(); }));
    // The index is written a second time only when a text failed, now with the reason beside each
    // page concerned.
    if (std::any_of(failures.begin(), failures.end(), [](const std::string& failure) { return !failure.empty(); })) {
        problems.insert(problems.end(), failures.begin(), failures.end());
        problems.push_back(write(kIndexFile, [&] { return indexText(texts, failures); }));
    }
    std::string failed;
    for (const std::string& problem : problems)
        if (!problem.empty())
            failed += (failed.empty() ? "" : "; ") + problem;
    // Thrown only after everything was tried; the directory stays, with whatever could be written.
    if (!failed.empty())
        throw platform::FileError(platform::FileError::Access::Write, directory, 0,
                                  "not every unsaved text could be kept in " + directory + ": " + failed);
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
    // With the error code passed, a recovery directory that does not exist gives an empty loop
    // instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(recoveryDirectory(), error)) {
        const std::string mark = platform::joinPath(entry.path().string(), kUnreportedMark);
        // Only a successful unlink counts, so when two processes look at the same time, just one
        // of them reports the directory.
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
