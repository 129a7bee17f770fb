#pragma once
// The editors of property values that do not fit into one inspector row: the menu tree of a
// menu bar, the entries of any other object with items, and a font. The menu and item editors
// store the entries themselves and say whether the user confirmed; the font editor gives the new
// value, or an empty text when the user cancelled.
#include "designer/editors/ItemKeys.h"

#include <string>

class ValueEditors {
public:
    virtual ~ValueEditors() = default;
    // beforeStoring runs once the user confirmed, just before the entries are stored; when it
    // says no, nothing is stored and the edit counts as cancelled.
    virtual bool EditMenu(const std::string& form, const std::string& cls, const std::string& name,
                          const std::string& type, const std::string& prefix,
                          const valueeditors::BeforeStoring& beforeStoring) = 0;
    virtual bool EditItems(const std::string& form, const std::string& cls, const std::string& name,
                           const std::string& type, const std::string& prefix,
                           const valueeditors::BeforeStoring& beforeStoring) = 0;
    virtual std::string EditFont(const std::string& form, const std::string& cls, const std::string& name,
                                 const std::string& property) = 0;
};
