#pragma once
// Makes the whole test process act as another local user while the object lives: the effective
// user and group (both the given id) and no supplementary groups, so files are made, opened and
// refused as for that user. Root's own ids stay saved and come back at the end; inside another
// such object, the ids of that one come back. Needs root.
#include <string>
#include <sys/types.h>
#include <vector>

namespace testing_support {

class ActingAsUser {
public:
    explicit ActingAsUser(uid_t user);
    ~ActingAsUser();
    ActingAsUser(const ActingAsUser&) = delete;
    ActingAsUser& operator=(const ActingAsUser&) = delete;

private:
    uid_t previousUser_;
    gid_t previousGroup_;
    std::vector<gid_t> groups_;
};

// Gives a directory tree (its links themselves included) to a user and the group of the same id.
void giveTreeTo(const std::string& path, uid_t user);

} // namespace testing_support
