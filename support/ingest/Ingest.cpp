/*
 * Answers a conversion request with one message box and an empty path, and announces no further
 * files, so the caller gets nothing to load.
 */
#include "support/ingest/Ingest.h"

#include "platform/MessageBox.h"

namespace ingest {

namespace {

constexpr const char* kNotAvailable =
    "Converting projects of other development systems is not available. The project starts with an empty main "
    "source: ";

} // namespace

std::string convertProject(const std::string& name, const std::string&, const std::string& sourceProject,
                           QWidget* owner)
{
    // For name Demo and source old.prj the text ends in "Demo.java (old.prj was not read)."
    platform::showMessageBox(owner, kNotAvailable + name + ".java (" + sourceProject + " was not read).", "MERIDOLE",
                             platform::MB_OK);
    return {};
}

bool hasNextFile()
{
    return false;
}

std::string nextFile()
{
    return {};
}

} // namespace ingest
