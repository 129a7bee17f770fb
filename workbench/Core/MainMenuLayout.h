#pragma once
// The main window's menus and speed buttons as the window lays them out, and the German
// and English texts that the language puts on them.
#include <span>

namespace workbench {

struct MenuItemEntry {
    const char* name;
    const char* menu;       // the menu it belongs to; nullptr for a menu of the main menu bar
    const char* caption;    // nullptr for a separator
    const char* hint;       // nullptr: none
    const char* shortcut;   // key sequence text, nullptr: none
    bool hidden;
    bool disabled;
};

struct SpeedButtonEntry {
    const char* name;
    const char* page;       // "Panel1", or the caption of a page of the palette page control
    int place;              // Panel1: 0-2 upper row, 3-5 lower row; pages: from the left, from 0
    const char* hint;       // nullptr: none
    const char* glyph;      // nullptr: an empty place
    bool enabled;
    const char* command;    // the menu item whose handler it repeats, or its own name
};

// Texts of one component for a language: nullptr keeps the text; "@Name" takes the hint that
// the component Name has in the same language.
struct LanguageTexts {
    const char* name;
    const char* germanCaption;
    const char* germanHint;
    const char* englishCaption;
    const char* englishHint;
};

namespace MainMenuLayout {

std::span<const MenuItemEntry> menuItems();      // in menu order, each menu before its items
std::span<const SpeedButtonEntry> speedButtons();
std::span<const LanguageTexts> languageTexts();
std::span<const char* const> palettePages();    // the fixed pages of the palette page control

} // namespace MainMenuLayout

} // namespace workbench
