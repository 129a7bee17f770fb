/* The notices library's C entries for callers that bind it at run time, by name or by ordinal.
 *
 * Ids and the prefix are short strings (toolbox/ShortString.h: a length byte and up to 255 bytes
 * of UTF-8), read by address and copied. The owner is the caller's window object
 * (platform::WindowRef, a QWidget* in the program); boxes are parented to it.
 *
 * Binding by ordinal: Rtm_OrdinalTable[N] is the entry with ordinal N; only 3, 7, 8 and 9 are
 * entries, the other elements are null. In C++:
 *     auto show = reinterpret_cast<decltype(&Rtm_Message_Show)>(table[3]);
 * x86-64 has a single calling convention, so the entries use the platform's C convention.
 */
#pragma once

#ifdef __cplusplus
#include <cstdint>
extern "C" {
#else
#include <stdint.h>
#endif

/* 3: shows a box owned by the window of the last Rtm_Initialize (wnd is not used); returns the
 *    button pressed (IDOK 1, IDCANCEL 2, IDYES 6, IDNO 7). msgType: MB_OK 0, MB_OKCANCEL 1,
 *    MB_YESNOCANCEL 3, MB_YESNO 4. */
int32_t Rtm_Message_Show(int32_t msgType, const unsigned char* msgId, const unsigned char* prefix,
                         const unsigned char* titleId, void* wnd);
/* 7 */ void Rtm_Initialize(void* owner);
/* 8 */ void Rtm_Update(void);
/* 9 */ int32_t Rtm_Init_GetLanguage(void);

#define RTM_ORDINAL_COUNT 9
extern const void* const Rtm_OrdinalTable[RTM_ORDINAL_COUNT + 1];

#ifdef __cplusplus
}
#endif
