// redirector: started by the compile road in place of a console window. Binds its standard
// output, error and input to out.tmp, ERROR.tmp and in.tmp in the temporary directory and
// starts redirector.bat there, which inherits them; it does not wait for the batch.
// The directory must be private to the user, as the workbench's is; the files are opened
// without following links.
// Exit code: 1 when the batch was started, 0 when it was not.
#include "platform/Paths.h"
#include "platform/ProgramDirs.h"
#include "platform/Process.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Binds the standard handle to the file, created or truncated, for reading and writing.
bool bindTo(int handle, const std::string& path)
{
    const int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW, 0600);
    if (file < 0)
        return false;
    const bool bound = file == handle || ::dup2(file, handle) == handle;
    if (file != handle)
        ::close(file);
    return bound;
}

// A plain file of the user's own, not a link.
bool isOwnPlainFile(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::getuid();
}

} // namespace

int main()
{
    // The workbench passes the directory as an argument; the system's own answer counts.
    const std::string directory = platform::systemTempPath();
    try {
        // Another user could have placed the batch or links in a directory that is not private.
        platform::checkPrivateDirectory(directory);
    } catch (const platform::TempDirError& refused) {
        std::fprintf(stderr, "redirector: %s; nothing was started\n", refused.what());
        return 0;
    }
    std::printf("%s\n", directory.c_str());
    std::fflush(stdout);

    const std::string out = platform::joinPath(directory, "out.tmp");
    if (!bindTo(STDOUT_FILENO, out)) {
        std::fprintf(stderr, "redirector: cannot open %s: %s\n", out.c_str(), std::strerror(errno));
        return 0;
    }
    // The error file starts with an empty line, written before the batch runs.
    if (!bindTo(STDERR_FILENO, platform::joinPath(directory, "ERROR.tmp")) || ::write(STDERR_FILENO, "\n", 1) != 1)
        return 0;
    if (!bindTo(STDIN_FILENO, platform::joinPath(directory, "in.tmp")))
        return 0;

    const std::string batch = platform::joinPath(directory, "redirector.bat");
    if (!isOwnPlainFile(batch))
        return 0;
    try {
        platform::ProcessStart how;
        how.program = "/bin/sh";
        how.arguments = {batch};
        how.workingDirectory = directory;
        how.newProcessGroup = false;
        platform::Process::start(how).detach();
    } catch (const platform::ProcessError&) {
        return 0;
    }
    return 1;
}
