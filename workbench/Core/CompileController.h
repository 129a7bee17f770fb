#pragma once
// What the compile road needs of the project controller, and of the compiler-output window that
// the controller's form holds. The project controller (workbench::TProjects) implements both;
// without an open project it compiles single pages with the settings' compiler options.
#include "editor/settings/TVars.h"

#include <string>
#include <vector>

class TEditor;
class TxEditor;

namespace build {

// The compiler-output window: its output pane, which each compile loads with javac's messages.
class CompilerOutput {
public:
    virtual ~CompilerOutput() = default;
    virtual TxEditor& Pane() = 0;
    // Shows the window and brings it to the front.
    virtual void ShowOutput() = 0;
    virtual void HideOutput() = 0;
    virtual bool OutputVisible() const = 0;
};

class CompileController {
public:
    virtual ~CompileController() = default;

    // The open project (Vars->Project); Open is false without one.
    virtual TProjectdata Project() const = 0;
    // False, after the box ER_M_NOTFULLYOPENED, while a project is being created or opened.
    virtual bool IsFullyOpened() = 0;
    // The keys of the project file's Files section (file names relative to the project
    // directory), in their stored order.
    virtual std::vector<std::string> ProjectFiles() = 0;
    // The project's compiler options while a project is open, else the settings' ones.
    virtual TCompilerOptionsRec CompilerOptions() = 0;
    virtual void WriteCompilerOptions(const TCompilerOptionsRec& options) = 0;
    // Stores the compile order of the project's sources (the main source not among them; it
    // stays last).
    virtual void WriteFileOrder(const std::vector<std::string>& files) = 0;

    // The page of <Location>/<Name>.java; null when it is not open.
    virtual TEditor* MainEditor() = 0;
    // The page of exactly that file name; null when none is open.
    virtual TEditor* FindEditor(const std::string& fileName) = 0;
    // Opens the main source as a project page; null, after the error box that names the file,
    // when it cannot be opened.
    virtual TEditor* OpenMainSource() = 0;

    virtual CompilerOutput& Output() = 0;
    // Has the designer serialise the beans of the project's visual forms into the class output
    // directory, before each source is compiled.
    virtual void SerializeBeans() = 0;
};

} // namespace build
