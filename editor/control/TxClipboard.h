#pragma once
// The clipboard as the editor control uses it: plain text only. The program puts the system
// clipboard behind it; tests use the memory clipboard.
#include <optional>
#include <string>
#include <string_view>

// Line break between copied lines: the platform's line end.
inline constexpr std::u32string_view ClipboardLineBreak = U"\n";

class TxClipboard {
public:
    virtual ~TxClipboard() = default;
    // The clipboard's text; nothing when it holds no text.
    virtual std::optional<std::u32string> Text() = 0;
    virtual void SetText(std::u32string_view text) = 0;
};

class TxMemoryClipboard : public TxClipboard {
public:
    std::optional<std::u32string> Text() override { return text_; }
    void SetText(std::u32string_view text) override { text_ = std::u32string(text); }
    void Clear() { text_.reset(); }

private:
    std::optional<std::u32string> text_;
};
