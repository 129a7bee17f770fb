#pragma once
// The folders the workbench itself puts on a class path, looked at before anything uses them:
// the class output folder must be the user's own, and "userlib" and "lib" of the program tree
// closed to everyone who cannot change the program anyway (platform::checkFolder), and so must
// everything they hold: what another user put there while it was open stays. javac writes
// into the output folder by name, following links, and every Java program started with these
// folders loads what lies in them: a folder another user can write would hand that user the
// user's files and rights. (The temporary directory on the class path is private, checked when
// the workbench starts.)
#include "editor/settings/TVars.h"
#include "platform/FolderCheck.h"

#include <optional>
#include <string>
#include <vector>

namespace workbench {

struct RefusedClassFolder {
    enum class Kind { Output, Program };
    Kind kind;
    std::string folder;
    platform::FolderRefusal why;
};

// The folders that fail, in class path order: userlib, the output folder (made 0700 when it is
// missing), lib. An empty output setting is left to javac.
std::vector<RefusedClassFolder> RefusedClassFolders(const TDirectories& dirs);

// The box's text in the interface language: one paragraph per folder, naming it, who can write
// into it, and where to mend it.
std::string RefusedClassFoldersText(const std::vector<RefusedClassFolder>& refused);

// True when no folder is refused; otherwise shows the box and answers false. Compiling, the
// header and the applet viewer ask this before they write or start anything.
bool ClassFoldersAccepted(const TDirectories& dirs);

// The same for a folder about to become the class output folder (the directories dialog).
bool OutputFolderAccepted(const std::string& folder);

// How the workbench's own Java programs (the debugger server, the designer) start: with
// build::OwnProgramsClasspath without the refused folders; or, when "lib" itself is refused, not
// at all, and refusal holds the box's text. Shows nothing itself.
struct OwnProgramsStart {
    std::string classPath;
    std::optional<std::string> refusal;
};
OwnProgramsStart OwnProgramsStartClasspath(const TDirectories& dirs, const TCompilerOptionsRec& options);

// Shows a box of RefusedClassFoldersText.
void ShowClassFoldersRefused(const std::string& text);

} // namespace workbench
