#pragma once
// The debug run's host for the editor pages alone, while no project controller is part of the
// program: a page is debugged on its own, from a class the user has compiled, with the class path
// of the settings; a stop maps through the debugged page's directory.
#include "workbench/Debugger/DebugRunControl.h"

class TTabform;

namespace workbench {

class WorkbenchCommands;

class PagesDebugHost : public DebugRunHost {
public:
    PagesDebugHost(TTabform& tabform, WorkbenchCommands& commands);

    // No compiler is called from here: the page's class must be in the class output directory,
    // saved and compiled since its last change; otherwise ER_M_NOTCOMPILED and false.
    bool Compile(TEditor& page) override;
    // The run road fills this in; without it nothing is started.
    void StartApplication(TEditor&) override {}
    std::string ClassPath() override;
    TEditor& MainEditor(TEditor& page) override { return page; }
    TEditor* FindEditor(const std::string& fileName) override;
    void ChooseEditor(const std::string& fileName) override;
    bool OpenFile(const std::string& fileName) override;
    std::string ProjectDirectory() override;
    std::string KitDirectory() override;

    // Whether the class of the source file in outputDirectory is there and not older than it.
    static bool ClassUpToDate(const std::string& sourceFile, const std::string& outputDirectory);

private:
    TTabform& tabform_;
    WorkbenchCommands& commands_;
};

} // namespace workbench
