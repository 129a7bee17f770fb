/*
 * Keeps the one hook that reach() calls; an empty one disables it.
 */
#include "platform/RoadSeam.h"

#include <utility>

namespace platform::roadseam {

namespace detail {
Hook hook;
}

void setHook(Hook hook)
{
    detail::hook = std::move(hook);
}

} // namespace platform::roadseam
