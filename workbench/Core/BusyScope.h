#pragma once
// Sets the main window's busy flag for as long as the scope lives (the setter is given the
// flag's new value; an empty setter does nothing).
#include <functional>

namespace workbench {

class BusyScope {
public:
    explicit BusyScope(const std::function<void(bool)>& setBusy) : setBusy_(setBusy)
    {
        if (setBusy_)
            setBusy_(true);
    }
    ~BusyScope()
    {
        if (setBusy_)
            setBusy_(false);
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    const std::function<void(bool)>& setBusy_;
};

} // namespace workbench
