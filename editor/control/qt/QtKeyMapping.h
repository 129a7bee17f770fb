#pragma once
// Qt keys and modifiers in the terms of the editor control's key table.
#include "editor/control/VirtualKeys.h"

#include <QString>
#include <Qt>

#include <string>

// The virtual-key code of a Qt key; 0 for keys the table has no code for.
int32_t VirtualKeyOf(int qtKey);

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);

// The characters a key press brings to the control, as the character messages would: Ctrl with
// Enter gives a line feed and Ctrl with Backspace the code 127; Alt combinations give none.
std::u32string CharactersOf(int32_t virtualKey, Qt::KeyboardModifiers modifiers, const QString& text);
