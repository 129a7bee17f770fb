#pragma once
// For the benchmark programs in tools/: the tools' private environment (a scratch directory with
// a private configuration and temporary directory, 0700 whatever the umask, and the program tree
// above tools/) and offscreen Qt; removed when it goes. After the QApplication is made,
// UseProgramSettings makes the settings object of the program.
#include "editor/helpers/TToolPool.h"
#include "editor/settings/Init.h"
#include "editor/settings/TVars.h"
#include "platform/ToolEnvironment.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace workbench::testing {

class BenchmarkScratch {
public:
    BenchmarkScratch()
    {
        if (environment_.scratch().empty())
            throw std::runtime_error("no scratch directory");
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }

    const std::string& path() const { return environment_.scratch(); }

    // The string helpers and the settings object, English, as the program makes them.
    static void UseProgramSettings()
    {
        InitGlobalToolPool();
        Vars = new TVars;
        Vars->Initialize(Init::GetDirs(), 2);
    }

private:
    platform::ToolEnvironment environment_;
};

} // namespace workbench::testing
