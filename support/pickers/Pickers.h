#pragma once
// The pickers library for the system's own code: the directory chooser, the bookmark-name
// request and the disk search, made once and owned by the caller's main window.
// The same entries are exported for other callers in PickersExports.h.
#include <string>
#include <sys/types.h>
#include <vector>

class QWidget;

namespace pickers {

// Initialises the notices library with the owner and makes the three dialogs anew, owned by
// it. The other entries make them with no owner when this has not been called.
void initialize(QWidget* owner);

// The chosen directory, or empty when cancelled. Opens where the previous call left off.
std::string browseDirectory();

// The entered bookmark name (at most 17 characters), or empty when cancelled.
std::string bookmarkName(const std::string& defaultName);

// The full path of the first file named fileName (exact letter case) on the search roots,
// or empty when there is none or the user cancelled.
std::string searchFile(const std::string& fileName);
// The same on the given roots, taking only files owned by one of the owners (any when empty).
std::string searchFile(const std::string& fileName, const std::vector<std::string>& roots,
                       const std::vector<uid_t>& owners);

// The roots the disk search walks, in order (defaultSearchRoots() until set).
std::vector<std::string> searchRoots();
void setSearchRoots(std::vector<std::string> roots);

} // namespace pickers
