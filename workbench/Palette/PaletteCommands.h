#pragma once
// The palette concern: the user pages of beans (built at start-up and after every change), the
// "Customize Tabs" dialog (Options | Tabs) and the component buttons of the "Visuals" page, each
// of which asks the visual designer for a new object of its AWT class.
#include "workbench/Main/CommandTable.h"
#include "workbench/Palette/ClassFileDialog.h"

#include <QPointer>

#include <memory>
#include <span>
#include <string>

namespace workbench {

class DesignerLink;
class PalettePages;
class TMainForm;
class TcustomizeTabs;

class PaletteCommands {
public:
    // A "Visuals" button and the class it asks for.
    struct VisualsButton {
        const char* button;
        const char* objectClass;
    };
    static std::span<const VisualsButton> VisualsButtons();

    explicit PaletteCommands(DesignerLink& designer);
    ~PaletteCommands();

    // The customise dialog, made in the program's form creation order; it makes the user pages'
    // owner on the main window too.
    TcustomizeTabs* CreateCustomizeTabs(TMainForm& mainForm);
    TcustomizeTabs* CustomizeTabs() const;
    PalettePages* Pages() const;

    // Replace the class-file dialog (tests script it); null restores it.
    void SetClassFileDialog(ClassFileDialog* dialog);

    void BuildPalettes();
    void Tabs1Click();

    const CommandTable& Commands() const { return commands_; }

private:
    class DialogSwitch;

    DesignerLink& designer_;
    std::unique_ptr<DialogSwitch> classFiles_;
    std::unique_ptr<QtClassFileDialog> qtClassFiles_;
    QPointer<PalettePages> pages_;
    QPointer<TcustomizeTabs> customizeTabs_;
    CommandTable commands_;
};

} // namespace workbench
