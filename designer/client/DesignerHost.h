#pragma once
// What the designer's workbench side needs of the workbench around it. The main window gives
// the busy flag and the general options; the compile road gives the one class path. The
// workbench installs its own; the defaults do nothing and give nothing.
#include "editor/settings/TVars.h"

#include <string>

class DesignerHost {
public:
    virtual ~DesignerHost() = default;
    // The main window's busy flag (a flag, not a count).
    virtual void SetBusy(bool) {}
    // The general options in effect: the design grid.
    virtual TGeneralOption GeneralOptions() { return {}; }
};

// The class path of compiling, running and the designer (TProjects.GetClasspath).
class ClassPathSource {
public:
    virtual ~ClassPathSource() = default;
    virtual std::string GetClasspath() = 0;
};
