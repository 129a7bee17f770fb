#pragma once
// The workbench's end of the design link for the tests of the Java designer: the designer runs
// for real (the kit's java, lib of the program tree), this process sends its commands through
// designlink and collects its answers and callbacks from its own endpoint.
#include "JavaKit.h"

#include "bridges/designlink/DesignLink.h"
#include "platform/Endpoint.h"
#include "platform/FileIO.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/ProgramDirs.h"
#include "platform/testing/ScratchDir.h"

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace design_testing {

using Callback = std::pair<int, std::string>;

// One scratch environment for the test program: the design link's block is opened once per
// process, in the temporary directory of that moment.
inline testing_support::ScratchEnvironment& linkEnvironment()
{
    static auto* environment = new testing_support::ScratchEnvironment;
    return *environment;
}

struct DesignerOptions {
    bool headless = false;
    std::vector<std::pair<std::string, std::string>> environment = {};
};

class DesignerRun {
public:
    explicit DesignerRun(DesignerOptions options = {})
    {
        VF_Initialize_DLL(window_.id());
        output_ = scratch_.file("designer.out");
        errors_ = scratch_.file("designer.err");
        platform::ProcessStart how;
        how.program = platform::joinPath(javaKit(), "bin/java");
        how.arguments = {"-Djava.library.path=" + platform::withoutTrailingSeparator(platform::programDirectory())};
        if (options.headless)
            how.arguments.push_back("-Djava.awt.headless=true");
        how.arguments.insert(how.arguments.end(), {"-classpath", platform::programPath("lib"), "VisualForm"});
        how.workingDirectory = linkEnvironment().tempDir();
        how.standardOutput = output_;
        how.standardError = errors_;
        how.environment = options.environment;
        how.environment.emplace_back("LC_ALL", "C.UTF-8");
        process = platform::Process::start(how);
    }
    ~DesignerRun() { process.terminate(); }

    // Sends a command and waits for its answer (nothing after the time-out).
    std::optional<int> send(int code, const std::vector<std::string>& slots = {},
                            std::chrono::milliseconds timeout = std::chrono::seconds(60))
    {
        for (size_t slot = 0; slot < slots.size(); ++slot)
            VF_Set_Form_String(static_cast<int>(slot), slots[slot].c_str());
        const std::uint32_t number = VF_Set_Form_Command(code);
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            const auto message = window_.waitFor(std::chrono::milliseconds(50));
            if (!message)
                continue;
            if (message->msg == platform::WM_USER)
                takeCallback();
            else if (message->msg == platform::WM_USER + 1 && message->lParam == number)
                return static_cast<int>(message->wParam);
        }
        return std::nullopt;
    }

    // Waits until count callbacks have come (or the time-out) and hands them over.
    std::vector<Callback> callbacks(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(30))
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (received_.size() < count && std::chrono::steady_clock::now() < deadline)
            if (const auto message = window_.waitFor(std::chrono::milliseconds(50)); message && message->msg == platform::WM_USER)
                takeCallback();
        return std::exchange(received_, {});
    }

    // Callbacks that came without being waited for.
    std::vector<Callback> pendingCallbacks() { return callbacks(0, std::chrono::milliseconds(300)); }

    std::string output() const { return platform::readFileBytes(output_).value_or(""); }
    std::string errors() const { return platform::readFileBytes(errors_).value_or(""); }

    platform::Process process;

private:
    // Every callback waiting, so that none stays behind an announcement that got lost.
    void takeCallback()
    {
        char buffer[255];
        for (int code; (code = VF_Get_Callback(buffer)) != VF_NO_CALLBACK;)
            received_.emplace_back(code, buffer);
    }

    // First: the endpoint lives in the temporary directory of the link.
    testing_support::ScratchEnvironment& environment_ = linkEnvironment();
    testing_support::ScratchDir scratch_;
    platform::EndpointReceiver window_;
    std::string output_;
    std::string errors_;
    std::vector<Callback> received_;
};

} // namespace design_testing
