#pragma once
// File permission checks that hold for the calling thread while the object lives, also when the
// tests run as root: the two capabilities that let root pass them (CAP_DAC_OVERRIDE and
// CAP_DAC_READ_SEARCH) leave the thread's effective set and come back at the end. A file of
// mode 0000 then cannot be opened, as for any user.
#include <cstdint>

namespace testing_support {

class PermissionChecks {
public:
    PermissionChecks();
    ~PermissionChecks();
    PermissionChecks(const PermissionChecks&) = delete;
    PermissionChecks& operator=(const PermissionChecks&) = delete;

private:
    bool dropped_ = false;
    uint32_t effective_ = 0;
};

} // namespace testing_support
