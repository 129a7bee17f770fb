#include "support/tovrine/AddonAnswer.h"

#include "platform/FileIO.h"
#include "platform/Paths.h"

#include <charconv>

namespace tovrine {

std::string addonDirectoryOf(const std::string& programFile)
{
    return platform::parentDirectory(platform::parentDirectory(programFile));
}

std::string answerFileIn(const std::string& addonDirectory)
{
    return platform::joinPath(addonDirectory, "Addon.tmp");
}

void writeAddonAnswer(const std::string& addonDirectory, std::string_view text, const std::string& pageFile)
{
    if (!pageFile.starts_with('/'))
        throw AnswerError("The page's file name must be an absolute path: " + pageFile);
    if (pageFile.find_first_of("\r\n") != std::string::npos)
        throw AnswerError("The page's file name must not break lines.");
    std::string answer(text);
    if (!answer.empty() && answer.back() != '\n')
        answer += '\n';
    answer += pageFile;
    platform::writeFileAtomically(answerFileIn(addonDirectory), answer);
}

std::optional<uint32_t> parseEndpointId(std::string_view argument)
{
    uint32_t id = 0;
    const char* end = argument.data() + argument.size();
    if (argument.empty() || argument.front() < '0' || argument.front() > '9')
        return std::nullopt;
    const auto [stop, error] = std::from_chars(argument.data(), end, id);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return id;
}

} // namespace tovrine
