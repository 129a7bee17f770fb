/*
 * Closes editor pages one at a time, asking about unsaved changes first. CloseAll repeats
 * CloseFile until no page is left or one close is refused.
 */
#include "workbench/Files/ProjectLink.h"

#include "editor/pages/TEditor.h"
#include "editor/pages/TTabform.h"
#include "notices/Notices.h"

#include <QPointer>

#include <algorithm>

namespace workbench {

PagesWithoutProject::PagesWithoutProject(TTabform& tabform, SavePage savePage)
    : tabform_(tabform), savePage_(std::move(savePage))
{
}

bool PagesWithoutProject::CloseFile(TEditor& page)
{
    if (page.Closing() || std::find(asking_.begin(), asking_.end(), &page) != asking_.end())
        return false;
    // Becomes null when the page is destroyed while the box is open, so the page is not touched
    // after that.
    QPointer<TEditor> alive(&page);
    if (page.xEditor->Modified) {
        asking_.push_back(&page);
        // The box waits while messages go on; the page may be closed meanwhile.
        const int answer = notices::messageShow(platform::MB_YESNOCANCEL, notices::ER_M_SAVEFILECHANGES,
                                                page.Filename + ": ", notices::ER_T_CLOSING);
        asking_.erase(std::find(asking_.begin(), asking_.end(), &page));
        // The page was closed from elsewhere during the question, so the answer no longer matters
        // and the close counts as done.
        if (!alive || alive->Closing())
            return true;
        if (answer == platform::IDCANCEL)
            return false;
        if (answer == platform::IDYES && !savePage_(page))
            return false;
    }
    tabform_.CloseEditor(&page);
    return true;
}

bool PagesWithoutProject::CloseAll()
{
    bool result = true;
    while (result && tabform_.EditorCount() > 0) {
        // The active page is looked up anew each round, since every close can change it.
        TEditor* page = tabform_.ActiveEditor ? tabform_.ActiveEditor : tabform_.GetEditorByIdent(0);
        result = CloseFile(*page);
    }
    return result;
}

} // namespace workbench
