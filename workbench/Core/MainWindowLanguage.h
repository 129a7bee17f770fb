#pragma once
// The texts a language puts on the main window's menu items and speed buttons.
#include <map>
#include <optional>
#include <string>

namespace workbench {

struct ComponentTexts {
    std::optional<std::string> caption;   // nothing: keep the caption
    std::optional<std::string> hint;      // nothing: keep the hint
};

namespace MainWindowLanguage {

constexpr int German = 1;
constexpr int English = 2;

// The texts of every component that the language changes, with the hints that name another
// component's hint resolved. Any language but German or English changes nothing.
std::map<std::string, ComponentTexts> textsFor(int language);

} // namespace MainWindowLanguage

} // namespace workbench
