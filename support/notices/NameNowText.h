#pragma once
// What a save's question says about what stands under a file's name now, in the language of the
// catalogue's texts: where a link leads, or whose file another file is. A file of the user's own
// is said only with ownFileToo: the overwrite question names it well enough.
#include "platform/UserFiles.h"

#include <string>

namespace notices {

std::string nameNowText(const platform::NameNow& now, bool ownFileToo);

// The login name of a user, or the number where the system knows none.
std::string userName(unsigned uid);

} // namespace notices
