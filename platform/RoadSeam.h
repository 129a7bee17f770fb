#pragma once
// A seam for tests in the file road: a hook called at named steps, where a test changes what
// stands under a name at one exact moment and sees the check that follows catch it. No hook is
// set in the program, so a step costs one test of an empty function.
#include "platform/Folder.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform::roadseam {

enum class Step {
    Open,   // a name was looked at and is about to be opened (to read, or to write over)
    Opened, // reading: the name was opened; the looks after the open follow
    Ask,    // a question, or the backup that may lead to one, is about to be asked
    MakeTemporary, // a temporary file is about to be made, exclusively (its own path is given)
    Rename,        // the new file is about to be renamed under its name (exclusively where the name
                   // was seen free)
};

// Called with the step and the path of the name; set by tests only.
using Hook = std::function<void(Step step, const std::string& path)>;
void setHook(Hook hook);

namespace detail {
extern Hook hook;
}

inline void reach(Step step, const std::string& path)
{
    if (detail::hook)
        detail::hook(step, path);
}
inline void reach(Step step, const Folder& folder, std::string_view name)
{
    if (detail::hook)
        detail::hook(step, folder.pathOf(name));
}

} // namespace platform::roadseam
