/*
 * Works out from environment variables where the program tree, the user's two folders and the
 * temporary directory lie, and checks folders before they are used. userFolderPath() and
 * tempDirectoryPath() only build names, while userFolder() and tempDirectory() create and check
 * what those name. A refused user folder is swapped for a new one inside the temporary directory,
 * so exportTempDirectory() has to run before exportUserFolders() for it to land in the claimed
 * directory. The record of passed and refused folders is shared by the whole process behind one
 * mutex.
 */
#include "platform/ProgramDirs.h"

#include "platform/Paths.h"
#include "platform/TempDirClaim.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

std::string environment(const char* name)
{
    // Unset and set-but-empty both come back empty, so callers test only empty(). The copy is made
    // at once because a later setenv may invalidate the pointer.
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// The system's directory below a base directory of the XDG scheme: the variable's value, else
// the fallback below the home directory.
std::string belowXdgBase(const char* variable, const char* fallback)
{
    std::string base = environment(variable);
    if (base.empty())
        base = joinPath(homeDirectory(), fallback);
    return joinPath(base, "meridole");
}

const char* overrideVariable(UserFolder folder)
{
    return folder == UserFolder::Settings ? "MERIDOLE_CONFIG_DIR" : "MERIDOLE_DATA_DIR";
}

// The folders refused in this process and what took their place.
struct Replacements {
    std::mutex mutex;
    // Folders that passed: nobody but the user and root can change them afterwards, so they are
    // not walked again on every settings read while they stand.
    std::set<std::pair<UserFolder, std::string>> passed;
    std::map<std::pair<UserFolder, std::string>, std::string> byWanted;
    // Keyed by folder alone, so the refused path is still found after exportUserFolders() has
    // changed what userFolderPath() returns.
    std::map<UserFolder, std::string> refused;
    std::vector<RefusedFolder> unreported;
};

Replacements& replacements()
{
    static Replacements kept;
    return kept;
}

// A fresh folder in the private temporary directory, which is checked already.
std::string newReplacement(UserFolder folder)
{
    const std::string temp = tempDirectory();
    std::string pattern = joinPath(temp, folder == UserFolder::Settings ? "settings.XXXXXX" : "data.XXXXXX");
    // mkdtemp writes the chosen name over the X's in place and makes the folder 0700, so pattern
    // holds the real path afterwards.
    if (!::mkdtemp(pattern.data()))
        throw TempDirError("cannot create a folder in the temporary directory " + temp + ": " + std::strerror(errno));
    return pattern;
}

} // namespace

std::string homeDirectory()
{
    std::string home = environment("HOME");
    return home.empty() ? std::string("/tmp") : home;
}

std::string programDirectory()
{
    std::string dir = environment("MERIDOLE_PROGRAM_DIR");
    if (dir.empty()) {
        std::error_code error;
        // The overload with an error code does not throw; when the link cannot be read, the
        // working directory stands in.
        auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
        dir = error ? std::filesystem::current_path().string() : exe.parent_path().string();
    }
    return withTrailingSeparator(dir);
}

std::string programPath(std::string_view relative)
{
    return joinPath(programDirectory(), relative);
}

std::optional<FolderRefusal> checkProgramFolder(std::string_view relative)
{
    struct stat tree {};
    const std::string directory = programDirectory();
    std::vector<uid_t> owners = {0};
    if (::stat(directory.c_str(), &tree) == 0)
        owners.push_back(tree.st_uid);
    auto refusal = checkFolder(programPath(relative),
                               {.closedTo = 022, .mayBeLink = true, .alsoOwnedBy = owners, .contentsToo = true});
    // Only the absence of the folder itself passes. A missing folder above it has onTheWay set and
    // stays a refusal, as does any other error.
    if (refusal && refusal->cause == FolderRefusal::Cause::Unreachable && refusal->error == ENOENT && !refusal->onTheWay)
        return std::nullopt;
    return refusal;
}

std::string userFolderPath(UserFolder folder)
{
    const std::string named = environment(overrideVariable(folder));
    if (!named.empty())
        return withoutTrailingSeparator(named);
    return folder == UserFolder::Settings ? belowXdgBase("XDG_CONFIG_HOME", ".config")
                                          : belowXdgBase("XDG_DATA_HOME", ".local/share");
}

