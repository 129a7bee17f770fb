#pragma once
// designlink: the workbench's end of the link to the Java visual designer (class VisualForm).
//
// One shared block per workbench, in the private temporary directory. Texts are UTF-8 and are
// cut to 254 bytes at a character boundary. Every entry but VF_Initialize_DLL waits at most a
// second for the block's lock and returns its default while the block is not open here.
#include <cstdint>

// VF_Get_Callback's code when no callback is pending (0 is a real callback code).
constexpr std::int32_t VF_NO_CALLBACK = -1;

extern "C" {

// Opens this workbench's block and resets it; window is the endpoint id that receives WM_USER
// for every queued callback and WM_USER+1 for every reply (wParam: the reply code; lParam: the
// number of the command it answers). Exports the block's path (MERIDOLE_DESIGNLINK_BLOCK) for
// the designer started afterwards. Throws platform::SharedBlockError (codes 3, 1, 2, 6).
void VF_Initialize_DLL(std::uint32_t window);

std::int32_t VF_Get_Form_Started();
// command := code, reply := -100; gives the command's number, which the WM_USER+1 of its reply
// carries as lParam (a reply with another number answers an earlier command). 0 when closed.
std::uint32_t VF_Set_Form_Command(std::int32_t code);
// Form-string slot 0 to 19; another slot is ignored.
void VF_Set_Form_String(std::int32_t slot, const char* text);
// The reply code; -100 while not answered (or not open).
std::int32_t VF_Get_Form_Message();
// Takes the oldest callback: its text into buffer (at least 255 bytes), its code as the
// result; with none pending an empty text and VF_NO_CALLBACK.
std::int32_t VF_Get_Callback(char* buffer);

} // extern "C"
