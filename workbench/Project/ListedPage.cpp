#include "workbench/Project/ListedPage.h"

#include "editor/pages/TEditor.h"
#include "editor/pages/TTabform.h"
#include "platform/Paths.h"
#include "platform/TextCodec.h"

namespace workbench {

TEditor* ListedPage(const TTabform& tabform, const std::string& path)
{
    TEditor* page = tabform.GetEditorByName(path);
    if (page && page->Projectfile)
        return page;
    const std::string spelling = platform::windows1252Spelling(platform::fileNameOf(path));
    if (spelling.empty())
        return page;
    TEditor* windowsNamed = tabform.GetEditorByName(platform::joinPath(platform::parentDirectory(path), spelling));
    return windowsNamed && (windowsNamed->Projectfile || !page) ? windowsNamed : page;
}

} // namespace workbench
