#pragma once
// The browsers the help, run and browser commands start. Each one is watched until it ends and
// is reaped then, so none is left a zombie. A browser that cannot be started shows the
// catalogue's browser-not-found box; one that fails within its first seconds (xdg-open with no
// browser behind it, a program that is no browser) shows that no program could show the page,
// under the program's path; a later end, whatever its code, shows nothing.
#include "workbench/Core/ProcessWatch.h"

#include <chrono>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace workbench {

class BrowserRuns {
public:
    static constexpr std::chrono::milliseconds kStartWindow{10000};

    explicit BrowserRuns(std::chrono::milliseconds startWindow = kStartWindow);

    // Starts the browser with the arguments; its process id, or -1 when it could not be started
    // (the box has been shown).
    pid_t start(const std::string& browser, const std::vector<std::string>& arguments);
    // The same for the browser program a setting names (findBrowserProgram); the box when it
    // names none.
    pid_t startSetting(std::string_view setting, const std::vector<std::string>& arguments);

    // The browsers still running.
    int running() const { return watch_.running(); }

    static void showNotFound();
    static void showPageNotShown(const std::string& browser);

private:
    std::chrono::milliseconds startWindow_;
    ProcessWatch watch_;
};

} // namespace workbench
