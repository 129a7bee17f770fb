#pragma once
// What the two link sessions share: their block file, opened once and kept (Java threads may
// call in while another one attaches), and typed access to the block in it.
#include "LinkBlockFile.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace linkcore {

template <class Block>
class LinkSession {
public:
    LinkSession(const LinkSession&) = delete;
    LinkSession& operator=(const LinkSession&) = delete;

    bool mapped() const { return mapped_.load(std::memory_order_acquire); }
    std::string blockPath() const { return mapped() ? file_->path() : std::string(); }

    // The Java side: opens the block (until it has succeeded once); throws
    // platform::SharedBlockError when it cannot.
    void attach() { open(false); }

protected:
    explicit LinkSession(const LinkBlockName& name) : name_(name) {}
    ~LinkSession() = default;

    Block& block() { return *static_cast<Block*>(file_->data()); }

    void open(bool forWorkbench)
    {
        std::lock_guard lock(opening_);
        if (file_)
            return;
        file_ = forWorkbench ? LinkBlockFile::openForWorkbench(name_) : LinkBlockFile::openForPeer(name_);
        mapped_.store(true, std::memory_order_release);
    }

    std::unique_ptr<LinkBlockFile> file_;

private:
    const LinkBlockName& name_;
    std::atomic<bool> mapped_{false};
    std::mutex opening_;
};

} // namespace linkcore
