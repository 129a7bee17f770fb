#pragma once
#include <stdexcept>
#include <string>

namespace toolbox {

// A text that is not a number. Also thrown through the C entry Fcs_StrToInt, so C++ callers
// that bind the entry catch it (or std::runtime_error) like any other exception.
class ConvertError : public std::runtime_error {
public:
    explicit ConvertError(const std::string& message);
    ~ConvertError() override;
};

} // namespace toolbox
