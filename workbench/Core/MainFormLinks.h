#pragma once
// What the main window reaches outside itself: the settings it is created with, the commands of
// the other windows, the browser, other processes' endpoints and the animation player. The
// program wires them to the libraries; widget tests record them.
#include "editor/settings/TVars.h"
#include "workbench/Core/AnimationPlayer.h"
#include "workbench/Core/WorkbenchCommands.h"

#include <cstdint>
#include <memory>
#include <string>

class QWidget;

namespace workbench {

class MainFormLinks {
public:
    virtual ~MainFormLinks() = default;

    virtual WorkbenchCommands& commands() = 0;
    virtual TGeneralOption GetGeneralOptions() = 0;
    // The interface language of the settings (1 German, 2 English), read when the window is
    // created, so its texts are right from its first showing.
    virtual int InterfaceLanguage() = 0;
    virtual void RegisterFileTypes(const TGeneralOption& options) = 0;

    // The start-up sequence's handling of an activation of the main window.
    virtual void FormActivate() = 0;

    // Opens a help page (or the reference help) in the browser.
    virtual void openHelpPage(const std::string& path) = 0;
    // Posts a message to another process's endpoint; false when nobody receives there.
    virtual bool postMessage(uint32_t endpoint, uint32_t message, uint32_t wParam, uint32_t lParam) = 0;
    // The player shown in the animation panel.
    virtual std::unique_ptr<AnimationPlayer> createAnimationPlayer(QWidget* panel) = 0;
};

} // namespace workbench
