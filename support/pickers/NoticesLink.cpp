#include "support/pickers/NoticesLink.h"

#include "platform/IniFile.h"
#include "platform/ProgramDirs.h"

namespace pickers {

// The notices library is not part of this build yet. Until it is, initialisation has
// nothing to do and the language is read here the way notices reads it.
void initializeNoticesLibrary(QWidget* /*owner*/)
{
}

int configuredLanguage()
{
    return platform::IniFile(platform::configFile("TELMAROX.INI")).readInteger("LANGUAGE", "Language", 2);
}

} // namespace pickers
