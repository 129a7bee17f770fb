/*
 * Makes the designer's windows and controller one step at a time and routes the workbench's
 * commands to them. The host classes at the top hand the main window, the editor pages and the
 * help to designer classes that see only interfaces. CreateFormController has to run before
 * CreateClient and CreateInspector, because those two connect themselves to the controller it
 * makes. The client, inspector and wizard are held in QPointers, so a command that finds its
 * window not made yet or already deleted does nothing. The controller is also published through
 * the global VForms until the concern is destroyed.
 */
#include "workbench/Design/DesignerConcern.h"

#include "designer/client/TVisualForms.h"
#include "designer/controller/TVForms.h"
#include "designer/editors/DialogValueEditors.h"
#include "designer/formsource/FormSource.h"
#include "designer/inspector/TInspector.h"
#include "designer/wizard/TAppletwizard.h"
#include "editor/pages/TEditor.h"
#include "editor/pages/TTabform.h"
#include "editor/settings/TVars.h"
#include "platform/ProgramDirs.h"
#include "workbench/Core/HelpPages.h"
#include "workbench/Core/TMainForm.h"
#include "workbench/Core/TWindowBar.h"
#include "workbench/Design/ProgramClassPath.h"

#include <QAction>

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
    // Becomes null by itself when the main window is destroyed, so the methods below fall back to
    // defaults instead of reading a dead window.
    QPointer<TMainForm> mainForm;

    void SetBusy(bool busy) override
    {
        if (mainForm)
            mainForm->Busy = busy;
    }
    TGeneralOption GeneralOptions() override { return mainForm ? mainForm->Options : TGeneralOption{}; }
};

// The main window as the inspector, a tool window, sees it: options, screen width, window bar
// and window menu.
class DesignerConcern::ToolHost : public ToolWindowHost {
public:
    QPointer<TMainForm> mainForm;

    TGeneralOption GeneralOptions() const override { return mainForm ? mainForm->Options : TGeneralOption{}; }
    int32_t ScreenWidth() const override { return mainForm ? mainForm->ScreenWidth : ToolWindowHost::ScreenWidth(); }
    void ToolWindowShown(QWidget* window, const std::string& barCaption, const std::string& menuItem) override
    {
        if (!mainForm)
            return;
        mainForm->WindowBar->AddWindow(window, QString::fromStdString(barCaption));
        // The menu item is looked up by name and may not exist; the window still gets its button
        // in the bar then.
        if (QAction* item = mainForm->item(menuItem))
            item->setVisible(true);
    }
    void ToolWindowHidden(QWidget* window, const std::string& menuItem) override
    {
        if (!mainForm)
            return;
        mainForm->WindowBar->RemoveWindow(window);
        if (QAction* item = mainForm->item(menuItem))
            item->setVisible(false);
    }
};

// The inspector as the project controller sees it.
class DesignerConcern::ProjectInspectorLink : public InspectorLink {
public:
    // Keeps the concern rather than the inspector, because the link is made in the constructor,
    // long before CreateInspector runs; each call asks for the inspector anew.
    explicit ProjectInspectorLink(DesignerConcern& concern) : concern_(concern) {}
    void ShowInspector() override
    {
        if (TInspector* inspector = concern_.Inspector())
            inspector->ShowInspector();
    }
    void HideInspector() override
    {
        if (TInspector* inspector = concern_.Inspector())
            inspector->HideInspector();
    }

private:
    DesignerConcern& concern_;
};

// The workbench as the applet wizard sees it: the template's text opens in a new page that is
// not named (proposed under the template's file name in the temporary directory), so saving
// asks for a name of the user's and the template is never written.
class DesignerConcern::WizardPages : public WizardHost {
public:
    QPointer<TMainForm> mainForm;
    QPointer<TTabform> tabform;
    std::function<bool(const std::string&)> openFile;
    std::function<void(const std::string&)> openHelp;

