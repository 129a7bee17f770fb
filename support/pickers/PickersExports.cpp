/*
 * Offers the pickers entries as C functions and as a table by ordinal. Short strings are turned
 * into std::string on the way in, the matching entry runs its dialog, and the result goes into the
 * caller's buffer.
 */
#include "support/pickers/PickersExports.h"

#include "support/pickers/Pickers.h"
#include "toolbox/ShortString.h"

#include <QWidget>

using namespace pickers;
using toolbox::readShortString;
using toolbox::writeShortString;

namespace {
// A path that does not fit is given back empty: a cut path would name another file.
void writeShortPath(unsigned char* out, std::string_view path)
{
    writeShortString(out, path.size() <= toolbox::kShortStringMaxLength ? path : std::string_view());
}
} // namespace

extern "C" {

void Acs_Initialize(void* owner)
{
    initialize(static_cast<QWidget*>(owner));
}

void Acs_Browsedir(unsigned char* out)
{
    writeShortPath(out, browseDirectory());
}

void Acs_GetBookMarkName(unsigned char* out, const unsigned char* defaultName)
{
    // The length needs no check here: 17 UTF-16 units give at most 51 bytes of UTF-8.
    writeShortString(out, bookmarkName(readShortString(defaultName)));
}

void Acs_SearchFile(unsigned char* out, const unsigned char* fileName)
{
    writeShortPath(out, searchFile(readShortString(fileName)));
}

const AcsEntry Acs_Ordinals[ACS_ORDINAL_COUNT] = {
    nullptr,
    reinterpret_cast<AcsEntry>(&Acs_Initialize),
    reinterpret_cast<AcsEntry>(&Acs_Browsedir),
    reinterpret_cast<AcsEntry>(&Acs_GetBookMarkName),
    reinterpret_cast<AcsEntry>(&Acs_SearchFile),
};

} // extern "C"
