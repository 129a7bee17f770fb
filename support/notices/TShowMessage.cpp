/*
 * Fills the shared texts in the configured language and joins the parts of a box's text.
 */
#include "notices/TShowMessage.h"

#include "notices/TInit.h"

namespace notices {

void TShowMessage::Update()
{
    // Stored even when it fills nothing: after German, a 3 makes Language() return 3 while the
    // texts stay German.
    language_ = TInit::GetLanguage();
    if (language_ == German || language_ == English)
        texts_.fill(static_cast<notices::Language>(language_));
    else if (!texts_.isFilled())
        texts_.fill(English);
}

int TShowMessage::Show(platform::WindowRef owner, int msgType, std::string_view msgId,
                       std::string_view prefix, std::string_view titleId, std::string_view suffix) const
{
    const std::string text = std::string(prefix) + GetMessageText(msgId) + std::string(suffix);
    return platform::showMessageBox(owner, text, GetTitleText(titleId), msgType);
}

} // namespace notices