    TxEditor* OpenTemplate(const std::string& fileName) override
    {
        // The order matters: openFile has to open the page and make it the active one, because the
        // editor returned below is taken from ActiveEditor. The wizard gets null when the file was
        // not opened or no pages window is attached.
        if (!openFile || !openFile(fileName) || !tabform || !tabform->ActiveEditor)
            return nullptr;
        return tabform->ActiveEditor->xEditor;
    }
    void ShowHelp() override
    {
        if (openHelp)
            openHelp(HelpPages::contextPage(platform::programDirectory(), 3));
    }
    void WindowShown(QWidget* window, const std::string& caption) override
    {
        if (mainForm)
            mainForm->WindowBar->AddWindow(window, QString::fromStdString(caption));
    }
    void WindowHidden(QWidget* window) override
    {
        if (mainForm)
            mainForm->WindowBar->RemoveWindow(window);
    }
};

// Members are initialised in the order the header declares them: formPages_ has to stand before
// formSource_, which is built on it, and programClassPath_ before classPath_, which points into
// it. The commands capture this and look at the windows only when run, so they can be registered
// before any window exists.
DesignerConcern::DesignerConcern()
    : host_(std::make_unique<MainFormHost>()), toolHost_(std::make_unique<ToolHost>()),
      projectInspector_(std::make_unique<ProjectInspectorLink>(*this)),
      wizardPages_(std::make_unique<WizardPages>()), formSource_(std::make_unique<FormSource>(formPages_)),
      editors_(std::make_unique<DialogValueEditors>()), programClassPath_(std::make_unique<ProgramClassPath>()),
      classPath_(programClassPath_.get())
{
    for (const auto& [button, cls] : kVisuals) {
        // The lambda needs a named variable, since a structured binding cannot be captured before
        // C++20. For example, SpeedButton46 ends up calling NewObject("Button", "").
        const std::string placed = cls;
        commands_.add(button, [this, placed] {
            if (client_)
                client_->NewObject(placed, "");
        });
    }
    commands_.add("Deletecomponent1", [this] { RemoveComponent(); });
    commands_.add("SetGrid", [this] { SetGrid(); });
    commands_.add("Inspector1", [this] {
        if (inspector_)
            inspector_->ToggleInspector();
    });
    commands_.add("Inspector2", [this] {
        if (!inspector_)
            return;
        // Unlike Inspector1, this item never hides the inspector: showNormal also brings it back
        // from a minimised state, and the next two calls put it in front and give it the focus.
        inspector_->showNormal();
        inspector_->raise();
        inspector_->activateWindow();
    });
    commands_.add("Appletwizard1", [this] { ExecuteWizard(""); });
}

DesignerConcern::~DesignerConcern()
{
    // Cleared only while it still points to this concern's controller, so a controller published
    // later by another concern stays in place.
    if (VForms == controller_.get())
        VForms = nullptr;
    // Windows still here (tests that keep the main window) must not reach a concern that is gone.
    delete inspector_.data();
    // Both deletes come before the members go, as these windows were given references to the
    // hosts, the controller and the form source. Deleting a null pointer does nothing, and a
    // deleted widget leaves its parent's child list, so the main window does not delete it again.
    delete wizard_.data();
}

void DesignerConcern::CreateFormController(TMainForm* mainForm)
{
    // A null main window is accepted: the hosts then answer with defaults and no bar button is
    // added.
    host_->mainForm = mainForm;
    toolHost_->mainForm = mainForm;
    controller_ = std::make_unique<TVForms>();
    controller_->SetHost(host_.get());
    controller_->SetFormCode(formSource_.get());
    VForms = controller_.get();
    // A window-bar button without a window of its own: it brings the designer's window up.
    if (mainForm && mainForm->WindowBar)
        mainForm->WindowBar->AddWindow(nullptr, QStringLiteral("Visual"));
}

// The concern only watches the client and never deletes it; that is left to the caller. The client
// has to go before the controller does, because the handler connected below keeps a plain pointer
// to the controller.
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

QWidget* DesignerConcern::CreateMenuEdit(TMainForm* mainForm)
{
    // Kept in editors_, the set that CreateInspector hands to the inspector; the item and font
    // editors below are stored the same way.
    editors_->MenuEdit = new TMenuEdit(&ObjectStore::ForWorkbench, mainForm);
    return editors_->MenuEdit;
}

