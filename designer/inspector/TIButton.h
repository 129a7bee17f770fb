#pragma once
// The "(...)" button of an inspector row whose value has an editor of its own (fonts, items).
#include <QPushButton>

#include <string>

class TIPanel;

class TIButton : public QPushButton {
    Q_OBJECT
public:
    TIButton(TIPanel* row, const std::string& property, const std::string& typeName);

    std::string Value;              // a font row's value
    std::string TypeName = "NIL";
};
