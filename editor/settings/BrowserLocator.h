#pragma once
// Finds the browser program the settings name. Every place that starts the browser or checks
// the setting (the help, the run road, Tools | Browser, the web links, the start-up's check, the
// settings printout) asks this one rule.
#include <string>
#include <string_view>

inline constexpr std::string_view DefaultBrowser = "xdg-open";

// The program a browser setting names: an absolute path to an executable file, or a command (a
// name without '/') found on PATH. Empty for anything else: an empty setting, a relative path,
// a missing file or one that may not be run.
std::string findBrowserProgram(std::string_view setting);
