#pragma once
// The toolbox's C++ interface for the system's own code: std::string in and out, no length limit.
// The C entries for run-time binding are in ToolboxExports.h.
#include "toolbox/ConvertError.h"
#include "toolbox/FileAttributes.h"
#include "toolbox/PathNames.h"
#include "toolbox/ShortString.h"
#include "toolbox/TextConversion.h"
