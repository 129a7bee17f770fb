#pragma once
// For tests and benchmarks that drive the real main window with the program's commands: links
// that hand the window those commands and nothing else, and message boxes that answer from a
// script and can run something while a box is up.
#include "platform/MessageBox.h"
#include "workbench/Core/MainFormLinks.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace workbench::testing {

class CommandLinks : public MainFormLinks {
public:
    // language: the window's interface language (1 German, 2 English; 0 leaves its texts as made).
    explicit CommandLinks(WorkbenchCommands& commands, int language = 0) : commands_(commands), language_(language) {}
    WorkbenchCommands& commands() override { return commands_; }
    TGeneralOption GetGeneralOptions() override { return {}; }
    int InterfaceLanguage() override { return language_; }
    void RegisterFileTypes(const TGeneralOption&) override {}
    void FormActivate() override {}
    void openHelpPage(const std::string&) override {}
    bool postMessage(uint32_t, uint32_t, uint32_t, uint32_t) override { return false; }
    std::unique_ptr<AnimationPlayer> createAnimationPlayer(QWidget*) override { return nullptr; }

private:
    WorkbenchCommands& commands_;
    int language_;
};

class HookedBoxes : public platform::ScriptedMessageBoxes {
public:
    std::function<void()> whileShown;
    int show(platform::WindowRef owner, const std::string& text, const std::string& caption, int style) override
    {
        if (auto hook = std::exchange(whileShown, nullptr))
            hook();
        return ScriptedMessageBoxes::show(owner, text, caption, style);
    }
};

} // namespace workbench::testing
