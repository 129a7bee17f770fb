#pragma once
// The order in which the workbench comes up: the program's main block and the once-only body of
// the main window's first activation. Every step is a call on StartupSteps, so the order is the
// same for the program and for the tests that record it.
#include "workbench/Core/MainWindowState.h"
#include "workbench/Main/StartupSteps.h"

#include <string>
#include <vector>

namespace workbench {

class StartupSequence {
public:
    StartupSequence(StartupSteps& steps, std::string firstArgument);

    // The forms of the program, in the order they are created (freed in reverse).
    static const std::vector<std::string>& formCreationOrder();

    // The main block from the settings objects to the release of the bridge libraries.
    void runProgram();

    // Every activation of the main window; the start-up body runs at the first one only.
    void formActivate(MainWindowState& state);

private:
    void startupBody(MainWindowState& state);
    void openCommandLineFile();

    StartupSteps& steps_;
    std::string firstArgument_;
};

} // namespace workbench
