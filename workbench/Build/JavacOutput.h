#pragma once
// Reading what javac reported: the error count from its summary together with its exit status,
// and the lines of the compiled copy that its error messages name.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace build {

// exitStatus: javac's exit status, nothing when it is unknown. Status 0 means no error. Any
// other (or an unknown) status takes the count of the summary ("3 errors"; with more than a
// hundred, "only showing the first 100 errors, of N total" gives N), and 1 when the output
// holds no count: a failed compile never counts as clean.
int32_t ErrorCount(std::string_view output, std::optional<int> exitStatus);

// The exit status written by the batch ("0\n"); nothing when the text holds no number.
std::optional<int> ParseExitStatus(std::string_view text);

// The line number of "<copyPath>:<n>: error: ..."; nothing for warnings, notes, other files
// and lines without a number.
std::optional<int32_t> ErrorLine(std::string_view line, std::string_view copyPath);

} // namespace build
