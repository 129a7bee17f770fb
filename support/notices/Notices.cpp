/*
 * Forwards the interface's functions to one process-wide pair of objects: one holds the owner
 * window, the other looks up texts and shows boxes. Replacing the pair loses no texts, since a new
 * TShowMessage refers to the same CatalogueTexts::process().
 */
#include "notices/Notices.h"

#include "notices/TInit.h"
#include "notices/TShowMessage.h"

#include <memory>

namespace notices {

namespace {

// The library's state, replaced by each initialize(). Used from the UI thread only.
struct State {
    std::unique_ptr<TInit> init = std::make_unique<TInit>(nullptr);
    std::unique_ptr<TShowMessage> messages = std::make_unique<TShowMessage>();
};

State& state()
{
    // Built at the first call, so texts and boxes also work before initialize(), with a null
    // owner.
    static State current;
    return current;
}

} // namespace

void initialize(platform::WindowRef owner)
{
    state().init = std::make_unique<TInit>(owner);
    state().messages = std::make_unique<TShowMessage>();
}

void update()
{
    state().messages->Update();
}

int32_t language()
{
    return TInit::GetLanguage();
}

platform::WindowRef ownerWindow()
{
    return state().init->Owner();
}

std::string titleText(std::string_view titleId)
{
    return state().messages->GetTitleText(titleId);
}

std::string messageText(std::string_view msgId)
{
    return state().messages->GetMessageText(msgId);
}

std::string messageText(std::string_view msgId, const std::vector<std::string>& values)
{
    const std::string text = messageText(msgId);
    std::string filled;
    for (size_t at = 0; at < text.size(); ++at) {
        // A '%' at the end gives 0 and is copied. A character below '0' wraps round to a huge
        // number, which the size test refuses.
        const size_t number = at + 1 < text.size() ? static_cast<size_t>(text[at + 1] - '0') : 0;
        // With two values, "%1%3" becomes the first value followed by "%3". The limit of 9 keeps
        // ':' (10) from counting as a marker.
        if (text[at] == '%' && number >= 1 && number <= values.size() && number <= 9) {
            filled += values[number - 1];
            ++at;
        } else {
            filled += text[at];
        }
    }
    return filled;
}

int messageShow(int type, std::string_view msgId, std::string_view prefix, std::string_view titleId,
                std::string_view suffix)
{
    return state().messages->Show(ownerWindow(), type, msgId, prefix, titleId, suffix);
}

} // namespace notices
