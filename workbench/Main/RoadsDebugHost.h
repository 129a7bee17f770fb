#pragma once
// The debug run's host in the program: the compile road with its project controller compiles
// and tells the project and its options; the run road starts a class without the debugger; the
// pages window finds, shows and opens the pages of a stop.
#include "workbench/Debugger/DebugRunControl.h"

class TTabform;

namespace build {
class CompileRoad;
}
namespace run {
class RunRoad;
}

namespace workbench {

class WorkbenchCommands;

class RoadsDebugHost : public DebugRunHost {
public:
    RoadsDebugHost(build::CompileRoad& compile, run::RunRoad& run, TTabform& tabform, WorkbenchCommands& commands);

    bool Compile(TEditor& page) override;
    void StartApplication(TEditor& page) override;
    std::string ClassName(TEditor& page) override;
    std::vector<TEditor*> ProgramPages(TEditor& page) override;
    std::string ClassPath() override;
    TEditor* FindEditor(const std::string& fileName) override;
    void ChooseEditor(const std::string& fileName) override;
    bool OpenFile(const std::string& fileName) override;
    std::string ProjectDirectory() override;
    std::string KitDirectory() override;

private:
    build::CompileRoad& compile_;
    run::RunRoad& run_;
    TTabform& tabform_;
    WorkbenchCommands& commands_;
};

} // namespace workbench
