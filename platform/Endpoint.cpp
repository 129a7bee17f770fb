#include "platform/Endpoint.h"

#include "platform/Paths.h"
#include "platform/ProgramDirs.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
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

constexpr std::string_view EndpointPrefix = "endpoint-";

std::string endpointPathIn(const std::string& directory, EndpointId id)
{
    return joinPath(directory, std::string(EndpointPrefix) + std::to_string(id));
}

// The sender's credentials come with every datagram (SO_PASSCRED on the receiver).
bool sentByThisUser(msghdr& message)
{
    for (cmsghdr* part = CMSG_FIRSTHDR(&message); part; part = CMSG_NXTHDR(&message, part)) {
        if (part->cmsg_level == SOL_SOCKET && part->cmsg_type == SCM_CREDENTIALS) {
            ucred sender {};
            std::memcpy(&sender, CMSG_DATA(part), sizeof(sender));
            return sender.uid == ::getuid();
        }
    }
    return false;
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
    // A blocking send waits while the receiver's queue is full; the timeout bounds the wait.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(PostWait);
    const timeval wait{static_cast<time_t>(seconds.count()),
                       static_cast<suseconds_t>(std::chrono::duration_cast<std::chrono::microseconds>(PostWait - seconds).count())};
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof(wait));
    const std::uint32_t record[3] = {msg, wParam, lParam};
    const auto deadline = std::chrono::steady_clock::now() + PostWait;
    ssize_t sent;
    do {
        sent = ::sendto(socket, record, RecordSize, MSG_NOSIGNAL,
                        reinterpret_cast<const sockaddr*>(&*address), sizeof(*address));
    } while (sent < 0 && errno == EINTR && std::chrono::steady_clock::now() < deadline);
    ::close(socket);
    return sent == static_cast<ssize_t>(RecordSize);
}

void removeDeadEndpoints(const std::string& directory)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(EndpointPrefix) || name.size() == EndpointPrefix.size()
            || name.find_first_not_of("0123456789", EndpointPrefix.size()) != std::string::npos)
            continue;
        const std::string path = entry.path().string();
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode) || info.st_uid != ::getuid())
            continue;
        const auto address = addressOf(path);
        if (address && isStale(*address))
            ::unlink(path.c_str());
    }
}

// The records taken from the socket, until the owner takes them. The reader thread and take()
// both receive under the mutex, so the order stays. `ready` is an eventfd that is readable
// exactly while records are kept; `stop` ends the reader.
struct EndpointReceiver::Inbox {
    std::mutex mutex;
    std::condition_variable room;
    std::deque<EndpointMessage> kept;
    bool stopping = false;
    int ready = -1;
    int stop = -1;
    std::thread reader;

    ~Inbox()
    {
        if (ready >= 0)
            ::close(ready);
        if (stop >= 0)
            ::close(stop);
    }
};

namespace {

// One record from the socket without blocking; records of another size or from another user are
// skipped. Nothing when the socket holds no more.
std::optional<EndpointMessage> receiveRecord(int socket)
{
    for (;;) {
        std::uint32_t record[4] = {};
        iovec data{record, sizeof(record)};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))];
        msghdr message{};
        message.msg_iov = &data;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof(control);
        const ssize_t received = ::recvmsg(socket, &message, MSG_DONTWAIT);
        if (received < 0 && errno == EINTR)
            continue;
        if (received < 0)
            return std::nullopt;
        if (received == static_cast<ssize_t>(RecordSize) && sentByThisUser(message))
            return EndpointMessage{record[0], record[1], record[2]};
    }
}

void signal(int eventFile)
{
    const std::uint64_t one = 1;
    while (::write(eventFile, &one, sizeof(one)) < 0 && errno == EINTR) {
    }
}

// Moves the records waiting in the socket into the inbox, in order; the caller holds its mutex.
void keepWaitingRecords(int socket, EndpointReceiver::Inbox& inbox)
{
    while (inbox.kept.size() < EndpointReceiver::MaxKept) {
        const auto message = receiveRecord(socket);
        if (!message)
            return;
        inbox.kept.push_back(*message);
        if (inbox.kept.size() == 1)
            signal(inbox.ready);
    }
}

