#include "platform/FolderPlace.h"

#include "platform/FileWriteSteps.h"
#include "platform/Paths.h"

#include <array>
#include <cerrno>
#include <climits>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The path as spelt, made absolute and with "." and ".." taken out, without asking the file
// system where its links lead.
std::string spelt(const std::string& path)
{
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error)
        absolute = path;
    std::string normal = absolute.lexically_normal().string();
    while (normal.size() > 1 && normal.ends_with('/'))
        normal.pop_back();
    return normal;
}

// The names of a path, in order; "." and empty ones left out.
std::deque<std::string> partsOf(std::string_view path)
{
    std::deque<std::string> parts;
    size_t at = 0;
    while (at <= path.size()) {
        const size_t end = std::min(path.find('/', at), path.size());
        if (const std::string_view part = path.substr(at, end - at); !part.empty() && part != ".")
            parts.emplace_back(part);
        at = end + 1;
    }
    return parts;
}

platform::Descriptor openRoot()
{
    return platform::Descriptor(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// The links a path may pass, as the kernel allows.
constexpr int kMostLinks = 40;

bool ownedByUserOrRoot(const struct stat& info)
{
    return info.st_uid == ::geteuid() || info.st_uid == 0;
}

// A folder whose entries nobody else can change. A link of the user's in a sticky folder is no
// link of the user's choice: others may move it there from a folder of theirs.
bool closedToOthers(const struct stat& info)
{
    return ownedByUserOrRoot(info) && (info.st_mode & 022) == 0;
}

// A folder on the way to one closed to others: closed too, or sticky, where others neither rename
// the user's entries nor move in a folder of the user's, which they cannot write.
bool closedOnTheWay(const struct stat& info)
{
    return ownedByUserOrRoot(info) && ((info.st_mode & 022) == 0 || (info.st_mode & S_ISVTX) != 0);
}

} // namespace

std::string realPlaceOf(const Folder& folder)
{
    std::array<char, PATH_MAX> place {};
    const std::string descriptor = "/proc/self/fd/" + std::to_string(folder.fd());
    const ssize_t length = ::readlink(descriptor.c_str(), place.data(), place.size() - 1);
    if (length <= 0 || place[0] != '/')
        return {};
    std::string real(place.data(), static_cast<size_t>(length));
    // A folder removed meanwhile is reported with a suffix: no place to name.
    if (real.ends_with(" (deleted)"))
        return {};
    return real;
}

std::string placeToName(const Folder& folder, std::string_view name)
{
    const std::string real = realPlaceOf(folder);
    if (real.empty() || real == spelt(folder.path()))
        return folder.pathOf(name);
    return joinPath(real, name);
}

bool pathLeadsThereByOwnLinks(const Folder& folder)
{
    std::error_code error;
    const std::filesystem::path typed = std::filesystem::absolute(folder.path(), error);
    if (error)
        return false;
    // Each name is looked at on the descriptor of the folder before it, once: a link is judged by
    // its owner and the folders it was reached through, and followed by what it says, so nothing
    // is looked up twice. A link counts as the user's own only where nobody else could have put
    // it under its name: the folder holding it is closed to others, and so is the way to it from
    // "/" (or sticky).
    std::deque<std::string> rest = partsOf(typed.string());
    Descriptor at = openRoot();
    struct stat atInfo {};
    if (!at.valid() || ::fstat(at.get(), &atInfo) != 0)
        return false;
    bool wayClosed = true; // every folder from "/" to the one above the folder at, as walked
    int links = 0;
    while (at.valid() && !rest.empty()) {
        const std::string part = std::move(rest.front());
        rest.pop_front();
        Descriptor next(::openat(at.get(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat info {};
        if (!next.valid() || ::fstat(next.get(), &info) != 0)
            return false;
        if (S_ISDIR(info.st_mode)) {
            wayClosed = wayClosed && closedOnTheWay(atInfo);
            at = std::move(next);
            atInfo = info;
            continue;
        }
        if (!S_ISLNK(info.st_mode) || !ownedByUserOrRoot(info) || !wayClosed || !closedToOthers(atInfo) ||
            ++links > kMostLinks)
            return false;
        std::array<char, PATH_MAX> target {};
        const ssize_t length = ::readlinkat(next.get(), "", target.data(), target.size());
        if (length <= 0 || static_cast<size_t>(length) >= target.size())
            return false;
        const std::string_view leadsTo(target.data(), static_cast<size_t>(length));
        std::deque<std::string> parts = partsOf(leadsTo);
        rest.insert(rest.begin(), parts.begin(), parts.end());
        if (leadsTo.starts_with('/')) {
            at = openRoot();
            if (!at.valid() || ::fstat(at.get(), &atInfo) != 0)
                return false;
            wayClosed = true;
        }
    }
    struct stat reached {};
    return at.valid() && ::fstat(at.get(), &reached) == 0 &&
           writesteps::lookOf(reached).identity == folder.identity();
}

WriteQuestions questionsNamingRealPlace(const Folder& folder, WriteQuestions questions)
{
    // The questions get the typed path of a name in the folder; any other path passes as it is.
    const auto shown = [&folder](const std::string& file) {
        std::string prefix = folder.path();
        if (!prefix.ends_with('/'))
            prefix += '/';
        if (!file.starts_with(prefix) || file.find('/', prefix.size()) != std::string::npos)
            return file;
        return placeToName(folder, std::string_view(file).substr(prefix.size()));
    };
    const auto wrap = [&shown](auto ask) -> decltype(ask) {
        if (!ask)
            return ask;
        return [ask, shown](const std::string& file, auto... rest) { return ask(shown(file), rest...); };
    };
    questions.replaceOtherFile = wrap(questions.replaceOtherFile);
    questions.overwriteExisting = wrap(questions.overwriteExisting);
    questions.saveWithoutBackup = wrap(questions.saveWithoutBackup);
    questions.overwriteChangedFile = wrap(questions.overwriteChangedFile);
    return questions;
}

} // namespace platform
