#pragma once
// One process's view of the design link: the workbench's entries and the designer's native
// methods, each a guarded access to the shared block. The exported entries use the process's
// single session; tests open further sessions to play the other side.
#include "DesignLinkBlock.h"

#include "LinkSession.h"

#include "platform/Endpoint.h"

#include <string>
#include <string_view>

namespace designlink {

constexpr std::int32_t NoCallback = -1;

class DesignLinkSession : public linkcore::LinkSession<DesignLinkBlock> {
public:
    DesignLinkSession();
    ~DesignLinkSession();

    // The workbench's side. initialize throws platform::SharedBlockError.
    void initialize(platform::EndpointId window);
    int formStarted();
    // Gives the command's number (0 when not open).
    std::uint32_t setFormCommand(int code);
    void setFormString(int slot, std::string_view text);
    int formMessage();
    // The oldest callback's code (NoCallback with none) and its text.
    int takeCallback(std::string& text);

    // The designer's side (it opens the block with attach()).
    // The UTF-16 unit at index of form-string slot; 0 after the text, for another slot, an
    // index outside the field, or without a block.
    char16_t charOfString(int slot, int index);
    int retrieveCommand();
    // Answers the command last retrieved, if it is still the pending one, and posts WM_USER+1
    // (reply, command number); a reply to a replaced command is dropped.
    void sendMessage(int reply);
    bool setCallback(std::string_view text, int code);
    void vfStarted(); // attaches, then form started := 1
};

DesignLinkSession& processSession();

} // namespace designlink
