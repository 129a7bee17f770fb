#pragma once
// Looks up catalogue texts and shows a message box built from a title id, a prefix and a
// message id.
#include "notices/CatalogueTexts.h"
#include "platform/MessageBox.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace notices {

class TShowMessage {
public:
    explicit TShowMessage(CatalogueTexts& texts = CatalogueTexts::process()) : texts_(texts) {}

    // The language the last Update read (0 before the first).
    int32_t Language() const { return language_; }

    // Reads the language and fills the texts: 1 German, 2 English. Any other value keeps the
    // texts as they are, but never leaves them empty: before the first fill it means English.
    void Update();

    std::string GetTitleText(std::string_view titleId) const { return texts_.title(titleId); }
    std::string GetMessageText(std::string_view msgId) const { return texts_.message(msgId); }

    // Caption: the title text; text: prefix followed directly by the message text, then suffix.
    // Unknown ids give empty texts and the box is still shown. Returns the button pressed.
    int Show(platform::WindowRef owner, int msgType, std::string_view msgId, std::string_view prefix,
             std::string_view titleId, std::string_view suffix = {}) const;

private:
    CatalogueTexts& texts_;
    int32_t language_ = 0;
};

} // namespace notices
