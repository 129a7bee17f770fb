#pragma once
// The directory of a new project, as its dialogs take it: a directory that does not exist yet is
// made, with every missing level, once the user agrees.
#include <string>

class QWidget;

namespace workbench {

// True when the directory exists, or was missing and has just been made after the user's OK.
// Cancel gives false; so does a directory that cannot be made, after a box that says why.
bool ProvideDirectory(QWidget* owner, const std::string& directory);

} // namespace workbench
