#pragma once
// The settings of one test: Vars made anew from the configuration (the scratch one of the test's
// ScratchEnvironment), with English texts.
#include "editor/settings/Init.h"
#include "editor/settings/TVars.h"
#include "notices/Notices.h"

namespace workbench::testing {

inline void freshSettings()
{
    delete Vars;
    Vars = new TVars;
    Vars->Initialize(Init::GetDirs(), 2);
    notices::update();
}

} // namespace workbench::testing
