/*
 * Connects the build menu entries and buttons to the compile road and its windows. Attach creates
 * the road from the pages, the progress window and the preprocessor; until then the commands that
 * need the road return silently. The controller may come before or after Attach, since it is
 * stored and passed on in both orders. Windows are either handed in and only watched, or made here
 * on demand and owned.
 */
#include "workbench/Build/BuildCommands.h"

#include "editor/pages/TEditor.h"
#include "editor/pages/TTabform.h"
#include "workbench/Core/TMainForm.h"

#include <QAction>

namespace workbench {

namespace {

// The form the program made, else one of our own, made now.
template <typename Form>
Form& formOf(QPointer<Form>& made, std::unique_ptr<Form>& own)
{
    // The QPointer turns null when its form is destroyed, so a form deleted elsewhere is replaced
    // at the next use. A form that was handed in is returned without touching own.
    if (!made) {
        own = std::make_unique<Form>();
        made = own.get();
    }
    return *made;
}

} // namespace

BuildCommands::BuildCommands()
{
    commands_ = {
        {"Compilieren1", [this] { Compilieren2Click(); }},
        {"Compilieren4", [this] { Compilieren2Click(); }},
        {"SpeedButton44", [this] { Compilieren2Click(); }},
        {"Createhfile1", [this] { Createhfile1Click(); }},
        {"Createhfile2", [this] { Createhfile1Click(); }},
        {"Compiler1", [this] { Compiler1Click(); }},
        {"JAVACOutput1", [this] { JAVACOutput1Click(); }},
        {"SpeedButton5", [this] { JAVACOutput1Click(); }},
        {"Output1", [this] { Output1Click(); }},
        {"Preprocessoroutput1", [this] { Preprocessoroutput1Click(); }},
    };
}

BuildCommands::~BuildCommands() = default;

void BuildCommands::SetPreProcessorWindow(build::PreProcessorWindow* window)
{
    preprocessorWindow_ = window;
    preprocessor_.SetLog(window);
}

void BuildCommands::SetCompileinfo(build::TCompileinfo* window)
{
    compileinfo_ = window;
}

void BuildCommands::SetCompileroptions(build::TCompileroptions* dialog)
{
    compileroptions_ = dialog;
}

build::PreProcessorWindow& BuildCommands::PreProcessor()
{
    build::PreProcessorWindow& window = formOf(preprocessorWindow_, ownPreprocessorWindow_);
    // Set again on each call, because formOf may just have made a new window that the preprocessor
    // does not know yet.
    preprocessor_.SetLog(&window);
    return window;
}

build::TCompileinfo& BuildCommands::Compileinfo()
{
    return formOf(compileinfo_, ownCompileinfo_);
}

build::TCompileroptions& BuildCommands::Compileroptions()
{
    return formOf(compileroptions_, ownCompileroptions_);
}

void BuildCommands::Attach(TMainForm& mainForm, TTabform& pages)
{
    mainForm_ = &mainForm;
    pages_ = &pages;
    // Called for its side effect: the preprocessor has a log window before the road gets to use
    // it.
    PreProcessor();
    road_ = std::make_unique<build::CompileRoad>(pages, Compileinfo(), preprocessor_);
    // Passes on a controller that was set before the road existed.
    road_->SetController(controller_);
    road_->SetBusyFlag([this](bool busy) {
        // The road keeps this callback, so the main window may be gone by the time it runs.
        if (mainForm_)
            mainForm_->HoldBusy(busy);
    });
}

void BuildCommands::SetController(build::CompileController* controller)
{
    controller_ = controller;
    if (road_)
        road_->SetController(controller);
}

build::CompileRoad& BuildCommands::Road()
{
    // Attach must have run, since road_ is null before it.
    return *road_;
}

bool BuildCommands::RefuseWhileCompiling()
{
    return road_ && road_->RefuseWhileCompiling();
}

TEditor* BuildCommands::ActivePage() const
{
    return pages_ ? pages_->ActiveEditor : nullptr;
}

// ---- Commands ------------------------------------------------------------------------------

void BuildCommands::Compilieren2Click()
{
    // With true the road ends by finishing the progress window instead of hiding it. A null active
    // page means there is nothing to compile.
    if (road_ && ActivePage())
        road_->Compile(ActivePage(), true);
}

void BuildCommands::Createhfile1Click()
{
    if (road_ && ActivePage())
        road_->CreateHeader(ActivePage());
}

void BuildCommands::Compiler1Click()
{
    // Controller() throws std::logic_error while no controller is set, here and in the two output
    // commands below.
    if (road_)
        Compileroptions().Execute(road_->Controller());
}

void BuildCommands::JAVACOutput1Click()
{
    if (!road_)
        return;
    build::CompilerOutput& output = road_->Controller().Output();
    if (output.OutputVisible())
        output.HideOutput();
    else
        output.ShowOutput();
}

void BuildCommands::Output1Click()
{
    if (road_)
        road_->Controller().Output().ShowOutput();
}

void BuildCommands::Preprocessoroutput1Click()
{
    // Needs neither the road nor a controller: the window is made on demand, so this works before
    // Attach.
    PreProcessor().Toggle();
}

} // namespace workbench
