#pragma once
// debuglink: the workbench's end of the link to the Java debugger server (class QNSERVER).
//
// One shared block per workbench, in the private temporary directory. Texts are UTF-8 and are
// cut to their fields (254 bytes; 255 for the class arguments) at a character boundary.
// Every entry but Initialize_CS_DLL waits at most a second for the block's lock and returns
// its default (0) while the block is not open in this process.
#include <cstdint>

extern "C" {

// Opens this workbench's block and resets it; window is the endpoint id that receives a
// WM_USER for every queued event and a WM_USER+1 (reply, command number) for every reply.
// Exports the block's path (MERIDOLE_DEBUGLINK_BLOCK) for the server started afterwards.
// Throws platform::SharedBlockError (codes 3, 1, 2, 6).
void Initialize_CS_DLL(std::uint32_t window);

std::int32_t Get_Server_Started();
// command := code, reply := -100, with a new command number: a reply to an earlier command
// can no longer land.
void Set_Client_Command(std::int32_t code);
// The reply code; -100 while the server has not answered the current command.
std::int32_t Get_Server_Message();
void Set_Java_Args(const char* text);
void Set_Debugger_Verbose(std::int32_t flag);
void Set_Class_Args(const char* text);
void Set_BreakPoint_Line(std::int32_t line);
// Takes the oldest event: its text into buffer (at least 255 bytes), its code as the result;
// with no event pending an empty text and 0.
std::int32_t Get_Callback(char* buffer);
void Set_ClassSpec_Name(const char* text);

} // extern "C"
