/*
 * Wraps the toolbox functions as C entries. Short-string arguments are copied into std::string,
 * handed to the C++ function, and a text result is written to the caller's buffer. The
 * zero-terminated and memory entries work on raw pointers, so there the caller answers for room
 * and ownership. Fcs_OrdinalTable lists the entries in the header's order for callers that bind by
 * number.
 */
#include "toolbox/ToolboxExports.h"

#include "toolbox/FileAttributes.h"
#include "toolbox/PathNames.h"
#include "toolbox/ShortString.h"
#include "toolbox/TextConversion.h"

#include <cstdlib>
#include <cstring>
#include <new>

using toolbox::readShortString;
using toolbox::writeShortString;

namespace {

// 0x141 is read as 'A' (0x41). Callers cast the result to unsigned char so that bytes above 127 do
// not become negative.
char lowByte(int32_t ch) { return static_cast<char>(ch & 0xFF); }

// The size stored in front of a Fcs_StrAlloc buffer counts the stored size itself.
constexpr uint32_t kStrAllocHeader = sizeof(uint32_t);

} // namespace

extern "C" {

void Fcs_GetFilenameBody(unsigned char* out, const unsigned char* path)
{
    // The path is copied before out is written, so both may be the same buffer.
    writeShortString(out, toolbox::getFilenameBody(readShortString(path)));
}

bool Fcs_IsLetter(int32_t ch)
{
    return toolbox::isLetter(static_cast<unsigned char>(lowByte(ch)));
}

void Fcs_ExtractFilePath(unsigned char* out, const unsigned char* path)
{
    writeShortString(out, toolbox::extractFilePath(readShortString(path)));
}

void Fcs_StrPCopy(const unsigned char* s, char* dest)
{
    const std::string text = readShortString(s);
    // At most 255 bytes plus the zero, so a 256-byte dest is enough for any input.
    std::memcpy(dest, text.data(), text.size());
    dest[text.size()] = '\0';
}

void Fcs_IntToStr(unsigned char* out, int32_t value)
{
    writeShortString(out, toolbox::intToStr(value));
}

void Fcs_ExtractFileName(unsigned char* out, const unsigned char* path)
{
    writeShortString(out, toolbox::extractFileName(readShortString(path)));
}

void Fcs_Lowercase(unsigned char* out, const unsigned char* s)
{
    writeShortString(out, toolbox::lowercase(readShortString(s)));
}

char* Fcs_Strcopy(const char* source, char* dest)
{
    // Source comes first, the reverse of strcpy. dest needs room for the text and its zero, and
    // the two must not overlap.
    return std::strcpy(dest, source);
}

void* Fcs_AllocMem(uint32_t size)
{
    void* block = std::calloc(size, 1);
    // calloc may return null for size 0; that is no failure and the null is passed on.
    if (!block && size > 0)
        throw std::bad_alloc();
    return block;
}

char* Fcs_StrAlloc(uint32_t size)
{
    // Beyond 0xFFFFFFFB the sum below would wrap to a tiny block.
    if (size > UINT32_MAX - kStrAllocHeader)
        throw std::bad_alloc();
    const uint32_t stored = size + kStrAllocHeader;
    auto* block = static_cast<char*>(std::malloc(stored));
    if (!block)
        throw std::bad_alloc();
    // For size 10 the header holds 14 and the caller gets the address 4 bytes into the block. The
    // buffer itself is not initialised.
    std::memcpy(block, &stored, sizeof stored);
    return block + kStrAllocHeader;
}

void Fcs_StrDispose(char* p)
{
    // free needs the address malloc returned, 4 bytes back. A block from Fcs_AllocMem has no such
    // header and must not come here.
    if (p)
        std::free(p - kStrAllocHeader);
}

int32_t Fcs_StrToInt(const unsigned char* s)
{
    return toolbox::strToInt(readShortString(s));
}

bool Fcs_FileExists(const unsigned char* path)
{
    return toolbox::fileExists(readShortString(path));
}

void Fcs_StrPas(unsigned char* out, const char* p)
{
    // A string_view must not be built from a null pointer, so null becomes empty text.
    writeShortString(out, p ? std::string_view(p) : std::string_view());
}

char* Fcs_StrCat(const char* source, char* dest)
{
    // dest must already hold a zero-terminated text, with room left for source.
    return std::strcat(dest, source);
}

int32_t Fcs_FileGetAttr(const unsigned char* path)
{
    return toolbox::fileGetAttr(readShortString(path));
}

void Fcs_FileSetAttr(int32_t attr, const unsigned char* path)
{
    toolbox::fileSetAttr(readShortString(path), attr);
}

int32_t Fcs_faHidden(void)
{
    return toolbox::faHidden;
}

int32_t Fcs_faArchive(void)
{
    return toolbox::faArchive;
}

void Fcs_ExtractFileDir(unsigned char* out, const unsigned char* path)
{
    writeShortString(out, toolbox::extractFileDir(readShortString(path)));
}

void Fcs_ExtractFileExt(unsigned char* out, const unsigned char* path)
{
    writeShortString(out, toolbox::extractFileExt(readShortString(path)));
}

bool Fcs_CreateDir(const unsigned char* path)
{
    return toolbox::createDir(readShortString(path));
}

bool Fcs_IsNumber(int32_t ch)
{
    return toolbox::isNumber(static_cast<unsigned char>(lowByte(ch)));
}

void Fcs_upperCase(unsigned char* out, const unsigned char* s)
{
    writeShortString(out, toolbox::uppercase(readShortString(s)));
}

#define FCS_ENTRY(name) reinterpret_cast<const void*>(&name)

// Position is the ordinal, so inserting or reordering entries would redirect callers that bind by
// number. With too few entries for FCS_ORDINAL_COUNT the last slots would be null; too many do not
// compile.
const void* const Fcs_OrdinalTable[FCS_ORDINAL_COUNT + 1] = {
    nullptr,
    FCS_ENTRY(Fcs_GetFilenameBody), FCS_ENTRY(Fcs_IsLetter),       FCS_ENTRY(Fcs_ExtractFilePath),
    FCS_ENTRY(Fcs_StrPCopy),        FCS_ENTRY(Fcs_IntToStr),       FCS_ENTRY(Fcs_ExtractFileName),
    FCS_ENTRY(Fcs_Lowercase),       FCS_ENTRY(Fcs_Strcopy),        FCS_ENTRY(Fcs_AllocMem),
    FCS_ENTRY(Fcs_StrAlloc),        FCS_ENTRY(Fcs_StrDispose),     FCS_ENTRY(Fcs_StrToInt),
    FCS_ENTRY(Fcs_FileExists),      FCS_ENTRY(Fcs_StrPas),         FCS_ENTRY(Fcs_StrCat),
    FCS_ENTRY(Fcs_FileGetAttr),     FCS_ENTRY(Fcs_FileSetAttr),    FCS_ENTRY(Fcs_faHidden),
    FCS_ENTRY(Fcs_faArchive),       FCS_ENTRY(Fcs_ExtractFileDir), FCS_ENTRY(Fcs_ExtractFileExt),
    FCS_ENTRY(Fcs_CreateDir),       FCS_ENTRY(Fcs_IsNumber),       FCS_ENTRY(Fcs_upperCase),
};

#undef FCS_ENTRY

} // extern "C"
