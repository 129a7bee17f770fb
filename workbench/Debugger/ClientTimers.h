#pragma once
// The debugger client's timers, made through a factory so that tests can fire them by hand.
#include <chrono>
#include <functional>
#include <memory>

namespace workbench {

class ClientTimer {
public:
    virtual ~ClientTimer() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool active() const = 0;
};

class ClientTimers {
public:
    virtual ~ClientTimers() = default;
    // A stopped timer that calls fire every interval once started.
    virtual std::unique_ptr<ClientTimer> make(std::chrono::milliseconds interval, std::function<void()> fire) = 0;
};

// Timers of the Qt event loop.
class QtClientTimers : public ClientTimers {
public:
    std::unique_ptr<ClientTimer> make(std::chrono::milliseconds interval, std::function<void()> fire) override;
};

} // namespace workbench
