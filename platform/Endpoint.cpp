#include "platform/Endpoint.h"

#include "platform/Paths.h"
#include "platform/ProgramDirs.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::size_t RecordSize = 12;

// pid_max is at most 2^22, so a process's further ids pid | n << 22 never meet another
// process's ids.
constexpr unsigned PidBits = 22;
constexpr unsigned MaxFurtherIds = (1u << (32 - PidBits)) - 1;

std::atomic<unsigned> nextIdIndex{0};

std::optional<sockaddr_un> addressOf(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path))
        return std::nullopt;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

int newSocket()
{
    return ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
}

// A socket file that nobody receives on any more (its process died).
bool isStale(const sockaddr_un& address)
{
    const int probe = newSocket();
    if (probe < 0)
        return false;
    const bool refused = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0
        && errno == ECONNREFUSED;
    ::close(probe);
    return refused;
}

std::string endpointPathIn(const std::string& directory, EndpointId id)
{
    return joinPath(directory, "endpoint-" + std::to_string(id));
}

} // namespace

std::string endpointPath(EndpointId id)
{
    return endpointPathIn(tempDirectory(), id);
}

bool postMessage(EndpointId target, std::uint32_t msg, std::uint32_t wParam, std::uint32_t lParam)
{
    if (target == 0)
        return false;
    std::string path;
    try {
        path = endpointPath(target);
    } catch (const TempDirError&) {
        return false;
    }
    const auto address = addressOf(path);
    if (!address)
        return false;
    const int socket = newSocket();
    if (socket < 0)
        return false;
    const std::uint32_t record[3] = {msg, wParam, lParam};
    ssize_t sent;
    do {
        sent = ::sendto(socket, record, RecordSize, MSG_DONTWAIT | MSG_NOSIGNAL,
                        reinterpret_cast<const sockaddr*>(&*address), sizeof(*address));
    } while (sent < 0 && errno == EINTR);
    ::close(socket);
    return sent == static_cast<ssize_t>(RecordSize);
}

EndpointReceiver::EndpointReceiver()
{
    const std::string directory = tempDirectory();
    const std::uint32_t pid = static_cast<std::uint32_t>(::getpid());
    socket_ = newSocket();
    if (socket_ < 0)
        throw EndpointError(std::string("cannot create an endpoint socket: ") + std::strerror(errno));

    for (;;) {
        const unsigned index = nextIdIndex.fetch_add(1);
        if (index > MaxFurtherIds)
            break;
        const EndpointId id = pid | (index << PidBits);
        const std::string path = endpointPathIn(directory, id);
        const auto address = addressOf(path);
        if (!address) {
            ::close(socket_);
            throw EndpointError("the endpoint path is too long: " + path);
        }
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (::bind(socket_, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) == 0) {
                id_ = id;
                path_ = path;
                return;
            }
            if (errno != EADDRINUSE) {
                const int error = errno;
                ::close(socket_);
                throw EndpointError("cannot bind the endpoint " + path + ": " + std::strerror(error));
            }
            if (!isStale(*address))
                break;
            ::unlink(path.c_str());
        }
    }
    ::close(socket_);
    throw EndpointError("no endpoint id is free in " + directory);
}

EndpointReceiver::~EndpointReceiver()
{
    ::close(socket_);
    ::unlink(path_.c_str());
}

std::optional<EndpointMessage> EndpointReceiver::take()
{
    for (;;) {
        std::uint32_t record[4] = {};
        const ssize_t received = ::recv(socket_, record, sizeof(record), MSG_DONTWAIT);
        if (received < 0 && errno == EINTR)
            continue;
        if (received < 0)
            return std::nullopt;
        if (received == static_cast<ssize_t>(RecordSize))
            return EndpointMessage{record[0], record[1], record[2]};
        // A record of another size is no message of ours: skip it.
    }
}

std::optional<EndpointMessage> EndpointReceiver::waitFor(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (auto message = take())
            return message;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        pollfd watch{socket_, POLLIN, 0};
        ::poll(&watch, 1, static_cast<int>(left.count()));
    }
}

} // namespace platform
