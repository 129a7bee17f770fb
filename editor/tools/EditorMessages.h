#pragma once
// Messages from a tool window to an editor control, as posted window messages were: each is a
// queued call on the GUI thread, delivered after the sender's handler has returned, in the order
// posted; a control that is gone by then gets nothing.
//   PostTypeChar  the control types the character (WM_USER+1)
//   PostKeyDown   its key-down handler with the key code (WM_KEYDOWN)
//   PostKeyUp     its key-up handler with the key code (WM_KEYUP)
//   PostSetFocus  its window gets the focus (WM_SETFOCUS)
#include <cstdint>

class TxEditorWidget;

namespace edtools {

void PostTypeChar(TxEditorWidget* control, char32_t ch);
void PostKeyDown(TxEditorWidget* control, int32_t key);
void PostKeyUp(TxEditorWidget* control, int32_t key);
void PostSetFocus(TxEditorWidget* control);

} // namespace edtools
