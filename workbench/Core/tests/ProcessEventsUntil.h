#pragma once
// Pumps the event loop until a condition holds (or a generous bound passes).
#include <QCoreApplication>

#include <chrono>
#include <thread>

namespace workbench::testing {

template <typename Condition>
bool processEventsUntil(Condition condition)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace workbench::testing
