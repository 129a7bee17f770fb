#include "workbench/Design/DesignerConcern.h"

#include "designer/client/TVisualForms.h"
#include "designer/controller/TVForms.h"
#include "editor/settings/TVars.h"
#include "workbench/Design/ProgramClassPath.h"
#include "workbench/Main/TMainForm.h"
#include "workbench/Main/TWindowBar.h"

namespace workbench {

namespace {

// The component buttons of the Visuals page and the classes they place.
const std::pair<const char*, const char*> kVisuals[] = {
    {"SpeedButton4", "Label"},        {"SpeedButton46", "Button"},    {"SpeedButton58", "Checkbox"},
    {"SpeedButton55", "CheckboxGroup"}, {"SpeedButton54", "TextField"}, {"SpeedButton53", "TextArea"},
    {"SpeedButton47", "FileDialog"},  {"SpeedButton59", "List"},      {"SpeedButton57", "MessageFrame"},
    {"SpeedButton60", "Image"},       {"SpeedButton49", "MenuBar"},   {"SpeedButton52", "Rectangle"},
    {"SpeedButton63", "FindDialog"},
};

} // namespace

// The main window's busy flag and general options, as the designer needs them.
class DesignerConcern::MainFormHost : public DesignerHost {
public:
    QPointer<TMainForm> mainForm;

    void SetBusy(bool busy) override
    {
        if (mainForm)
            mainForm->Busy = busy;
    }
    TGeneralOption GeneralOptions() override { return mainForm ? mainForm->Options : TGeneralOption{}; }
};

DesignerConcern::DesignerConcern()
    : host_(std::make_unique<MainFormHost>()), programClassPath_(std::make_unique<ProgramClassPath>()),
      classPath_(programClassPath_.get())
{
    for (const auto& [button, cls] : kVisuals) {
        const std::string placed = cls;
        commands_.add(button, [this, placed] {
            if (client_)
                client_->NewObject(placed, "");
        });
    }
    commands_.add("Deletecomponent1", [this] { RemoveComponent(); });
    commands_.add("SetGrid", [this] { SetGrid(); });
}

DesignerConcern::~DesignerConcern()
{
    if (VForms == controller_.get())
        VForms = nullptr;
}

void DesignerConcern::CreateFormController(TMainForm* mainForm)
{
    host_->mainForm = mainForm;
    controller_ = std::make_unique<TVForms>();
    controller_->SetHost(host_.get());
    VForms = controller_.get();
    // A window-bar button without a window of its own: it brings the designer's window up.
    if (mainForm && mainForm->WindowBar)
        mainForm->WindowBar->AddWindow(nullptr, QStringLiteral("Visual"));
}

TVisualForms* DesignerConcern::CreateClient()
{
    auto* client = new TVisualForms;
    client->SetHost(host_.get());
    client_ = client;
    if (controller_) {
        client->SetCallbacks(controller_.get());
        controller_->SetCommands(client);
        // The pages may close their forms after the client is gone: nothing is sent then.
        QObject::connect(client, &QObject::destroyed, [controller = controller_.get()] { controller->SetCommands(nullptr); });
    }
    return client;
}

TVisualForms* DesignerConcern::Client() const
{
    return client_;
}

uint32_t DesignerConcern::Window() const
{
    return client_ ? client_->Window() : 0;
}

void DesignerConcern::Start()
{
    if (client_)
        client_->Start(classPath_->GetClasspath());
}

void DesignerConcern::ShowVisualForm()
{
    if (controller_)
        controller_->ShowVisualForm();
}

void DesignerConcern::SetGrid()
{
    if (client_)
        client_->SetGrid();
}

void DesignerConcern::RemoveComponent()
{
    if (!client_ || !Vars || Vars->Visual.ObjectName.empty() || Vars->Visual.ObjectName == Vars->Visual.FormName)
        return;
    client_->DeleteObject(Vars->Visual.FormName, Vars->Visual.ObjectClass, Vars->Visual.ObjectName);
}

VisualFormLink* DesignerConcern::FormLink()
{
    return controller_.get();
}

void DesignerConcern::SetClassPath(ClassPathSource* source)
{
    classPath_ = source ? source : programClassPath_.get();
}

void DesignerConcern::SetProject(DesignProject* project)
{
    if (controller_)
        controller_->SetProject(project);
}

void DesignerConcern::SetFormCode(FormCode* code)
{
    if (controller_)
        controller_->SetFormCode(code);
}

void DesignerConcern::SetInspector(InspectorView* inspector)
{
    if (controller_)
        controller_->SetInspector(inspector);
}

} // namespace workbench
