/*
 * Looks up a form's source among the open pages at each call and keeps no page pointer of its own.
 */
#include "workbench/Design/FormPagesOfTabform.h"

#include "editor/pages/TEditor.h"
#include "editor/pages/TTabform.h"
#include "editor/settings/TVars.h"
#include "platform/Paths.h"

namespace workbench {

void FormPagesOfTabform::Attach(TTabform* tabform)
{
    tabform_ = tabform;
}

TxEditor* FormPagesOfTabform::FormPage(const std::string& form)
{
    if (!tabform_ || !Vars)
        return nullptr;
    TEditor* page = tabform_->GetEditorByName(platform::joinPath(Vars->Project.Location, form + ".java"));
    // A page that is closing counts as not open, so no caller is given its editor.
    return page && !page->Closing() ? page->xEditor : nullptr;
}

} // namespace workbench
