#include "toolbox/ConvertError.h"

namespace toolbox {

ConvertError::ConvertError(const std::string& message) : std::runtime_error(message) {}

// Out of line so the type's identity lives in the library alone.
ConvertError::~ConvertError() = default;

} // namespace toolbox
