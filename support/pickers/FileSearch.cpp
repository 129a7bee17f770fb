/*
 * Looks for a file by its exact name, breadth first below each root in turn, and returns the first
 * match. Each directory taken from the queue is checked by path, reported to the progress
 * callback, opened, and checked for repeats and kernel file systems; then the name is tried
 * directly, and only after a miss is the directory listed for subdirectories. Directories that
 * cannot be opened are passed over. The functions at the end supply lists of roots, which the
 * environment can replace.
 */
#include "support/pickers/FileSearch.h"

#include "platform/Paths.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <linux/magic.h>
#include <pwd.h>
#include <set>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <utility>

namespace pickers {

namespace {

// Kernel file systems whose entries are no files a user keeps.
bool isKernelFileSystem(int directoryFd)
{
    struct statfs info {};
    // A failed query counts as an ordinary file system, so the directory is still searched.
    if (fstatfs(directoryFd, &info) != 0)
        return false;
    switch (static_cast<unsigned long>(info.f_type)) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEVPTS_SUPER_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case BPF_FS_MAGIC:
        return true;
    default:
        return false;
    }
}

bool isExcludedPath(const std::string& path)
{
    // Resolves ".." in the text only: "/home/../proc" becomes "/proc". A link to /proc passes here
    // and is caught later by its file system type.
    const std::string normal = std::filesystem::path(path).lexically_normal().string();
    for (std::string_view excluded : {"/proc", "/sys", "/dev"}) {
        // The next character must end the name: "/proc/1" is excluded, "/process" is not.
        if (normal.starts_with(excluded)
            && (normal.size() == excluded.size() || normal[excluded.size()] == '/'))
            return true;
    }
    return false;
}

// Owns one open directory, first as a descriptor and, once listing starts, as a stream. O_NOFOLLOW
// makes opening fail if the last part of the path is a link.
class DirectoryHandle {
public:
    explicit DirectoryHandle(const std::string& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC))
    {
    }
    ~DirectoryHandle()
    {
        // After fdopendir() the stream owns the descriptor and closedir() closes it; closing fd_
        // as well would close it twice.
        if (stream_)
            ::closedir(stream_);
        else if (fd_ >= 0)
            ::close(fd_);
    }
    DirectoryHandle(const DirectoryHandle&) = delete;
    DirectoryHandle& operator=(const DirectoryHandle&) = delete;

    int fd() const { return fd_; }
    DIR* stream()
    {
        // Opened at the first call, so a directory where the name is found at once is never
        // listed. fd() stays usable beside the stream.
        if (!stream_ && fd_ >= 0)
            stream_ = ::fdopendir(fd_);
        return stream_;
    }

private:
    int fd_;
    DIR* stream_ = nullptr;
};

