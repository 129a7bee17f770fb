#pragma once
// The form sources as the code routines find them: the editor page of
// <project directory>/<form>.java among the pages of the editor pages window.
#include "designer/formsource/FormPages.h"

#include <QPointer>

class TTabform;

namespace workbench {

class FormPagesOfTabform : public FormPages {
public:
    void Attach(TTabform* tabform);
    TxEditor* FormPage(const std::string& form) override;

private:
    QPointer<TTabform> tabform_;
};

} // namespace workbench
