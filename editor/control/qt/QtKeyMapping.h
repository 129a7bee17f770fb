#pragma once
// Qt keys and modifiers in the terms of the editor control's key table.
#include "editor/control/VirtualKeys.h"

#include <Qt>

// The virtual-key code of a Qt key; 0 for keys the table has no code for.
int32_t VirtualKeyOf(int qtKey);

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);
