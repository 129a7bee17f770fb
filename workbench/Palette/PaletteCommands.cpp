#include "workbench/Palette/PaletteCommands.h"

#include "workbench/Main/TMainForm.h"
#include "workbench/Palette/DesignerLink.h"
#include "workbench/Palette/PalettePages.h"
#include "workbench/Palette/TcustomizeTabs.h"

namespace workbench {

namespace {

// The "Visuals" buttons that have a class; the others (Popup Menu, Frame, Polygon, Scrollbar,
// Line, MediaTracker and the two empty places) ask for nothing.
const PaletteCommands::VisualsButton kVisualsButtons[] = {
    {"SpeedButton4", "Label"},        {"SpeedButton46", "Button"},    {"SpeedButton58", "Checkbox"},
    {"SpeedButton55", "CheckboxGroup"}, {"SpeedButton54", "TextField"}, {"SpeedButton53", "TextArea"},
    {"SpeedButton47", "FileDialog"},  {"SpeedButton59", "List"},      {"SpeedButton57", "MessageFrame"},
    {"SpeedButton60", "Image"},       {"SpeedButton49", "MenuBar"},   {"SpeedButton52", "Rectangle"},
    {"SpeedButton63", "FindDialog"},
};

} // namespace

// The class-file dialog in use: the Qt one, or one a test put in its place.
class PaletteCommands::DialogSwitch : public ClassFileDialog {
public:
    ClassFileDialog* current = nullptr;
    std::string ChooseClassFile(const std::string& userlib) override
    {
        return current ? current->ChooseClassFile(userlib) : std::string();
    }
};

std::span<const PaletteCommands::VisualsButton> PaletteCommands::VisualsButtons()
{
    return kVisualsButtons;
}

PaletteCommands::PaletteCommands(DesignerLink& designer)
    : designer_(designer), classFiles_(std::make_unique<DialogSwitch>())
{
    commands_.add("Tabs1", [this] { Tabs1Click(); });
    for (const VisualsButton& entry : kVisualsButtons) {
        const std::string objectClass = entry.objectClass;
        commands_.add(entry.button, [this, objectClass] { designer_.NewObject(objectClass, ""); });
    }
}

PaletteCommands::~PaletteCommands() = default;

TcustomizeTabs* PaletteCommands::CreateCustomizeTabs(TMainForm& mainForm)
{
    qtClassFiles_ = std::make_unique<QtClassFileDialog>(&mainForm);
    if (!classFiles_->current)
        classFiles_->current = qtClassFiles_.get();
    pages_ = new PalettePages(mainForm, designer_, *classFiles_);
    customizeTabs_ = new TcustomizeTabs(&mainForm, *pages_);
    return customizeTabs_;
}

TcustomizeTabs* PaletteCommands::CustomizeTabs() const
{
    return customizeTabs_;
}

PalettePages* PaletteCommands::Pages() const
{
    return pages_;
}

void PaletteCommands::SetClassFileDialog(ClassFileDialog* dialog)
{
    classFiles_->current = dialog ? dialog : qtClassFiles_.get();
}

void PaletteCommands::BuildPalettes()
{
    if (pages_)
        pages_->BuildPalettes();
}

void PaletteCommands::Tabs1Click()
{
    if (customizeTabs_)
        customizeTabs_->Execute();
}

} // namespace workbench
