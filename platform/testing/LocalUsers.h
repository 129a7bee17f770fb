#pragma once
// Files and folders of other local users, for tests that run as root: made in a scratch
// directory (mode 0755) and given to a user id; and the command line that runs a program as one
// of those users (setpriv). Tests check canActAsOtherUsers() and skip otherwise.
#include "platform/testing/ScratchDir.h"

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testing_support {

inline constexpr uid_t UserM = 4242; // the user who shares a directory and plants names
inline constexpr uid_t UserA = 4243; // the user whose files must stay as they are

// Root, with setpriv installed.
bool canActAsOtherUsers();

class LocalUsers {
public:
    LocalUsers();

    // A folder (made with its parents), a file or a link of the user, with that mode.
    std::string directory(const std::string& name, uid_t owner, mode_t mode) const;
    std::string file(const std::string& name, const std::string& text, uid_t owner, mode_t mode) const;
    std::string link(const std::string& name, const std::string& target, uid_t owner) const;

    const ScratchDir& scratch() const { return scratch_; }

private:
    ScratchDir scratch_;
};

// setpriv and its arguments that run the command (program and arguments) as the user, with
// the user's own group and no others.
std::vector<std::string> asUser(uid_t user, const std::vector<std::string>& command);

// How a command run as a user ended (nothing: not within the time given) and what it printed,
// its standard output, then its errors.
struct UserRun {
    std::optional<int> status;
    std::string printed;
};

// Runs the command as the user (asUser) from "/", its output kept in files of the scratch
// directory, and waits for its end.
UserRun runAsUser(uid_t user, const std::vector<std::string>& command, const ScratchDir& scratch,
                  std::chrono::seconds timeout);

} // namespace testing_support
