#pragma once
// One process's view of the debug link: the workbench's entries and the server's native
// methods, each a guarded access to the shared block. The exported entries use the process's
// single session; tests open further sessions to play the other side.
#include "DebugLinkBlock.h"

#include "LinkSession.h"

#include "platform/Endpoint.h"

#include <string>
#include <string_view>

namespace debuglink {

class DebugLinkSession : public linkcore::LinkSession<DebugLinkBlock> {
public:
    // The value Get_Char_Of_String gives without a block or text to read.
    static constexpr char16_t NoCharacter = 10;

    DebugLinkSession();
    ~DebugLinkSession();

    // The workbench's side. initialize throws platform::SharedBlockError.
    void initialize(platform::EndpointId window);
    int serverStarted();
    void setClientCommand(int code);
    int serverMessage();
    void setJavaArgs(std::string_view text);
    void setVerbose(int flag);
    void setClassArgs(std::string_view text);
    void setBreakPointLine(int line);
    // The oldest event's code (0 with none) and its text.
    int takeCallback(std::string& text);
    void setClassSpecName(std::string_view text);

    // The server's side (it opens the block with attach()).
    int breakPointLine();
    // The UTF-16 unit at index of text 1 (interpreter arguments), 2 (class and arguments) or
    // 3 (class-spec name); 0 after the text; NoCharacter for another which or an index
    // outside the field.
    char16_t charOfString(int which, int index);
    bool debugVerbose();
    int qxStarted(); // attaches, then whether the workbench is ready
    // The pending command; the server answers it with sendMessage.
    int retrieveCommand();
    // Answers the command last retrieved, if it is still the pending one, and posts WM_USER+1
    // (reply, command number) to the workbench's window; a reply to a command that the
    // workbench has replaced meanwhile is dropped.
    void sendMessage(int reply);
    void markServerStarted();
    // Queues the event and announces it with WM_USER, releasing the lock at once; false when
    // the queue stayed full and it was dropped.
    bool setCallback(std::string_view text, int code);
};

// The session behind the exported entries and native methods of this process.
DebugLinkSession& processSession();

} // namespace debuglink
