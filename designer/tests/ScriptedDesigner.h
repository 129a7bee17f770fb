#pragma once
// The designer's side of the design link played by a thread of the test program, answering each
// command by a script and sending callbacks like the Java designer does.
#include "DesignerRun.h"

#include "DesignLinkSession.h"
#include "LinkText.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <ostream>
#include <thread>

namespace design_testing {

using namespace std::chrono_literals;

struct Received {
    int code;
    std::string slot0;
    std::string slot1;
    std::string slot2;
    bool operator==(const Received&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Received& r)
{
    return out << r.code << " [" << r.slot0 << "] [" << r.slot1 << "] [" << r.slot2 << "]";
}

struct Answer {
    int reply = 0;
    std::vector<Callback> after = {}; // sent once the answer is out
    bool silent = false;              // never answered
    std::chrono::milliseconds delay = {};
};

// The designer's side of the link on a thread of its own, answering by a script.
class ScriptedDesigner {
public:
    using Script = std::function<Answer(const Received&)>;

    explicit ScriptedDesigner(Script script = [](const Received&) { return Answer{}; }) : script_(std::move(script))
    {
        link_.vfStarted();
        thread_ = std::thread([this] { serve(); });
    }
    ~ScriptedDesigner()
    {
        stop_ = true;
        thread_.join();
    }

    std::vector<Received> received()
    {
        std::lock_guard lock(mutex_);
        return received_;
    }
    // The commands seen, by code only.
    std::vector<int> codes()
    {
        std::vector<int> result;
        for (const Received& r : received())
            result.push_back(r.code);
        return result;
    }
    // Set while a command is being answered: the workbench must not post another meanwhile.
    bool overlapped() const { return overlapped_; }
    // A callback of the user's own doing, sent now.
    void callback(int code, const std::string& text) { link_.setCallback(text, code); }

private:
    std::string slot(int index)
    {
        std::u16string text;
        for (int i = 0; char16_t c = link_.charOfString(index, i); ++i)
            text += c;
        return linkcore::utf16ToUtf8(text);
    }

    void serve()
    {
        int silentCode = 0;
        while (!stop_) {
            const int code = link_.retrieveCommand();
            if (code == 0 || code == silentCode) {
                std::this_thread::sleep_for(1ms);
                continue;
            }
            silentCode = 0;
            const Received r{code, slot(0), slot(1), slot(2)};
            {
                std::lock_guard lock(mutex_);
                received_.push_back(r);
            }
            const Answer answer = script_(r);
            if (answer.silent) {
                silentCode = code;
                continue;
            }
            const auto until = std::chrono::steady_clock::now() + answer.delay;
            while (std::chrono::steady_clock::now() < until) {
                if (link_.retrieveCommand() != code)
                    overlapped_ = true;
                std::this_thread::sleep_for(1ms);
            }
            link_.sendMessage(answer.reply);
            for (const auto& [callbackCode, text] : answer.after)
                link_.setCallback(text, callbackCode);
        }
    }

    Script script_;
    designlink::DesignLinkSession link_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> overlapped_{false};
    std::mutex mutex_;
    std::vector<Received> received_;
};

} // namespace design_testing
