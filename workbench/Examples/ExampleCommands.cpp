/*
 * Ties each example's button to one routine that copies the example's files to the temporary
 * directory and then opens its page.
 */
#include "workbench/Examples/ExampleCommands.h"

#include "editor/settings/TVars.h"
#include "platform/Paths.h"
#include "platform/ProgramDirs.h"

namespace workbench {

ExampleCommands::ExampleCommands()
{
    // The lambda holds a reference to the example, so the list has to live as long as these
    // commands.
    for (const ExampleProgram& example : ExamplePrograms::All())
        commands_.add(example.button, [this, &example] { Run(example); });
}

void ExampleCommands::Attach(OpenPage openPage)
{
    openPage_ = std::move(openPage);
}

void ExampleCommands::Run(const ExampleProgram& example)
{
    const std::string programDirectory = platform::programDirectory();
    const std::string tempDirectory =
        Vars && !Vars->Dirs.TEMP_PATH.empty() ? Vars->Dirs.TEMP_PATH : platform::tempDirectory();
    ExamplePrograms::CopyFiles(example, programDirectory, tempDirectory);
    const std::string page = ExamplePrograms::PageFile(example, programDirectory);
    // The files are copied even when no page can be opened, that is, when the page file is missing
    // or Attach has not been called.
    if (platform::fileExists(page) && openPage_)
        openPage_(page, true);
}

} // namespace workbench
