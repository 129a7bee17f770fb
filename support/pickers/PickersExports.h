#pragma once
// The pickers library's exported entries. Short strings: a length byte and up to 255 bytes of
// UTF-8; out is the caller's 256-byte buffer. The owner is the caller's main window (QWidget*).
// A path longer than 255 bytes cannot be returned and comes back empty.
#ifdef __cplusplus
extern "C" {
#endif

void Acs_Initialize(void* owner);
void Acs_Browsedir(unsigned char* out);
void Acs_GetBookMarkName(unsigned char* out, const unsigned char* defaultName);
void Acs_SearchFile(unsigned char* out, const unsigned char* fileName);

// The entries by ordinal: index = ordinal (1 Acs_Initialize, 2 Acs_Browsedir,
// 3 Acs_GetBookMarkName, 4 Acs_SearchFile); index 0 is empty. Cast to the entry's type.
typedef void (*AcsEntry)(void);
#define ACS_ORDINAL_COUNT 5
extern const AcsEntry Acs_Ordinals[ACS_ORDINAL_COUNT];

#ifdef __cplusplus
}
#endif
