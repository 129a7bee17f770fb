#pragma once
// The catalogue's text slots: one slot per id, empty until the first fill. The program has one
// set (process()); the slots keep their texts until the next fill.
#include "notices/Catalogue.h"

#include <string>
#include <string_view>
#include <vector>

namespace notices {

class CatalogueTexts {
public:
    CatalogueTexts();

    static CatalogueTexts& process();

    void fill(Language language);
    bool isFilled() const { return filled_; }
    // The language of the texts (English before the first fill).
    Language language() const { return language_; }

    // The slot of the id, compared exactly (case counts); empty for an unknown id.
    std::string title(std::string_view id) const;
    std::string message(std::string_view id) const;

private:
    std::vector<std::string> titles_;
    std::vector<std::string> messages_;
    bool filled_ = false;
    Language language_ = English;
};

} // namespace notices
