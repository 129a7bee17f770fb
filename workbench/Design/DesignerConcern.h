#pragma once
// The visual designer as a concern of the workbench: the visual-form client (a hidden window)
// and the form controller, the object inspector with its menu, item and font editors, and the
// applet wizard, made at their start-up steps; the code of the forms' sources; the component
// buttons of the Visuals page, the remove-component command, the design grid, the inspector's
// items of the window menu and the applet assistant as commands; and the links the project
// controller and the compile road fill in.
#include "designer/client/DesignerHost.h"
#include "designer/controller/FormLinks.h"
#include "workbench/Core/CommandTable.h"
#include "workbench/Core/InspectorLink.h"
#include "workbench/Design/FormPagesOfTabform.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <string>

class DialogValueEditors;
class FormSource;
class QWidget;
class TAppletwizard;
class TInspector;
class TTabform;
class TVForms;
class TVisualForms;
class VisualFormLink;

namespace workbench {

class TMainForm;

class DesignerConcern {
public:
    DesignerConcern();
    ~DesignerConcern();
    DesignerConcern(const DesignerConcern&) = delete;
    DesignerConcern& operator=(const DesignerConcern&) = delete;

    // The start-up steps: the form controller with its "Visual" window-bar button, then the
    // client window (hidden). The main window gives the busy flag and the grid options.
    void CreateFormController(TMainForm* mainForm);
    TVisualForms* CreateClient();
    QWidget* CreateMenuEdit(TMainForm* mainForm);
    QWidget* CreateItemEdit(TMainForm* mainForm);
    QWidget* CreateFontEdit(TMainForm* mainForm);
    // The inspector, hidden; the form controller shows it its objects.
    TInspector* CreateInspector(TMainForm* mainForm);
    // openFile: the file commands' routine that opens a file's text into a new, unnamed page
    // (false: not opened); openHelp: shows a page of the program's help.
    TAppletwizard* CreateAppletwizard(TMainForm* mainForm, std::function<bool(const std::string&)> openFile,
                                      std::function<void(const std::string&)> openHelp);
    // The editor pages window, where the forms' sources are.
    void AttachTabform(TTabform* tabform);

    // The client's endpoint for the design link (0 while there is no client).
    uint32_t Window() const;
    // Starts the designer with the class path of the compile road.
    void Start();
    void ShowVisualForm();
    // The general options dialog after OK: the grid goes to the designer.
    void SetGrid();
    // "Remove component": the current object, unless it is the form itself.
    void RemoveComponent();
    // The applet assistant, from the Tools menu (no file) or for a wizard file of the command
    // line.
    void ExecuteWizard(const std::string& wizardFile);

    VisualFormLink* FormLink();
    TVForms* Controller() const { return controller_.get(); }
    TVisualForms* Client() const;
    // The object inspector; the project controller shows it with a project and hides it when
    // the project closes (ShowInspector, HideInspector). Null until it is made.
    TInspector* Inspector() const;
    // The inspector as the project controller shows and hides it (nothing while it is not made).
    InspectorLink& ProjectInspector();
    TAppletwizard* Appletwizard() const;
    FormSource& Source() { return *formSource_; }
    const CommandTable& Commands() const { return commands_; }

    // What the later parts of the workbench fill in; null restores the program's own (the
    // class path, the form code, the inspector) or what does nothing (the project).
    void SetClassPath(ClassPathSource* source);
    void SetProject(DesignProject* project);
    void SetFormCode(FormCode* code);
    void SetInspector(InspectorView* inspector);

private:
    class MainFormHost;
    class ProjectInspectorLink;
    class ToolHost;
    class WizardPages;

    std::unique_ptr<MainFormHost> host_;
    std::unique_ptr<ToolHost> toolHost_;
    std::unique_ptr<ProjectInspectorLink> projectInspector_;
    std::unique_ptr<WizardPages> wizardPages_;
    FormPagesOfTabform formPages_;
    std::unique_ptr<FormSource> formSource_;
    std::unique_ptr<DialogValueEditors> editors_;
    QPointer<TInspector> inspector_;
    QPointer<TAppletwizard> wizard_;
    std::unique_ptr<ClassPathSource> programClassPath_;
    ClassPathSource* classPath_;
    std::unique_ptr<TVForms> controller_;
    QPointer<TVisualForms> client_;
    CommandTable commands_;
};

} // namespace workbench
