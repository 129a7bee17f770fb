#pragma once
// An endpoint whose process died without removing its socket file, as after a crash.
#include "platform/Endpoint.h"

#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

// Makes the endpoint in a child process that ends without destroying it; its id (0 on failure).
inline platform::EndpointId leaveDeadEndpoint()
{
    int idPipe[2];
    if (::pipe(idPipe) != 0)
        return 0;
    const pid_t child = ::fork();
    if (child == 0) {
        const platform::EndpointId id = (new platform::EndpointReceiver)->id(); // never destroyed
        (void)!::write(idPipe[1], &id, sizeof(id));
        ::_exit(0);
    }
    ::close(idPipe[1]);
    platform::EndpointId id = 0;
    if (child < 0 || ::read(idPipe[0], &id, sizeof(id)) != static_cast<ssize_t>(sizeof(id)))
        id = 0;
    ::close(idPipe[0]);
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    return id;
}

} // namespace testing_support
