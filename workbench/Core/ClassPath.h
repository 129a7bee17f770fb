#pragma once
// The one class path of compiling, running, the applet viewer, the debugger server and the
// visual designer: the temporary directory, "userlib" beside the program, the class output
// directory, "lib" beside the program, then the entries of the compiler options' class path,
// joined with ':'. The option's entries may be separated by ':' or ';' (project files written on
// Windows use ';'); empty entries are dropped.
#include "editor/settings/TVars.h"

#include <string>
#include <string_view>
#include <vector>

namespace build {

std::vector<std::string> ClasspathEntries(std::string_view option);

// What of a class path option fits in limit characters, in whole entries: the option itself when
// it fits, else the entries before the last separator that fits; nothing when the first entry
// alone is longer.
std::string FittingClasspath(std::string_view option, size_t limit);

// options: the open project's compiler options, else the settings' ones. programDirectory:
// the program tree (platform::programDirectory()).
std::string GetClasspath(const TDirectories& dirs, const TCompilerOptionsRec& options,
                         const std::string& programDirectory);

// The class path of the workbench's own Java programs (the debugger server, the designer, the
// applet viewer): "lib" beside the program first, so that no class in the user's folders can
// stand in for one of theirs, then the other entries of GetClasspath in their order. The folders
// in leftOut are not put on it.
std::string OwnProgramsClasspath(const TDirectories& dirs, const TCompilerOptionsRec& options,
                                 const std::string& programDirectory, const std::vector<std::string>& leftOut = {});

} // namespace build
