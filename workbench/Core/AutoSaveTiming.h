#pragma once
// When the main window's AutoSaveTimer runs: while one of the two auto-save options is set, at
// the options' interval of 1 to 240 minutes. What a tick saves is the auto-saver's (Options).
#include "editor/settings/TVars.h"

#include <cstdint>

namespace workbench::AutoSave {

constexpr int32_t kMinInterval = 1;
constexpr int32_t kMaxInterval = 240;

// The interval kept within kMinInterval to kMaxInterval minutes.
int32_t KeptInterval(int32_t minutes);
// True when the timer is to run.
bool Runs(const TGeneralOption& options);
// The timer's interval, from the options' minutes kept within 1 to 240.
int IntervalMilliseconds(const TGeneralOption& options);

} // namespace workbench::AutoSave
