#include "workbench/Core/FolderToWriteIn.h"

#include "notices/Notices.h"
#include "platform/FileWriteSteps.h"
#include "platform/FolderPlace.h"
#include "platform/Paths.h"

namespace workbench {

std::optional<platform::Folder> FolderToWriteIn(platform::Folder held, std::string_view name)
{
    if (platform::pathLeadsThereByOwnLinks(held))
        return std::move(held);
    const std::string real = platform::realPlaceOf(held);
    if (real.empty())
        platform::writesteps::failWrite(held.pathOf(name), platform::FileError::FolderChanged);
    const std::string file = platform::joinPath(real, name);
    const std::string question = notices::messageText(notices::ER_M_FOLDERELSEWHERE, {held.path()});
    const int answer = notices::messageShow(platform::MB_YESNO | platform::MB_DEFBUTTON2, "", file + ": " + question,
                                            notices::ER_T_WARNING);
    if (answer != platform::IDYES)
        return std::nullopt;
    platform::Folder there = platform::Folder::open(real, file);
    if (there.identity() != held.identity())
        platform::writesteps::failWrite(file, platform::FileError::FolderChanged);
    return there;
}

} // namespace workbench
