/*
 * Serves a debug run by passing each request on to the compile road, the run road, the pages
 * window or the program's commands. It holds references to these four and owns none, so they must
 * outlive it. Project and settings are read anew at each call, so a change made between two calls
 * shows in the next answer.
 */
#include "workbench/Main/RoadsDebugHost.h"

#include "editor/pages/TEditor.h"
#include "editor/pages/TTabform.h"
#include "editor/settings/TVars.h"
#include "platform/Paths.h"
#include "platform/ProgramDirs.h"
#include "workbench/Build/CompileRoad.h"
#include "workbench/Core/ClassPath.h"
#include "workbench/Core/CompileController.h"
#include "workbench/Core/WorkbenchCommands.h"
#include "workbench/Run/RunRoad.h"

#include <algorithm>

namespace workbench {

RoadsDebugHost::RoadsDebugHost(build::CompileRoad& compile, run::RunRoad& run, TTabform& tabform,
                               WorkbenchCommands& commands)
    : compile_(compile), run_(run), tabform_(tabform), commands_(commands)
{
}

bool RoadsDebugHost::Compile(TEditor& page)
{
    // A page that already counts as compiled skips the compile; otherwise the compile's own result
    // is returned.
    return compile_.IsCompiled(page) || compile_.Compile(&page, false);
}

void RoadsDebugHost::StartApplication(TEditor& page)
{
    run_.StartApplication(page);
}

std::string RoadsDebugHost::ClassName(TEditor& page)
{
    return run_.ClassName(page);
}

std::vector<TEditor*> RoadsDebugHost::ProgramPages(TEditor& page)
{
    // The given page comes first and is the whole answer when no project is open or the page is
    // not a project file.
    std::vector<TEditor*> pages = {&page};
    build::CompileController& controller = compile_.Controller();
    const TProjectdata project = controller.Project();
    if (!project.Open || !page.Projectfile)
        return pages;
    for (const std::string& key : controller.ProjectFiles()) {
        // Keys are joined to the project's location before the lookup; a file without an editor
        // gives null and is skipped. The search in pages keeps the given page from being listed
        // twice: started from A, with A and B open and C not, the result is A, B.
        TEditor* source = controller.FindEditor(platform::joinPath(project.Location, key));
        if (source && source->FileKind == TEditor::JavaSource && std::find(pages.begin(), pages.end(), source) == pages.end())
            pages.push_back(source);
    }
    return pages;
}

std::string RoadsDebugHost::ClassPath()
{
    // Before the settings object exists, empty directories stand in for its own.
    return build::GetClasspath(Vars ? Vars->Dirs : TDirectories{}, compile_.Controller().CompilerOptions(),
                               platform::programDirectory());
}

TEditor* RoadsDebugHost::FindEditor(const std::string& fileName)
{
    return tabform_.GetEditorByName(fileName);
}

void RoadsDebugHost::ChooseEditor(const std::string& fileName)
{
    tabform_.ChooseEditorByName(fileName);
}

bool RoadsDebugHost::OpenFile(const std::string& fileName)
{
    // The false turns off showErrors, so the caller learns of a failure from the result.
    return commands_.DateiOeffnen(fileName, false);
}

std::string RoadsDebugHost::ProjectDirectory()
{
    const TProjectdata project = compile_.Controller().Project();
    return project.Open ? project.Location : std::string();
}

std::string RoadsDebugHost::KitDirectory()
{
    return Vars ? Vars->Dirs.JAVAC_PATH : std::string();
}

} // namespace workbench
