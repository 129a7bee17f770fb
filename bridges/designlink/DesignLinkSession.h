#pragma once
// One process's view of the design link: the workbench's entries and the designer's native
// methods, each a guarded access to the shared block. The exported entries use the process's
// single session; tests open further sessions to play the other side.
#include "DesignLinkBlock.h"

#include "platform/Endpoint.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace linkcore {
class LinkBlockFile;
}

namespace designlink {

constexpr std::int32_t NoCallback = -1;

class DesignLinkSession {
public:
    DesignLinkSession();
    ~DesignLinkSession();
    DesignLinkSession(const DesignLinkSession&) = delete;
    DesignLinkSession& operator=(const DesignLinkSession&) = delete;

    bool mapped() const { return mapped_.load(std::memory_order_acquire); }
    std::string blockPath() const;

    // The workbench's side. initialize throws platform::SharedBlockError.
    void initialize(platform::EndpointId window);
    int formStarted();
    // Gives the command's number (0 when not open).
    std::uint32_t setFormCommand(int code);
    void setFormString(int slot, std::string_view text);
    int formMessage();
    // The oldest callback's code (NoCallback with none) and its text.
    int takeCallback(std::string& text);

    // The designer's side. attach opens the block (until it has succeeded once) and throws
    // platform::SharedBlockError when it cannot.
    void attach();
    // The UTF-16 unit at index of form-string slot; 0 after the text, for another slot, an
    // index outside the field, or without a block.
    char16_t charOfString(int slot, int index);
    int retrieveCommand();
    // Answers the command last retrieved, if it is still the pending one, and posts WM_USER+1
    // (reply, command number); a reply to a replaced command is dropped.
    void sendMessage(int reply);
    bool setCallback(std::string_view text, int code);
    void vfStarted(); // attaches, then form started := 1

private:
    DesignLinkBlock& block();

    // Opened once and kept: Java threads may call in while another one attaches.
    void open(bool forWorkbench);

    std::unique_ptr<linkcore::LinkBlockFile> file_;
    std::atomic<bool> mapped_{false};
    std::mutex opening_;
    std::uint32_t retrievedSequence_ = 0;
};

DesignLinkSession& processSession();

} // namespace designlink
