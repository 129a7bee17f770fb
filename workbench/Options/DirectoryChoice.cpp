#include "workbench/Options/DirectoryChoice.h"

#include "editor/settings/Init.h"
#include "notices/Notices.h"
#include "platform/Paths.h"
#include "toolbox/FileAttributes.h"
#include "workbench/Core/ClassFolders.h"

namespace workbench {

namespace {

// The field's directory when it exists or the user has it created; nothing otherwise.
bool TakeDirectory(const std::string& field)
{
    if (Init::IsDirectory(field))
        return true;
    if (field.empty())
        return false;
    if (notices::messageShow(platform::MB_OKCANCEL, notices::ER_M_CREATEDIR, field + ": ", notices::ER_T_ERROR)
        != platform::IDOK)
        return false;
    return toolbox::createDir(field);
}

// The fields as the settings keep them: paths absolute; a bare browser name is a command found
// on PATH and stays as it is.
DirectoryFields AbsoluteFields(const DirectoryFields& typed)
{
    const bool browserIsPath = typed.browser.find('/') != std::string::npos;
    return {platform::absoluteFromHome(typed.kit), platform::absoluteFromHome(typed.output),
            browserIsPath ? platform::absoluteFromHome(typed.browser) : typed.browser,
            platform::absoluteFromHome(typed.help)};
}

} // namespace

TDirectories ConfirmDirectories(const TDirectories& current, const DirectoryFields& typed)
{
    // The settings hold absolute paths: a relative one would mean another place to each program
    // that reads it (the compiler runs in the temporary directory, the page is written from the
    // workbench's working directory).
    const DirectoryFields fields = AbsoluteFields(typed);
    TDirectories dirs = current;
    const bool kitExisted = Init::IsDirectory(fields.kit);
    if (TakeDirectory(fields.kit)) {
        // Only a kit that was there already asks for the restart, as the dialog always did.
        if (kitExisted && fields.kit != current.JAVAC_PATH)
            notices::messageShow(platform::MB_OK, notices::ER_M_PLEASERESTART, "", notices::ER_T_ATTENTION);
        dirs.JAVAC_PATH = fields.kit;
    }
    // javac writes into the output folder by name: one that another user can write stays unused.
    if (TakeDirectory(fields.output) && OutputFolderAccepted(fields.output))
        dirs.OUT_PATH = fields.output;
    dirs.NETSCAPE_PATH = fields.browser;
    dirs.ZANTRIVER_PATH = fields.help;
    return dirs;
}

} // namespace workbench
