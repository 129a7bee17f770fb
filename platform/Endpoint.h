#pragma once
// Endpoints: what a window handle is when another process posts a message to it.
//
// An endpoint id is a 32-bit number naming an AF_UNIX datagram socket "endpoint-<id>" (mode
// 0600) in the private temporary directory. Any process of the user posts (msg, wParam, lParam)
// to it as one 12-byte record; the owner's receiver takes one record at a time and drops records
// whose sender is another user. The first receiver of a process gets the process id as its id,
// further receivers get ids no other live process uses.
//
// A thread of the receiver takes the records from the socket as they come and keeps them, in
// order, until the owner takes them, so a burst of posts finds room while the owner is busy.
//
// Typical use in a window: own an EndpointReceiver, hand its id() to whoever posts to the
// window (the bridge libraries store it in their blocks), and let an EndpointNotifier
// (platform/qt) dispatch the records in the Qt event loop, also inside nested waits.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace platform {

using EndpointId = std::uint32_t;

constexpr std::uint32_t WM_USER = 0x400;

struct EndpointMessage {
    std::uint32_t msg = 0;
    std::uint32_t wParam = 0;
    std::uint32_t lParam = 0;
    bool operator==(const EndpointMessage&) const = default;
};

class EndpointError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The socket path of an endpoint in the private temporary directory.
std::string endpointPath(EndpointId id);

// How long a post waits for room while the receiver's queue is full.
constexpr std::chrono::milliseconds PostWait{10000};

// Posts one message to the endpoint, from any process. While the receiver's queue is full the
// post waits for room, at most PostWait; messages one thread posts arrive in the order posted.
// False when nobody receives there (no such endpoint, id 0) or the wait ran out.
bool postMessage(EndpointId target, std::uint32_t msg, std::uint32_t wParam = 0, std::uint32_t lParam = 0);

// Removes the endpoint sockets in the directory that nobody receives on any more (their
// workbench died): the user's own sockets named "endpoint-<id>" only.
void removeDeadEndpoints(const std::string& directory);

// A seam for tests: a hook called with a new endpoint's id the moment its name is bound, when
// any process of the user may post to it already. No hook is set in the program.
namespace endpointseam {
using BoundHook = std::function<void(EndpointId id)>;
void setBoundHook(BoundHook hook);
} // namespace endpointseam

class EndpointReceiver {
public:
    // Creates a new endpoint; throws EndpointError when no socket can be bound.
    EndpointReceiver();
    ~EndpointReceiver();
    EndpointReceiver(const EndpointReceiver&) = delete;
    EndpointReceiver& operator=(const EndpointReceiver&) = delete;

    EndpointId id() const { return id_; }
    // Readable while a message waits: for event loops that watch descriptors.
    int fileDescriptor() const;

    // The oldest waiting message, without blocking.
    std::optional<EndpointMessage> take();
    // The oldest message, waiting for one at most timeout.
    std::optional<EndpointMessage> waitFor(std::chrono::milliseconds timeout);

    // How many records the receiver keeps for its owner; beyond that, posts wait in the socket.
    static constexpr std::size_t MaxKept = 65536;

    struct Inbox;

private:
    void startReading();

    EndpointId id_ = 0;
    int socket_ = -1;
    std::string path_;
    std::unique_ptr<Inbox> inbox_;
};

} // namespace platform