void readRecords(int socket, EndpointReceiver::Inbox& inbox);

endpointseam::BoundHook boundHook;

} // namespace

void endpointseam::setBoundHook(BoundHook hook)
{
    boundHook = std::move(hook);
}

EndpointReceiver::EndpointReceiver()
{
    const std::string directory = tempDirectory();
    const std::uint32_t pid = static_cast<std::uint32_t>(::getpid());
    socket_ = newSocket();
    if (socket_ < 0)
        throw EndpointError(std::string("cannot create an endpoint socket: ") + std::strerror(errno));
    // The sender's credentials come with every record, also with one posted the moment the name
    // appears: a record sent before the socket asked for them carries none, and is dropped as
    // another user's.
    const int one = 1;
    if (::setsockopt(socket_, SOL_SOCKET, SO_PASSCRED, &one, sizeof(one)) != 0) {
        const int error = errno;
        ::close(socket_);
        throw EndpointError(std::string("cannot make private an endpoint socket: ") + std::strerror(error));
    }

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
                if (boundHook)
                    boundHook(id_);
                startReading();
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

void EndpointReceiver::startReading()
{
    auto fail = [&](const std::string& what) {
        const int error = errno;
        inbox_.reset();
        ::close(socket_);
        ::unlink(path_.c_str());
        throw EndpointError(what + " " + path_ + ": " + std::strerror(error));
    };
    // The socket file follows the umask when it is made: for the user alone, always.
    if (::chmod(path_.c_str(), 0600) != 0)
        fail("cannot make private the endpoint");
    inbox_ = std::make_unique<Inbox>();
    inbox_->ready = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    inbox_->stop = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (inbox_->ready < 0 || inbox_->stop < 0)
        fail("cannot watch the endpoint");
    try {
        inbox_->reader = std::thread(readRecords, socket_, std::ref(*inbox_));
    } catch (const std::system_error&) {
        fail("cannot start the reader of the endpoint");
    }
}

namespace {

void readRecords(int socket, EndpointReceiver::Inbox& inbox)
{
    for (;;) {
        pollfd watch[2] = {{socket, POLLIN, 0}, {inbox.stop, POLLIN, 0}};
        if (::poll(watch, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (watch[1].revents != 0)
            return;
        std::unique_lock lock(inbox.mutex);
        // A full inbox leaves the records in the socket, where the posts wait for room.
        inbox.room.wait(lock, [&] { return inbox.kept.size() < EndpointReceiver::MaxKept || inbox.stopping; });
        if (inbox.stopping)
            return;
        keepWaitingRecords(socket, inbox);
    }
}

} // namespace

EndpointReceiver::~EndpointReceiver()
{
    {
        std::lock_guard lock(inbox_->mutex);
        inbox_->stopping = true;
    }
    inbox_->room.notify_all();
    signal(inbox_->stop);
    inbox_->reader.join();
    ::close(socket_);
    ::unlink(path_.c_str());
}

int EndpointReceiver::fileDescriptor() const
{
    return inbox_->ready;
}

std::optional<EndpointMessage> EndpointReceiver::take()
{
    std::lock_guard lock(inbox_->mutex);
    // Records the reader has not reached yet count too: a message posted before is there.
    keepWaitingRecords(socket_, *inbox_);
    if (inbox_->kept.empty())
        return std::nullopt;
    const EndpointMessage message = inbox_->kept.front();
    inbox_->kept.pop_front();
    if (inbox_->kept.empty()) {
        std::uint64_t count;
        while (::read(inbox_->ready, &count, sizeof(count)) < 0 && errno == EINTR) {
        }
    }
    inbox_->room.notify_one();
    return message;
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
        pollfd watch{inbox_->ready, POLLIN, 0};
        ::poll(&watch, 1, static_cast<int>(left.count()));
    }
}

} // namespace platform
