#pragma once
// The visual designer as a concern of the workbench: the visual-form client (a hidden window)
// and the form controller, made at their start-up steps; the component buttons of the Visuals
// page, the remove-component command and the design grid as commands; and the links the
// project controller, the compile road, the code insertion and the inspector fill in.
#include "designer/client/DesignerHost.h"
#include "designer/controller/FormLinks.h"
#include "workbench/Main/CommandTable.h"

#include <QPointer>

#include <memory>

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

    // The client's endpoint for the design link (0 while there is no client).
    uint32_t Window() const;
    // Starts the designer with the class path of the compile road.
    void Start();
    void ShowVisualForm();
    // The general options dialog after OK: the grid goes to the designer.
    void SetGrid();
    // "Remove component": the current object, unless it is the form itself.
    void RemoveComponent();

    VisualFormLink* FormLink();
    TVForms* Controller() const { return controller_.get(); }
    TVisualForms* Client() const;
    const CommandTable& Commands() const { return commands_; }

    // What the later parts of the workbench fill in; null restores what does nothing (the
    // class path: the program's own).
    void SetClassPath(ClassPathSource* source);
    void SetProject(DesignProject* project);
    void SetFormCode(FormCode* code);
    void SetInspector(InspectorView* inspector);

private:
    class MainFormHost;

    std::unique_ptr<MainFormHost> host_;
    std::unique_ptr<ClassPathSource> programClassPath_;
    ClassPathSource* classPath_;
    std::unique_ptr<TVForms> controller_;
    QPointer<TVisualForms> client_;
    CommandTable commands_;
};

} // namespace workbench
