#pragma once
// The palette concern: the user pages of beans (built at start-up and after every change) and the
// "Customize Tabs" dialog (Options | Tabs). The "Visuals" page's buttons belong to the designer.
#include "workbench/Core/CommandTable.h"
#include "workbench/Palette/ClassFileDialog.h"

#include <QPointer>

#include <memory>
#include <string>

namespace workbench {

class DesignerLink;
class PalettePages;
class TMainForm;
class TcustomizeTabs;

class PaletteCommands {
public:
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