std::string userFolder(UserFolder folder)
{
    const std::string wanted = userFolderPath(folder);
    Replacements& kept = replacements();
    // Held to the end, so two threads asking at once cannot each make a replacement. The mutex is
    // not recursive: nothing called from here may call userFolder() or takeRefusedFolders().
    const std::lock_guard lock(kept.mutex);
    // A folder deleted since it passed falls through to checkFolder(), which is asked to create it
    // and judges it anew.
    if (kept.passed.contains({folder, wanted}) && directoryExists(wanted))
        return wanted;
    const auto refusal = checkFolder(wanted, {.closedTo = 022, .create = true, .mayBeLink = true});
    if (!refusal) {
        kept.passed.insert({folder, wanted});
        return wanted;
    }

    const auto known = kept.byWanted.find({folder, wanted});
    // The earlier replacement is checked again before it is reused; if it no longer passes, a new
    // one is made below.
    if (known != kept.byWanted.end() && !checkFolder(known->second, {}))
        return known->second;
    const std::string replacement = newReplacement(folder);
    // Reported on the first refusal of this path only; a second replacement changes byWanted
    // alone.
    if (known == kept.byWanted.end()) {
        kept.refused[folder] = wanted;
        kept.unreported.push_back({folder, wanted, *refusal, replacement});
    }
    kept.byWanted[{folder, wanted}] = replacement;
    return replacement;
}

std::vector<RefusedFolder> takeRefusedFolders()
{
    Replacements& kept = replacements();
    const std::lock_guard lock(kept.mutex);
    return std::exchange(kept.unreported, {});
}

std::optional<std::string> refusedFolderPath(UserFolder folder)
{
    Replacements& kept = replacements();
    const std::lock_guard lock(kept.mutex);
    const auto found = kept.refused.find(folder);
    return found == kept.refused.end() ? std::nullopt : std::optional(found->second);
}

void exportUserFolders()
{
    for (const UserFolder folder : {UserFolder::Settings, UserFolder::Data}) {
        const std::string used = userFolder(folder);
        // Once exported, userFolderPath() names the replacement itself, so later calls check that
        // folder directly, in this process as well as in children.
        if (used != userFolderPath(folder))
            ::setenv(overrideVariable(folder), used.c_str(), 1);
    }
}

std::string configDirectory()
{
    return userFolder(UserFolder::Settings);
}

std::string configFile(std::string_view name)
{
    return joinPath(configDirectory(), name);
}

std::string recoveredFolder()
{
    return joinPath(configDirectory(), "recovered");
}

std::string recoveredName()
{
    // Eight digits, a dash and six digits make 15 characters, well within the 32. Two calls in the
    // same second give the same name.
    char stamp[32] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return std::string(stamp) + "-" + std::to_string(::getpid());
}

std::string dataDirectory()
{
    return userFolder(UserFolder::Data);
}

std::string dataPath(std::string_view relative)
{
    return joinPath(dataDirectory(), relative);
}

void checkPrivateDirectory(const std::string& path)
{
    const auto refusal = checkFolder(path, {.closedTo = 077});
    if (!refusal)
        return;
    const std::string directory = "the temporary directory " + path;
    // Tested first, since the cause then concerns a folder above and the messages below would
    // blame the wrong one.
    if (refusal->onTheWay)
        throw TempDirError(directory + " cannot be used: " + refusal->text());
    switch (refusal->cause) {
    case FolderRefusal::Cause::NotAFolder:
        throw TempDirError(directory + " is not a directory");
    case FolderRefusal::Cause::OtherOwner:
        throw TempDirError(directory + " belongs to another user");
    case FolderRefusal::Cause::OthersMayWrite:
        throw TempDirError("other users have access to " + directory);
    case FolderRefusal::Cause::Unreachable:
        break;
    }
    throw TempDirError("cannot reach " + directory + ": " + std::strerror(refusal->error));
}

std::string tempDirectoryPath()
{
    std::string dir = environment("MERIDOLE_TEMP_DIR");
    if (dir.empty()) {
        const std::string runtime = environment("XDG_RUNTIME_DIR");
        if (!runtime.empty() && directoryExists(runtime)) {
            dir = joinPath(runtime, "meridole");
        } else {
            std::string base = environment("TMPDIR");
            if (base.empty())
                base = "/tmp";
            // The user id keeps users who share the base apart: user 1000 gets /tmp/meridole-1000
            // when TMPDIR is unset.
            dir = joinPath(base, "meridole-" + std::to_string(::getuid()));
        }
    }
    return withoutTrailingSeparator(dir);
}

std::string tempDirectory()
{
    const std::string dir = tempDirectoryPath();
    // mkdir makes the last part of the path only, and an existing entry is no error here:
    // checkPrivateDirectory() decides whether it will do.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        throw TempDirError("cannot create the temporary directory " + dir + ": " + std::strerror(errno));
    checkPrivateDirectory(dir);
    return dir;
}

void exportTempDirectory()
{
    // Held until the program ends: its lock tells later workbenches that this one is running.
    static std::unique_ptr<TempDirClaim> claim;
    // A second call keeps the first claim and exports the same path. If the claim throws, the
    // pointer stays empty and a later call tries again.
    if (!claim)
        claim = std::make_unique<TempDirClaim>();
    ::setenv("TMPDIR", claim->path().c_str(), 1);
    ::setenv("MERIDOLE_TEMP_DIR", claim->path().c_str(), 1);
}

std::string systemTempPath()
{
    std::string dir = environment("TMPDIR");
    if (dir.empty())
        dir = "/tmp";
    return withoutTrailingSeparator(dir);
}

} // namespace platform
