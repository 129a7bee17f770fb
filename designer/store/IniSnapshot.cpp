/*
 * Keeps the last parse of each path in one map behind a mutex and returns it as a shared pointer,
 * so content a caller holds stays as it is when a later call replaces the entry.
 */
#include "designer/store/IniSnapshot.h"

#include "platform/FileIO.h"

#include <map>
#include <mutex>
#include <optional>

namespace design {

namespace {

struct Reading {
    std::optional<std::string> bytes;
    std::shared_ptr<const platform::IniFile> content;
};

} // namespace

std::shared_ptr<const platform::IniFile> ReadIni(const std::string& path)
{
    static std::mutex guard;
    static std::map<std::string, Reading> readings;
    // Read before the parse: a write in between leaves the older bytes on record, and the next
    // call parses again.
    std::optional<std::string> bytes = platform::readFileBytes(path);
    std::lock_guard lock(guard);
    Reading& last = readings[path];
    if (!last.content || last.bytes != bytes) {
        last.content = std::make_shared<const platform::IniFile>(path);
        last.bytes = std::move(bytes);
    }
    return last.content;
}

} // namespace design
