#pragma once
// The notices interface for the system's own code: catalogue texts, message boxes and the
// interface language. Call initialize() with the main window and update() at start-up, before
// the first box; after the user changes the language, update() again.
#include "notices/MessageIds.h"
#include "platform/MessageBox.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace notices {

// Makes owner the window of all following boxes. The texts stay until the next update().
void initialize(platform::WindowRef owner);

// Reads the language setting and fills the texts (German for 1, English for 2).
void update();

// The configured language, read anew from the settings file: 1 German, 2 English.
int32_t language();

// The owner given to the last initialize() (null before the first).
platform::WindowRef ownerWindow();

// Current texts of a title or message id; empty for an unknown id (ids compare with case).
std::string titleText(std::string_view titleId);
std::string messageText(std::string_view msgId);
// The message's text with the markers %1, %2, ... replaced by the values, in one pass: a value
// holding "%2" stays as it is.
std::string messageText(std::string_view msgId, const std::vector<std::string>& values);

// Shows a box owned by the window of the last initialize(): caption from titleId, text prefix
// followed directly by the message, then suffix (a reason, say). type is a platform::BoxStyle;
// returns a platform::BoxResult.
int messageShow(int type, std::string_view msgId, std::string_view prefix, std::string_view titleId,
                std::string_view suffix = {});

} // namespace notices
