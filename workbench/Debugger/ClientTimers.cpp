/*
 * Backs the debugger client's timers with QTimer: make hands out a stopped, repeating timer whose
 * timeout runs the callback.
 */
#include "workbench/Debugger/ClientTimers.h"

#include <QTimer>

namespace workbench {

namespace {

class QtClientTimer : public ClientTimer {
public:
    QtClientTimer(std::chrono::milliseconds interval, std::function<void()> fire)
    {
        timer_.setInterval(interval);
        // The connection names no receiver object, so it lasts until timer_ is destroyed.
        QObject::connect(&timer_, &QTimer::timeout, std::move(fire));
    }
    void start() override { timer_.start(); }
    void stop() override { timer_.stop(); }
    bool active() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

} // namespace

std::unique_ptr<ClientTimer> QtClientTimers::make(std::chrono::milliseconds interval, std::function<void()> fire)
{
    return std::make_unique<QtClientTimer>(interval, std::move(fire));
}

} // namespace workbench
