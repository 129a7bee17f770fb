#pragma once
// Holds the window that owns the boxes, and reads the configured interface language.
#include "platform/MessageBox.h"

#include <cstdint>

namespace notices {

class TInit {
public:
    explicit TInit(platform::WindowRef owner) : owner_(owner) {}

    platform::WindowRef Owner() const { return owner_; }

    // TELMAROX.INI in the configuration directory, section LANGUAGE, key Language; read anew on
    // every call. Missing or not a number: 2 (English). 1 is German; other values pass as read.
    static int32_t GetLanguage();

private:
    platform::WindowRef owner_;
};

} // namespace notices
