/*
 * Builds a new IniFile for each call, so a changed setting counts at the next call.
 */
#include "notices/TInit.h"

#include "notices/Catalogue.h"
#include "platform/IniFile.h"
#include "platform/ProgramDirs.h"

namespace notices {

int32_t TInit::GetLanguage()
{
    const platform::IniFile settings(platform::configFile("TELMAROX.INI"));
    return settings.readInteger("LANGUAGE", "Language", English);
}

} // namespace notices
