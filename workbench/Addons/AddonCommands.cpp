#include "workbench/Addons/AddonCommands.h"

#include "platform/Process.h"
#include "platform/ProgramDirs.h"
#include "workbench/Core/TMainForm.h"

namespace workbench {

AddonCommands::AddonCommands()
{
    commands_.add("Tovrine1", [this] { Tovrine1Click(); });
}

void AddonCommands::Attach(TMainForm& mainForm)
{
    mainForm_ = &mainForm;
}

void AddonCommands::Tovrine1Click()
{
    if (!mainForm_)
        return;
    platform::ProcessStart how;
    how.program = platform::programPath(kScroller);
    how.arguments = {std::to_string(mainForm_->endpointId())};
    // Not waited for: the process hands the running add-on to its reaper.
    platform::Process::start(how);
}

} // namespace workbench
