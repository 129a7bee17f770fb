/*
 * Makes sure a directory is there before a dialog goes on, asking first when it has to be created.
 */
#include "workbench/Project/dialogs/ProjectDirectory.h"

#include "notices/Notices.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"

#include <filesystem>
#include <system_error>

namespace workbench {

bool ProvideDirectory(QWidget* owner, const std::string& directory)
{
    if (platform::directoryExists(directory))
        return true;
    if (notices::messageShow(platform::MB_OKCANCEL, notices::ER_M_CREATEDIR, "", notices::ER_T_ERROR) != platform::IDOK)
        return false;
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    // The error_code overload reports a failure here instead of throwing, and the second look
    // confirms that a directory now really stands at the path.
    if (error || !platform::directoryExists(directory)) {
        platform::showMessageBox(owner, "Unable to create the directory " + directory + ": " + error.message(),
                                 "MERIDOLE", platform::MB_OK);
        return false;
    }
    return true;
}

} // namespace workbench
