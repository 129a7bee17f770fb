#pragma once
// The system's short warning sound, behind a hook so tests can count beeps.
#include <functional>

namespace platform {

void beep();

// Replaces what beep() does; an empty function restores the default (the terminal bell,
// or QApplication::beep once the Qt layer has installed itself).
void setBeepHandler(std::function<void()> handler);

} // namespace platform
