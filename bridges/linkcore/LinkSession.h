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

    // The pending command, for the Java side; remembered so that only it can be answered.
    int retrievePendingCommand()
    {
        if (!mapped())
            return 0;
        auto guard = file_->block().lock();
        const Block& b = block();
        retrievedSequence_ = b.command != 0 ? b.commandSequence : 0;
        return b.command;
    }

    // Answers the command last retrieved while it is still the pending one (compare and clear),
    // then runs answered(block, command number) under the lock; a reply to a command that the
    // workbench has replaced meanwhile is dropped.
    template <class Answered>
    void answerPendingCommand(int reply, Answered answered)
    {
        if (!mapped())
            return;
        auto guard = file_->block().lock();
        Block& b = block();
        if (b.command == 0 || retrievedSequence_ == 0 || b.commandSequence != retrievedSequence_)
            return;
        b.reply = reply;
        b.command = 0;
        answered(b, retrievedSequence_);
        retrievedSequence_ = 0;
    }

    std::unique_ptr<LinkBlockFile> file_;

private:
    decltype(Block::commandSequence) retrievedSequence_ = 0;
    const LinkBlockName& name_;
    std::atomic<bool> mapped_{false};
    std::mutex opening_;
};

} // namespace linkcore
