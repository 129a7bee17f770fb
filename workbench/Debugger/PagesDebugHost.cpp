/*
 * Lets a debug run work on single editor pages: it checks that a page's class file is current,
 * supplies the class path and directories from the settings, and passes page lookups to the tab
 * form and file opening to the workbench commands. Vars may be null; directories then count as
 * empty and Compile refuses.
 */
#include "workbench/Debugger/PagesDebugHost.h"

#include "editor/pages/TEditor.h"
#include "editor/pages/TTabform.h"
#include "editor/settings/Init.h"
#include "editor/settings/TVars.h"
#include "notices/Notices.h"
#include "platform/Paths.h"
#include "platform/ProgramDirs.h"
#include "toolbox/Toolbox.h"
#include "workbench/Debugger/DebugArguments.h"
#include "workbench/Main/WorkbenchCommands.h"

#include <filesystem>

namespace workbench {

PagesDebugHost::PagesDebugHost(TTabform& tabform, WorkbenchCommands& commands)
    : tabform_(tabform), commands_(commands)
{
}

bool PagesDebugHost::ClassUpToDate(const std::string& sourceFile, const std::string& outputDirectory)
{
    namespace fs = std::filesystem;
    const fs::path classFile = fs::path(outputDirectory) / (toolbox::getFilenameBody(sourceFile) + ".class");
    std::error_code error;
    const auto classTime = fs::last_write_time(classFile, error);
    // A missing class file ends here through the error code, without an exception.
    if (error)
        return false;
    const auto sourceTime = fs::last_write_time(sourceFile, error);
    // Equal times count as current, so a class written in the same clock tick as its source
    // passes.
    return !error && classTime >= sourceTime;
}

bool PagesDebugHost::Compile(TEditor& page)
{
    // The unsaved check comes first: the file times say nothing about edits that are not on disk
    // yet.
    if (!page.xEditor->Modified && Vars && ClassUpToDate(page.Filename, Vars->Dirs.OUT_PATH))
        return true;
    notices::messageShow(platform::MB_OK, notices::ER_M_NOTCOMPILED, page.Filename + ": ", notices::ER_T_ERROR);
    return false;
}

std::string PagesDebugHost::ClassPath()
{
    return classPathWithoutProject(Vars ? Vars->Dirs : TDirectories{}, platform::programDirectory(),
                                   Init::GetCompilerOptions().Classpath);
}

TEditor* PagesDebugHost::FindEditor(const std::string& fileName)
{
    return tabform_.GetEditorByName(fileName);
}

void PagesDebugHost::ChooseEditor(const std::string& fileName)
{
    tabform_.ChooseEditorByName(fileName);
}

bool PagesDebugHost::OpenFile(const std::string& fileName)
{
    return commands_.DateiOeffnen(fileName, false);
}

std::string PagesDebugHost::ProjectDirectory()
{
    return Vars && Vars->Project.Open ? Vars->Project.Location : std::string();
}

std::string PagesDebugHost::KitDirectory()
{
    return Vars ? Vars->Dirs.JAVAC_PATH : std::string();
}

} // namespace workbench
