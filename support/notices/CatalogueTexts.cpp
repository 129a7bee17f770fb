/*
 * Copies the catalogue's texts in one language into slots and finds them again by id. A slot and
 * its catalogue entry share the same index, so the slot vectors must keep the sizes the
 * constructor gives them. Until fill has run, a known id also gives an empty string.
 */
#include "notices/CatalogueTexts.h"

namespace notices {

namespace {

void fillSlots(std::vector<std::string>& slots, std::span<const CatalogueEntry> entries, Language language)
{
    for (std::size_t i = 0; i < entries.size(); ++i)
        slots[i] = std::string(entries[i].text(language));
}

std::string lookUp(const std::vector<std::string>& slots, std::span<const CatalogueEntry> entries,
                   std::string_view id)
{
    // A linear search; if an id stood twice, the first entry would win.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].id == id)
            return slots[i];
    return {};
}

} // namespace

CatalogueTexts::CatalogueTexts()
    : titles_(catalogueTitles().size()), messages_(catalogueMessages().size())
{
}

CatalogueTexts& CatalogueTexts::process()
{
    static CatalogueTexts texts;
    return texts;
}

void CatalogueTexts::fill(Language language)
{
    fillSlots(titles_, catalogueTitles(), language);
    fillSlots(messages_, catalogueMessages(), language);
    // Set only after both tables are copied.
    filled_ = true;
    language_ = language;
}

std::string CatalogueTexts::title(std::string_view id) const
{
    return lookUp(titles_, catalogueTitles(), id);
}

std::string CatalogueTexts::message(std::string_view id) const
{
    return lookUp(messages_, catalogueMessages(), id);
}

} // namespace notices
