/*
 * Passes the owner window and language queries through to the notices library.
 */
#include "support/pickers/NoticesLink.h"

#include "notices/Notices.h"

namespace pickers {

void initializeNoticesLibrary(QWidget* owner)
{
    notices::initialize(owner);
    notices::update();
}

int configuredLanguage()
{
    return notices::language();
}

} // namespace pickers
