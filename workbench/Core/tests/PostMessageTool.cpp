// A second process for the tests: posts main-window messages to an endpoint.
//   workbench_post_message <endpoint> <message> [<wParam> [<lParam>]]
//   workbench_post_message --reply <endpoint>   posts the reply request with its own endpoint
//                                               and exits 0 once the answer came
#include "platform/Endpoint.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

uint32_t number(const char* text)
{
    return static_cast<uint32_t>(std::strtoul(text, nullptr, 0));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::string(argv[1]) == "--reply") {
        platform::EndpointReceiver own;
        if (!platform::postMessage(number(argv[2]), platform::WM_USER + 9, own.id(), 0))
            return 2;
        const auto answer = own.waitFor(std::chrono::seconds(30));
        return answer && answer->msg == platform::WM_USER && answer->wParam == 0 ? 0 : 3;
    }
    if (argc < 3) {
        std::cerr << "usage: workbench_post_message <endpoint> <message> [<wParam> [<lParam>]]\n";
        return 1;
    }
    const uint32_t wParam = argc > 3 ? number(argv[3]) : 0;
    const uint32_t lParam = argc > 4 ? number(argv[4]) : 0;
    return platform::postMessage(number(argv[1]), number(argv[2]), wParam, lParam) ? 0 : 2;
}
