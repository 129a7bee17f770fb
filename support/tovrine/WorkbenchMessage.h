#pragma once
// Telling the workbench that the answer file is ready.
#include <cstdint>

namespace tovrine {

constexpr int WM_USER = 1024;
constexpr int WMU_ADDONRESULT = WM_USER + 10;

// Posts WMU_ADDONRESULT (both parameters 0) to the workbench's endpoint; false when it could
// not be posted.
bool postAddonResult(uint32_t endpoint);

} // namespace tovrine
