#pragma once
// Changes what stands under a name once, at one step of the file road (platform/RoadSeam.h): the
// first time the road reaches the step for a path the test names. A single process makes the
// change at the exact moment a check has to catch it, so a test of that check is deterministic.
#include "platform/RoadSeam.h"

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace testing_support {

class ChangeAtStep {
public:
    using Matches = std::function<bool(const std::string& path)>;
    using Change = std::function<void(const std::string& path)>;

    ChangeAtStep(platform::roadseam::Step step, Matches matches, Change change)
    {
        platform::roadseam::setHook([this, step, matches = std::move(matches), change = std::move(change)](
                                        platform::roadseam::Step reached, const std::string& path) {
            if (done_ || reached != step || !matches(path))
                return;
            done_ = true;
            change(path);
        });
    }
    ~ChangeAtStep() { platform::roadseam::setHook({}); }
    ChangeAtStep(const ChangeAtStep&) = delete;
    ChangeAtStep& operator=(const ChangeAtStep&) = delete;

    // The road reached the step, and the change was made.
    bool done() const { return done_; }

private:
    bool done_ = false;
};

// The changes another user could make under a name. Whatever stood there is moved aside to
// "<path>.moved", never removed, so nothing is lost that a test looks at afterwards.
namespace changes {

// Another file comes to stand under the name: exchanged with it where something stands (both
// names stay), a second name of it where nothing does.
inline void anotherFile(const std::string& path, const std::string& other)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0)
        ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE);
    else
        ::link(other.c_str(), path.c_str());
}

inline void moveAside(const std::string& path)
{
    std::rename(path.c_str(), (path + ".moved").c_str());
}

inline void linkTo(const std::string& path, const std::string& target)
{
    moveAside(path);
    ::symlink(target.c_str(), path.c_str());
}

inline void fifo(const std::string& path)
{
    moveAside(path);
    ::mkfifo(path.c_str(), 0600);
}

} // namespace changes

} // namespace testing_support
