#pragma once
// What the designer's workbench side needs of the workbench around it. The main window gives
// the busy flag and the general options; the compile road gives the one class path. The
// workbench installs its own; the defaults do nothing and give nothing.
#include "editor/settings/TVars.h"

#include <optional>
#include <string>

class DesignerHost {
public:
    virtual ~DesignerHost() = default;
    // The main window's busy flag (a flag, not a count).
    virtual void SetBusy(bool) {}
    // The general options in effect: the design grid.
    virtual TGeneralOption GeneralOptions() { return {}; }
};

// The busy flag for the length of one operation (a command, a callback, a change of the
// inspector).
class BusyScope {
public:
    explicit BusyScope(DesignerHost& host) : host_(host) { host_.SetBusy(true); }
    ~BusyScope() { host_.SetBusy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    DesignerHost& host_;
};

// The class path the designer starts with; nothing when it may not be started (the source has
// said why).
class ClassPathSource {
public:
    virtual ~ClassPathSource() = default;
    virtual std::optional<std::string> GetClasspath() = 0;
};
