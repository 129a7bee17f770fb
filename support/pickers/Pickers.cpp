/*
 * Keeps one set of the three dialogs in a function-local static and hands requests to them. The
 * entries that open a dialog first call makeMissingForms(), so an earlier initialize() is
 * optional. The dialogs and their owner are held through QPointer, which turns null when Qt
 * deletes the object, and a null dialog pointer is what makes a new dialog.
 */
#include "support/pickers/Pickers.h"

#include "support/pickers/FileSearch.h"
#include "support/pickers/NoticesLink.h"
#include "support/pickers/TBrowseDir.h"
#include "support/pickers/TGetBookMarkName.h"
#include "support/pickers/TSearchFile.h"

#include <QPointer>
#include <QWidget>
#include <optional>

namespace pickers {

namespace {

struct LibraryState {
    QPointer<QWidget> owner;
    QPointer<TBrowseDir> browseDir;
    QPointer<TGetBookMarkName> getBookMarkName;
    QPointer<TSearchFile> searchFile;
    std::optional<std::vector<std::string>> roots;
};

LibraryState& state()
{
    static LibraryState library;
    return library;
}

// Forms whose owner has gone (or that were never made) are made again, so no entry meets a
// dead form.
void makeMissingForms()
{
    LibraryState& library = state();
    if (!library.browseDir)
        library.browseDir = new TBrowseDir(library.owner);
    if (!library.getBookMarkName)
        library.getBookMarkName = new TGetBookMarkName(library.owner);
    if (!library.searchFile)
        library.searchFile = new TSearchFile(library.owner);
}

} // namespace

void initialize(QWidget* owner)
{
    LibraryState& library = state();
    library.owner = owner;
    initializeNoticesLibrary(owner);
    delete library.browseDir;
    delete library.getBookMarkName;
    // A running search lets the application process events, so this can be reached while execute()
    // is still on the stack. Deleting the form then would destroy the object under its own call,
    // so it stays, with its old parent.
    if (library.searchFile && !library.searchFile->isSearching())
        delete library.searchFile;
    makeMissingForms();
}

std::string browseDirectory()
{
    makeMissingForms();
    return state().browseDir->execute();
}

std::string bookmarkName(const std::string& defaultName)
{
    makeMissingForms();
    return state().getBookMarkName->execute(defaultName);
}

std::string searchFile(const std::string& fileName)
{
    return searchFile(fileName, searchRoots(), {});
}

std::string searchFile(const std::string& fileName, const std::vector<std::string>& roots,
                       const std::vector<uid_t>& owners)
{
    makeMissingForms();
    return state().searchFile->execute(fileName, roots, owners);
}

std::vector<std::string> searchRoots()
{
    // A list that was set counts even when it is empty; the defaults apply only while nothing has
    // been set.
    return state().roots.value_or(defaultSearchRoots());
}

void setSearchRoots(std::vector<std::string> roots)
{
    state().roots = std::move(roots);
}

} // namespace pickers
