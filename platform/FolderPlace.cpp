#include "platform/FolderPlace.h"

#include "platform/Paths.h"

#include <array>
#include <climits>
#include <filesystem>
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
