#pragma once
// The main window's build commands: compile (menu items, Ctrl+F9 and the speed button), the
// header files, the compiler options, and the compiler-output and preprocessor windows. They
// act on the active page through the compile road and its project controller, whose window is
// the compiler output.
#include "workbench/Build/CompileRoad.h"
#include "workbench/Build/PreProcessorWindow.h"
#include "workbench/Build/TCompileinfo.h"
#include "workbench/Build/TCompileroptions.h"
#include "workbench/Build/TPreProcessor.h"
#include "workbench/Core/CommandTable.h"

#include <QPointer>

#include <memory>

class TTabform;

namespace workbench {

class TMainForm;

class BuildCommands {
public:
    BuildCommands();
    ~BuildCommands();

    // The forms the program made at start-up; a form not given is made on first use.
    void SetPreProcessorWindow(build::PreProcessorWindow* window);
    void SetCompileinfo(build::TCompileinfo* window);
    void SetCompileroptions(build::TCompileroptions* dialog);

    // The main window (busy flag, menu items, window bar) and the pages: from now on the
    // commands act.
    void Attach(TMainForm& mainForm, TTabform& pages);
    // The project controller, made after the pages window; null once it is gone.
    void SetController(build::CompileController* controller);

    build::CompileRoad& Road();
    build::PreProcessorWindow& PreProcessor();
    build::TCompileinfo& Compileinfo();
    build::TCompileroptions& Compileroptions();

    // While a compile waits for javac: the progress window comes to the front, and true.
    bool RefuseWhileCompiling();

    void Compilieren2Click();
    void Createhfile1Click();
    void Compiler1Click();
    void JAVACOutput1Click();
    void Output1Click();
    void Preprocessoroutput1Click();

    const CommandTable& Commands() const { return commands_; }

private:
    TEditor* ActivePage() const;

    QPointer<build::PreProcessorWindow> preprocessorWindow_;
    QPointer<build::TCompileinfo> compileinfo_;
    QPointer<build::TCompileroptions> compileroptions_;
    std::unique_ptr<build::PreProcessorWindow> ownPreprocessorWindow_;
    std::unique_ptr<build::TCompileinfo> ownCompileinfo_;
    std::unique_ptr<build::TCompileroptions> ownCompileroptions_;

    QPointer<TMainForm> mainForm_;
    QPointer<TTabform> pages_;
    build::TPreProcessor preprocessor_;
    build::CompileController* controller_ = nullptr;
    std::unique_ptr<build::CompileRoad> road_;
    CommandTable commands_;
};

} // namespace workbench
