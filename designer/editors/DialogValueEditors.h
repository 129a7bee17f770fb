#pragma once
// The value editors as the inspector uses them: the menu, item and font dialogs of the program,
// each made once with the application. A dialog not made (yet) confirms nothing.
#include "designer/editors/TFontEdit.h"
#include "designer/editors/TItemEdit.h"
#include "designer/editors/TMenuEdit.h"
#include "designer/editors/ValueEditors.h"

#include <QPointer>

class DialogValueEditors : public ValueEditors {
public:
    QPointer<TMenuEdit> MenuEdit;
    QPointer<TItemEdit> ItemEdit;
    QPointer<TFontEdit> FontEdit;

    bool EditMenu(const std::string& form, const std::string& cls, const std::string& name, const std::string& type,
                  const std::string& prefix, const valueeditors::BeforeStoring& beforeStoring) override
    {
        return MenuEdit && MenuEdit->Execute(form, cls, name, type, prefix, beforeStoring);
    }
    bool EditItems(const std::string& form, const std::string& cls, const std::string& name, const std::string& type,
                   const std::string& prefix, const valueeditors::BeforeStoring& beforeStoring) override
    {
        return ItemEdit && ItemEdit->Execute(form, cls, name, type, prefix, beforeStoring);
    }
    std::string EditFont(const std::string& form, const std::string& cls, const std::string& name,
                         const std::string& property) override
    {
        return FontEdit ? FontEdit->Execute(form, cls, name, property) : std::string();
    }
};
