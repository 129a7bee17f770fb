#pragma once
// Telling the workbench that the answer file is ready.
#include "platform/Endpoint.h"

namespace tovrine {

constexpr std::uint32_t WMU_ADDONRESULT = platform::WM_USER + 10;

// Posts WMU_ADDONRESULT (both parameters 0) to the workbench's endpoint; false when it could
// not be posted.
bool postAddonResult(std::uint32_t endpoint);

} // namespace tovrine