// The roots MERIDOLE_SEARCH_ROOTS names (':'-separated); none when it is not set.
std::vector<std::string> configuredRoots()
{
    std::vector<std::string> roots;
    if (const char* configured = std::getenv("MERIDOLE_SEARCH_ROOTS")) {
        std::string_view rest = configured;
        while (!rest.empty()) {
            const size_t colon = rest.find(':');
            // Without a colon the whole rest is taken. Empty parts are dropped: "/a::/b" gives
            // "/a" and "/b".
            const std::string_view root = rest.substr(0, colon);
            if (!root.empty())
                roots.emplace_back(root);
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    return roots;
}

} // namespace

FileSearch::FileSearch(std::vector<std::string> roots, std::vector<uid_t> owners)
    : roots_(std::move(roots)), owners_(std::move(owners))
{
}

bool FileSearch::takes(uid_t owner) const
{
    // An empty list of owners accepts everyone's files.
    return owners_.empty() || std::find(owners_.begin(), owners_.end(), owner) != owners_.end();
}

bool FileSearch::isPlainFileName(std::string_view name)
{
    // A slash would lead the lookup out of the directory, and a zero byte would cut the name short
    // at c_str().
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos
        && name.find('\0') == std::string_view::npos;
}

std::string FileSearch::find(const std::string& fileName, const Progress& progress)
{
    // Cleared for each search. It tells the empty result of a cancelled search from that of one
    // without a match.
    cancelled_ = false;
    if (!isPlainFileName(fileName))
        return {};

    auto goOn = [&](const std::string& directory) {
        if (progress && !progress(directory))
            cancelled_ = true;
        return !cancelled_;
    };

    // Shared by all roots, so overlapping roots or a second mount of a directory are not searched
    // twice: with "/home/u" and then "/", the second pass skips /home/u and, as its children are
    // not queued again, what lies below.
    std::set<std::pair<dev_t, ino_t>> visited;
    for (const std::string& root : roots_) {
        std::deque<std::string> queue{root};
        while (!queue.empty()) {
            const std::string current = std::move(queue.front());
            queue.pop_front();
            if (isExcludedPath(current))
                continue;
            if (!goOn(current))
                return {};

            // A root may itself be a link the caller chose; below it, links are never followed.
            DirectoryHandle directory(current == root ? platform::canonicalPath(root) : current);
            if (directory.fd() < 0)
                continue;
            struct stat self {};
            if (fstat(directory.fd(), &self) != 0 || !visited.insert({self.st_dev, self.st_ino}).second)
                continue;
            if (isKernelFileSystem(directory.fd()))
                continue;

            struct stat candidate {};
            // Flag 0 follows links, so a link to a regular file counts, judged by the owner of its
            // target.
            if (fstatat(directory.fd(), fileName.c_str(), &candidate, 0) == 0 && S_ISREG(candidate.st_mode)
                && takes(candidate.st_uid))
                return platform::joinPath(current, fileName);

            DIR* stream = directory.stream();
            if (!stream)
                continue;
            std::vector<std::string> subdirectories;
            long entriesSeen = 0;
            while (const dirent* entry = ::readdir(stream)) {
                // Keeps a huge directory cancellable: with 10000 entries the callback runs again
                // at 4096 and 8192.
                if (++entriesSeen % 4096 == 0 && !goOn(current))
                    return {};
                const std::string_view name = entry->d_name;
                if (name == "." || name == "..")
                    continue;
                bool isDirectory = entry->d_type == DT_DIR;
                // Some file systems do not report the type. The check does not follow links, so a
                // link to a directory is not queued.
                if (entry->d_type == DT_UNKNOWN) {
                    struct stat info {};
                    isDirectory = fstatat(directory.fd(), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0
                        && S_ISDIR(info.st_mode);
                }
                if (isDirectory)
                    subdirectories.emplace_back(name);
            }
            // readdir() gives no fixed order; sorting makes the choice between matches of equal
            // depth repeatable.
            std::sort(subdirectories.begin(), subdirectories.end());
            for (const std::string& name : subdirectories)
                queue.push_back(platform::joinPath(current, name));
        }
    }
    return {};
}

std::vector<std::string> defaultSearchRoots()
{
    std::vector<std::string> roots = configuredRoots();
    if (roots.empty())
        roots.emplace_back("/");
    return roots;
}

std::vector<std::string> documentationSearchRoots()
{
    // Configured roots replace the standard ones; they are not added to them.
    std::vector<std::string> roots = configuredRoots();
    if (!roots.empty())
        return roots;
    // An unset or empty HOME falls back to the user database; if that has no directory either,
    // only the two system directories remain.
    const char* home = std::getenv("HOME");
    if (home && *home) {
        roots.emplace_back(home);
    } else if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) {
        roots.emplace_back(user->pw_dir);
    }
    // find() takes roots in order, so a match in the home directory comes before these.
    roots.emplace_back("/usr/local/share/doc");
    roots.emplace_back("/usr/share/doc");
    return roots;
}

} // namespace pickers
