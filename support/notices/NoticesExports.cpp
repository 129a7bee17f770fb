/*
 * Turns the C entries into calls of the notices functions, copying short strings into C++ strings
 * on the way, and lists the same entries by ordinal.
 */
#include "notices/NoticesExports.h"

#include "notices/Notices.h"
#include "toolbox/ShortString.h"

using toolbox::readShortString;

extern "C" {

int32_t Rtm_Message_Show(int32_t msgType, const unsigned char* msgId, const unsigned char* prefix,
                         const unsigned char* titleId, void* /*wnd: the owner of the last Rtm_Initialize counts*/)
{
    return notices::messageShow(msgType, readShortString(msgId), readShortString(prefix),
                                readShortString(titleId));
}

void Rtm_Initialize(void* owner)
{
    notices::initialize(owner);
}

void Rtm_Update(void)
{
    notices::update();
}

int32_t Rtm_Init_GetLanguage(void)
{
    return notices::language();
}

// The position is the ordinal, so no element may move. The header's extern declaration gives this
// const array external linkage, without which dlsym could not find it.
const void* const Rtm_OrdinalTable[RTM_ORDINAL_COUNT + 1] = {
    nullptr,
    nullptr,
    nullptr,
    reinterpret_cast<const void*>(&Rtm_Message_Show),
    nullptr,
    nullptr,
    nullptr,
    reinterpret_cast<const void*>(&Rtm_Initialize),
    reinterpret_cast<const void*>(&Rtm_Update),
    reinterpret_cast<const void*>(&Rtm_Init_GetLanguage),
};

} // extern "C"