QWidget* DesignerConcern::CreateItemEdit(TMainForm* mainForm)
{
    editors_->ItemEdit = new TItemEdit(&ObjectStore::ForWorkbench, mainForm);
    return editors_->ItemEdit;
}

QWidget* DesignerConcern::CreateFontEdit(TMainForm* mainForm)
{
    editors_->FontEdit = new TFontEdit(&ObjectStore::ForWorkbench, mainForm);
    return editors_->FontEdit;
}

TInspector* DesignerConcern::CreateInspector(TMainForm* mainForm)
{
    toolHost_->mainForm = mainForm;
    // The inspector takes a reference to the controller, so none is made without one and the
    // caller gets null.
    if (!controller_)
        return nullptr;
    inspector_ = new TInspector(*toolHost_, *controller_, *formSource_, *editors_, &ObjectStore::ForWorkbench, mainForm);
    // Closes the circle: the inspector got the controller in its constructor, and the controller
    // can be told of the inspector only now that it exists.
    controller_->SetInspector(inspector_);
    return inspector_;
}

TAppletwizard* DesignerConcern::CreateAppletwizard(TMainForm* mainForm, std::function<bool(const std::string&)> openFile,
                                                  std::function<void(const std::string&)> openHelp)
{
    // The host is filled before the wizard is made from it. The pages window comes separately
    // through AttachTabform, and until then OpenTemplate returns null.
    wizardPages_->mainForm = mainForm;
    wizardPages_->openFile = std::move(openFile);
    wizardPages_->openHelp = std::move(openHelp);
    wizard_ = new TAppletwizard(*wizardPages_, {}, mainForm);
    return wizard_;
}

void DesignerConcern::AttachTabform(TTabform* tabform)
{
    // The same window serves two users: the lookup of form sources and the wizard's new pages.
    formPages_.Attach(tabform);
    wizardPages_->tabform = tabform;
}

TInspector* DesignerConcern::Inspector() const
{
    return inspector_;
}

InspectorLink& DesignerConcern::ProjectInspector()
{
    return *projectInspector_;
}

TAppletwizard* DesignerConcern::Appletwizard() const
{
    return wizard_;
}

void DesignerConcern::ExecuteWizard(const std::string& wizardFile)
{
    if (wizard_)
        wizard_->Execute(wizardFile);
}

uint32_t DesignerConcern::Window() const
{
    return client_ ? client_->Window() : 0;
}

void DesignerConcern::Start()
{
    if (!client_)
        return;
    // With no class path the designer is not started; the program's own source has already told
    // the user why.
    if (const std::optional<std::string> classPath = classPath_->GetClasspath())
        client_->Start(*classPath);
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
    // With Button1 of class Button current on Form1, this sends DeleteObject("Form1", "Button",
    // "Button1"); with Form1 itself current, the two names are equal and nothing is sent.
    if (!client_ || !Vars || Vars->Visual.ObjectName.empty() || Vars->Visual.ObjectName == Vars->Visual.FormName)
        return;
    client_->DeleteObject(Vars->Visual.FormName, Vars->Visual.ObjectClass, Vars->Visual.ObjectName);
}

VisualFormLink* DesignerConcern::FormLink()
{
    // Null until CreateFormController has run.
    return controller_.get();
}

void DesignerConcern::SetClassPath(ClassPathSource* source)
{
    // Never left null, so Start can use it unchecked. A source passed in is not owned and has to
    // outlive its use here.
    classPath_ = source ? source : programClassPath_.get();
}

void DesignerConcern::SetProject(DesignProject* project)
{
    // Before CreateFormController the call is dropped and not remembered, so the project has to be
    // set after that step; the same holds for the two setters below.
    if (controller_)
        controller_->SetProject(project);
}

void DesignerConcern::SetFormCode(FormCode* code)
{
    if (controller_)
        controller_->SetFormCode(code ? code : formSource_.get());
}

void DesignerConcern::SetInspector(InspectorView* inspector)
{
    // The fallback is itself null while the inspector has not been made.
    if (controller_)
        controller_->SetInspector(inspector ? inspector : static_cast<InspectorView*>(inspector_.data()));
}

} // namespace workbench
