#pragma once
// What the palette's bean buttons and the general options need of the visual designer; the
// program links them to its designer concern.
#include <string>

namespace workbench {

class DesignerLink {
public:
    virtual ~DesignerLink() = default;
    // A new object of the class for the user to place in the form being designed; bean is the
    // text of a palette bean ("Bean " + class + " " + directory), empty for an AWT component.
    virtual void NewObject(const std::string& objectClass, const std::string& bean) = 0;
    // The design grid of the general options: on or off, and its steps as text of digits.
    virtual void SetGrid(bool enabled, const std::string& x, const std::string& y) = 0;
};

} // namespace workbench
