#include "support/tovrine/WorkbenchMessage.h"

namespace tovrine {

// Messages between processes are not part of this build yet: the answer file is written, and
// the workbench cannot be told.
bool postAddonResult(uint32_t /*endpoint*/)
{
    return false;
}

} // namespace tovrine
