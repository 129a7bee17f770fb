#pragma once
// The message catalogue: every user message named by an id, in German and English.
#include <cstdint>
#include <span>
#include <string_view>

namespace notices {

// Language codes as the settings file stores them.
enum Language : int32_t { German = 1, English = 2 };

struct CatalogueEntry {
    std::string_view id;
    std::string_view german;
    std::string_view english;

    std::string_view text(Language language) const { return language == German ? german : english; }
};

// Titles (ER_T_...) and messages (ER_M_...), each in lookup order.
std::span<const CatalogueEntry> catalogueTitles();
std::span<const CatalogueEntry> catalogueMessages();

} // namespace notices
