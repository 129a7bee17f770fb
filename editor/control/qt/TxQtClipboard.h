#pragma once
// The system clipboard for the editor control: plain text, lines ending in the platform's LF.
#include "editor/control/TxClipboard.h"

class TxQtClipboard : public TxClipboard {
public:
    std::optional<std::u32string> Text() override;
    void SetText(std::u32string_view text) override;
};
