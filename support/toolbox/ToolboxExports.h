/* The toolbox's C entries for callers that bind the library at run time, by name or by ordinal.
 *
 * Short strings (ShortString.h): S, Path and the like are read by address and copied; `out` is the
 * caller's 256-byte buffer and receives a length byte and up to 255 bytes of UTF-8, cut at a
 * character boundary. P, Source and Dest are zero-terminated. Ch: the low byte is the character.
 *
 * Binding by ordinal: Fcs_OrdinalTable[N] is the entry with ordinal N (1 to 24, in the order
 * below); index 0 is null. Cast an element back to the entry's type, e.g. in C++
 *     auto intToStr = reinterpret_cast<decltype(&Fcs_IntToStr)>(table[5]);
 * x86-64 has a single calling convention, so the entries use the platform's C convention.
 *
 * Failures that cross the border as C++ exceptions (the callers are C++):
 *   Fcs_StrToInt             toolbox::ConvertError (a std::runtime_error) with the message
 *                            "'<text>' ist kein gültiger Integerwert"; no value is returned.
 *   Fcs_AllocMem, StrAlloc   std::bad_alloc when memory is exhausted.
 */
#pragma once

#ifdef __cplusplus
#include <cstdint>
extern "C" {
#else
#include <stdbool.h>
#include <stdint.h>
#endif

/*  1 */ void Fcs_GetFilenameBody(unsigned char* out, const unsigned char* path);
/*  2 */ bool Fcs_IsLetter(int32_t ch);
/*  3 */ void Fcs_ExtractFilePath(unsigned char* out, const unsigned char* path);
/*  4 */ void Fcs_StrPCopy(const unsigned char* s, char* dest); /* dest holds length + 1 bytes */
/*  5 */ void Fcs_IntToStr(unsigned char* out, int32_t value);
/*  6 */ void Fcs_ExtractFileName(unsigned char* out, const unsigned char* path);
/*  7 */ void Fcs_Lowercase(unsigned char* out, const unsigned char* s);
/*  8 */ char* Fcs_Strcopy(const char* source, char* dest);
/*  9 */ void* Fcs_AllocMem(uint32_t size);  /* zero-filled; never freed by the toolbox */
/* 10 */ char* Fcs_StrAlloc(uint32_t size);  /* the 4 bytes in front hold size + 4 */
/* 11 */ void Fcs_StrDispose(char* p);        /* a buffer from Fcs_StrAlloc, or null */
/* 12 */ int32_t Fcs_StrToInt(const unsigned char* s);
/* 13 */ bool Fcs_FileExists(const unsigned char* path);
/* 14 */ void Fcs_StrPas(unsigned char* out, const char* p);
/* 15 */ char* Fcs_StrCat(const char* source, char* dest);
/* 16 */ int32_t Fcs_FileGetAttr(const unsigned char* path);
/* 17 */ void Fcs_FileSetAttr(int32_t attr, const unsigned char* path);
/* 18 */ int32_t Fcs_faHidden(void);
/* 19 */ int32_t Fcs_faArchive(void);
/* 20 */ void Fcs_ExtractFileDir(unsigned char* out, const unsigned char* path);
/* 21 */ void Fcs_ExtractFileExt(unsigned char* out, const unsigned char* path);
/* 22 */ bool Fcs_CreateDir(const unsigned char* path);
/* 23 */ bool Fcs_IsNumber(int32_t ch);
/* 24 */ void Fcs_upperCase(unsigned char* out, const unsigned char* s);

#define FCS_ORDINAL_COUNT 24
extern const void* const Fcs_OrdinalTable[FCS_ORDINAL_COUNT + 1];

#ifdef __cplusplus
}
#endif
