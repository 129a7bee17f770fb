#include "designer/store/IniSnapshot.h"

#include <map>
#include <mutex>
#include <sys/stat.h>

namespace design {

namespace {

struct Reading {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    std::shared_ptr<const platform::IniFile> content;

    bool sameFile(const Reading& other) const
    {
        return exists == other.exists && device == other.device && inode == other.inode && size == other.size
               && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec
               && changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

Reading stamp(const std::string& path)
{
    Reading reading;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return reading;
    reading.exists = true;
    reading.device = info.st_dev;
    reading.inode = info.st_ino;
    reading.size = info.st_size;
    reading.modified = info.st_mtim;
    reading.changed = info.st_ctim;
    return reading;
}

} // namespace

std::shared_ptr<const platform::IniFile> ReadIni(const std::string& path)
{
    static std::mutex guard;
    static std::map<std::string, Reading> readings;
    std::lock_guard lock(guard);
    Reading now = stamp(path);
    Reading& last = readings[path];
    if (!last.content || !last.sameFile(now)) {
        now.content = std::make_shared<const platform::IniFile>(path);
        last = std::move(now);
    }
    return last.content;
}

} // namespace design
