#include "platform/ProgramDirs.h"

#include "platform/Paths.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string homeDirectory()
{
    std::string home = environment("HOME");
    return home.empty() ? std::string("/tmp") : home;
}

void makePrivateDirectory(const std::string& path)
{
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
    ::chmod(path.c_str(), 0700);
}

} // namespace

std::string programDirectory()
{
    std::string dir = environment("MERIDOLE_PROGRAM_DIR");
    if (dir.empty()) {
        std::error_code error;
        auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
        dir = error ? std::filesystem::current_path().string() : exe.parent_path().string();
    }
    return withTrailingSeparator(dir);
}

std::string programPath(std::string_view relative)
{
    return joinPath(programDirectory(), relative);
}

std::string configDirectory()
{
    std::string dir = environment("MERIDOLE_CONFIG_DIR");
    if (dir.empty()) {
        std::string base = environment("XDG_CONFIG_HOME");
        if (base.empty())
            base = joinPath(homeDirectory(), ".config");
        dir = joinPath(base, "meridole");
    }
    dir = withoutTrailingSeparator(dir);
    if (!directoryExists(dir))
        makePrivateDirectory(dir);
    return dir;
}

std::string configFile(std::string_view name)
{
    return joinPath(configDirectory(), name);
}

std::string tempDirectory()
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
            dir = joinPath(base, "meridole-" + std::to_string(::getuid()));
        }
    }
    dir = withoutTrailingSeparator(dir);

    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        throw TempDirError("cannot create the temporary directory " + dir + ": " + std::strerror(errno));
    struct stat info {};
    if (::lstat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        throw TempDirError("the temporary directory " + dir + " is not a directory");
    if (info.st_uid != ::getuid())
        throw TempDirError("the temporary directory " + dir + " belongs to another user");
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        throw TempDirError("others can write to the temporary directory " + dir);
    return dir;
}

void exportTempDirectory()
{
    const std::string dir = tempDirectory();
    ::setenv("TMPDIR", dir.c_str(), 1);
    ::setenv("MERIDOLE_TEMP_DIR", dir.c_str(), 1);
}

std::string systemTempPath()
{
    std::string dir = environment("TMPDIR");
    if (dir.empty())
        dir = "/tmp";
    return withoutTrailingSeparator(dir);
}

} // namespace platform
