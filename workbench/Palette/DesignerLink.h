#pragma once
// What the palette pages, the "Visuals" buttons, the general options and the remove-component
// command need of the visual designer. Until the visual-form client is part of the program, the
// defaults do nothing; the client takes their place through MainWindowConcerns::SetDesignerLink.
#include <string>

namespace workbench {

class DesignerLink {
public:
    virtual ~DesignerLink() = default;
    // A new object of the class for the user to place in the form being designed; bean is the
    // text of a palette bean ("Bean " + class + " " + directory), empty for an AWT component.
    virtual void NewObject(const std::string& /*objectClass*/, const std::string& /*bean*/) {}
    // Removes one object of a form.
    virtual void DeleteObject(const std::string& /*formName*/, const std::string& /*objectClass*/,
                              const std::string& /*objectName*/) {}
    // The design grid of the general options: on or off, and its steps as text of digits.
    virtual void SetGrid(bool /*enabled*/, const std::string& /*x*/, const std::string& /*y*/) {}
};

} // namespace workbench
