// Preloaded into a program by the tests (LD_PRELOAD), it makes every write into one file fail
// with EIO: the file named by MERIDOLE_FAIL_WRITES_TO, as /proc names it. It makes the failures a
// file size limit cannot, such as putting the old text back after a failed write.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

bool failingFile(int fd)
{
    const char* target = std::getenv("MERIDOLE_FAIL_WRITES_TO");
    if (!target)
        return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[PATH_MAX];
    const ssize_t length = ::readlink(link, path, sizeof path - 1);
    if (length < 0)
        return false;
    path[length] = '\0';
    return std::strcmp(path, target) == 0;
}

using PositionedWrite = ssize_t (*)(int, const void*, size_t, off_t);

ssize_t passOn(const char* name, int fd, const void* data, size_t count, off_t offset)
{
    if (failingFile(fd)) {
        errno = EIO;
        return -1;
    }
    const auto real = reinterpret_cast<PositionedWrite>(::dlsym(RTLD_NEXT, name));
    return real(fd, data, count, offset);
}

} // namespace

extern "C" ssize_t pwrite(int fd, const void* data, size_t count, off_t offset)
{
    return passOn("pwrite", fd, data, count, offset);
}

extern "C" ssize_t pwrite64(int fd, const void* data, size_t count, off_t offset)
{
    return passOn("pwrite64", fd, data, count, offset);
}
