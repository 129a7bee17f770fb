/*
 * Asks the user for a directory or a program file and hands the path back as a string. The program
 * dialog sits behind a proxy model that hides files without execute permission; choosing another
 * name filter flips the proxy's flag and makes it filter again.
 */
#include "workbench/Options/PathChoosers.h"

#include "platform/Paths.h"
#include "support/pickers/Pickers.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>

namespace workbench {

namespace {

const char* const kExecutableFiles = "Executable files (*)";
const char* const kAllFiles = "All files (*)";

// Shows directories and, while "executable files" is the filter, only the files one may run.
class ExecutableFilesOnly : public QSortFilterProxyModel {
public:
    bool executablesOnly = true;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        if (!executablesOnly)
            return true;
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files)
            return true;
        // The row and parent belong to the source model here, so they need no mapping. Directories
        // pass whatever they hold, or the user could not walk down to a program.
        const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        return info.isDir() || info.isExecutable();
    }
};

} // namespace

std::string QtPathChoosers::BrowseDirectory()
{
    return pickers::browseDirectory();
}

std::string QtPathChoosers::ChooseProgram(const std::string& current)
{
    QFileDialog dialog(owner_);
    // A proxy model takes effect only in Qt's own dialog, not in a native one.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QString::fromUtf8(kExecutableFiles), QString::fromUtf8(kAllFiles)});
    auto* proxy = new ExecutableFilesOnly;
    proxy->setParent(&dialog);
    dialog.setProxyModel(proxy);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [proxy](const QString& filter) {
        proxy->executablesOnly = filter == QString::fromUtf8(kExecutableFiles);
        // Rows already listed were judged by the old flag; this has them judged anew.
        proxy->invalidate();
    });
    // A bare command that is no existing file gives an empty start, and the dialog keeps its
    // default directory.
    const std::string start = platform::fileExists(current) ? platform::parentDirectory(current) : std::string();
    if (!start.empty())
        dialog.setDirectory(QString::fromStdString(start));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front().toStdString();
}

} // namespace workbench
