#pragma once
// Where the system keeps its program tree, its settings, the user's own data and its temporary
// files.
#include "platform/FolderCheck.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The user's home directory: $HOME, else /tmp.
std::string homeDirectory();

// Directory of the running executable (/proc/self/exe), with a trailing '/'.
// MERIDOLE_PROGRAM_DIR overrides it (tests, and programs started from the build tree).
std::string programDirectory();

// A file or directory in the program tree: programPath("DATA/Gr1.kwd").
std::string programPath(std::string_view relative);

// Whether a folder of the program tree ("lib", "userlib") may go on a class path: nobody may
// write to it, nor change a folder above it, but the user, root and the owner of the program
// directory, who decide what the program runs anyway (checkFolder); nor may anything it holds, at
// any depth, belong to anyone else. A missing folder passes when
// the folders above it do: nobody else can make it there.
std::optional<FolderRefusal> checkProgramFolder(std::string_view relative);

// The user's two folders: the settings folder, which stands in for the Windows directory
// (TELMAROX.INI, win.ini), and the data folder, which takes everything the system writes beside
// its program tree (the tree itself is only read, and may belong to root).
enum class UserFolder { Settings, Data };

// Where the folder is by the environment, unchecked, without a trailing '/'. Settings:
// MERIDOLE_CONFIG_DIR, else $XDG_CONFIG_HOME/meridole, else ~/.config/meridole. Data:
// MERIDOLE_DATA_DIR, else $XDG_DATA_HOME/meridole, else ~/.local/share/meridole.
std::string userFolderPath(UserFolder folder);

// The folder to use. The folder userFolderPath() names, made 0700 when missing, when it is the
// user's own and nobody else may change it (checkFolder, its own name may be the user's link).
// Otherwise nothing is read from it or written to it: a fresh private folder in the private
// temporary directory takes its place for the rest of the process, and the refusal is kept for
// takeRefusedFolders(). Throws TempDirError when no such folder can be made.
std::string userFolder(UserFolder folder);

// A folder refused in this process: where it was wanted, why, and what took its place.
struct RefusedFolder {
    UserFolder folder;
    std::string wanted;
    FolderRefusal why;
    std::string replacement;
};

// The folders refused since the last call, each once (for the box that reports them).
std::vector<RefusedFolder> takeRefusedFolders();

// The wanted folder refused in this process, if one was.
std::optional<std::string> refusedFolderPath(UserFolder folder);

// Decides both folders now and exports a replacement as MERIDOLE_CONFIG_DIR or
// MERIDOLE_DATA_DIR, so every child process works in the same one. Called at the start of the
// workbench, after exportTempDirectory().
void exportUserFolders();

// The settings folder: userFolder(UserFolder::Settings).
std::string configDirectory();

// A file in the configuration directory, for files the system opens by bare name ("TELMAROX.INI").
std::string configFile(std::string_view name);

// <settings folder>/recovered: where texts are kept that could not stay where they belonged (the
// pages of a workbench ended without asking, the old text of a file a failed write damaged).
std::string recoveredFolder();
// The name of what this process keeps there now: "<date>-<time>-<pid>", local time.
std::string recoveredName();

// The data folder: userFolder(UserFolder::Data).
std::string dataDirectory();

// A file or directory in the user's data directory, named as in the program tree:
// dataPath("DATA/Jav.key").
std::string dataPath(std::string_view relative);

class TempDirError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws TempDirError, saying why, unless the path is a directory (not a link to one) of the
// current user that group and others cannot enter, read or write, and each folder above it is
// closed to the writes of others (checkFolder).
void checkPrivateDirectory(const std::string& path);

// Where the private temporary directory is, unchecked: MERIDOLE_TEMP_DIR, else
// $XDG_RUNTIME_DIR/meridole, else ${TMPDIR:-/tmp}/meridole-<uid>; no trailing separator.
std::string tempDirectoryPath();

// The private temporary directory (tempDirectoryPath()), created 0700 when missing and checked
// with checkPrivateDirectory (TempDirError when it fails).
std::string tempDirectory();

// Claims this run's private temporary directory (TempDirClaim, held until the program ends) and
// exports it as TMPDIR and MERIDOLE_TEMP_DIR, so every child process (redirector, the Java side)
// finds the same directory. Throws TempDirError when no private directory can be had.
void exportTempDirectory();

// What the system's temporary path is for a console program started by the workbench:
// $TMPDIR (else /tmp), without a trailing separator.
std::string systemTempPath();

} // namespace platform
