#pragma once
// Children the workbench starts and does not wait for (browsers, the applet host, programs in
// their console): each is watched from the event loop and reaped as soon as it ends, so none is
// left a zombie, and its owner hears of the end with the exit code and how long it ran.
#include "platform/Process.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <sys/types.h>
#include <vector>

namespace workbench {

class ProcessWatch : public QObject {
    Q_OBJECT
public:
    // exitCode as platform::Process gives it; ranFor: from the start to the end seen.
    using Ended = std::function<void(int exitCode, std::chrono::steady_clock::duration ranFor)>;

    ProcessWatch();
    // Children still running are handed to the background reaper; nobody hears of their end.
    ~ProcessWatch() override;

    // Starts the child and watches it; onEnd is called once, from the event loop, after it has
    // been reaped. Throws platform::ProcessError when it cannot be started.
    pid_t start(const platform::ProcessStart& how, Ended onEnd);

    // The children still running (not reaped yet).
    int running() const { return static_cast<int>(runs_.size()); }
    bool watches(pid_t pid) const;

    // Ends the child's process group while it is unreaped and reaps it; its owner is not called.
    // The child's exit code; nothing when the watch has no such child.
    std::optional<int> terminate(pid_t pid);

private:
    struct Run;
    void endSeen(Run* run);

    std::vector<std::unique_ptr<Run>> runs_;
};

} // namespace workbench
