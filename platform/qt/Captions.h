#pragma once
// Texts shown as they are in captions where Qt takes '&' as the mark of a shortcut letter
// (tab texts, menu items, buttons).
#include <QString>

#include <string>

namespace platform {

// The text with each '&' doubled, so "Tab & Co.java" shows as written.
QString literalCaption(const std::string& text);

} // namespace platform
