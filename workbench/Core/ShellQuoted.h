#pragma once
// The one quoting of values in the batches the workbench writes for sh (the build batch, the
// applet viewer's batch): a setting or a file name never becomes more than one word.
#include <string>
#include <string_view>

namespace build {

// 'value', with each ' written as '\''.
std::string ShellQuoted(std::string_view value);

} // namespace build
