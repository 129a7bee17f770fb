/*
 * Builds one message box text from the collected names, using the one-name or several-name form,
 * and shows nothing when the list is empty.
 */
#include "workbench/Project/UnopenedFiles.h"

#include "notices/Notices.h"
#include "platform/TextCodec.h"

#include <algorithm>

namespace workbench {

std::string UnopenedFiles::Prefix() const
{
    if (names_.size() == 1)
        return platform::textOf(names_.front()) + ": ";
    std::string prefix;
    const std::size_t named = std::min(names_.size(), kNamed);
    for (std::size_t i = 0; i < named; ++i)
        prefix += platform::textOf(names_[i]) + "\n";
    // With 23 names, 20 get a line each and the catalogue message is given "3"; with exactly 20
    // this line is left out.
    if (names_.size() > named)
        prefix += notices::messageText(notices::ER_M_MOREFILES, {std::to_string(names_.size() - named)}) + "\n";
    return prefix;
}

void UnopenedFiles::Report() const
{
    Report(notices::ER_M_CANTOPENFILE, notices::ER_T_ERROR);
}

void UnopenedFiles::Report(std::string_view message, std::string_view title) const
{
    if (!Empty())
        notices::messageShow(platform::MB_OK, message, Prefix(), title);
}

} // namespace workbench
