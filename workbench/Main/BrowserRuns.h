#pragma once
// The browsers the help and browser commands start. Each one is watched until it ends and is
// reaped then, so none is left a zombie. A browser that cannot be started, or that fails within
// its first seconds (xdg-open with no browser behind it, a program that is no browser), shows
// the catalogue's browser-not-found box; a later end, whatever its code, shows nothing.
#include <QObject>

#include <chrono>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace workbench {

class BrowserRuns : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kStartWindow{10000};

    explicit BrowserRuns(std::chrono::milliseconds startWindow = kStartWindow);
    ~BrowserRuns() override;

    // Starts the browser with the arguments; its process id, or -1 when it could not be started
    // (the box has been shown).
    pid_t start(const std::string& browser, const std::vector<std::string>& arguments);

    // The browsers still running.
    int running() const { return static_cast<int>(runs_.size()); }

private:
    struct Run;
    void ended(Run* run);
    static void showNotFound();

    std::chrono::milliseconds startWindow_;
    std::vector<std::unique_ptr<Run>> runs_;
};

} // namespace workbench
