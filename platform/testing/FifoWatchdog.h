#pragma once
// Opens a FIFO for writing after a while unless dismissed first, so a reader stuck waiting for a
// writer gets an empty file instead of waiting for ever: a test fails instead of hanging.
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

namespace testing_support {

class FifoWatchdog {
public:
    explicit FifoWatchdog(std::string fifo, std::chrono::seconds patience = std::chrono::seconds(5))
        : thread_([this, fifo = std::move(fifo), patience] {
              std::unique_lock lock(mutex_);
              if (wake_.wait_for(lock, patience, [this] { return dismissed_; }))
                  return;
              const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
              if (fd >= 0)
                  ::close(fd);
          })
    {
    }
    ~FifoWatchdog()
    {
        {
            std::lock_guard lock(mutex_);
            dismissed_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool dismissed_ = false;
    std::thread thread_;
};

} // namespace testing_support
