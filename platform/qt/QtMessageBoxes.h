#pragma once
// Message boxes shown with QMessageBox, parented to the owner window.
#include "platform/MessageBox.h"

namespace platform {

class QtMessageBoxes : public MessageBoxPresenter {
public:
    int show(WindowRef owner, const std::string& text, const std::string& caption, int style) override;
};

// Installs the Qt presenter and the Qt beep; called once by each windowed program's main.
void installQtPlatform();

} // namespace platform
