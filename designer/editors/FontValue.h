#pragma once
// A font property's value: "java.awt.Font(" name "," style "," size ")", the name a Java string
// literal and the style a Java expression (Font.BOLD+Font.ITALIC), so that the generated
// "new java.awt.Font(...)" compiles. The catalogue's long form
// "java.awt.Font(family=Dialog,name=Dialog,style=plain,size=12)" is read as well; its style
// words become the Java constants.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace valueeditors {

struct FontFields {
    std::string Name;
    std::string Style;
    std::string Size;
    bool operator==(const FontFields&) const = default;
};

// The name, style and size of a value; nothing when the parentheses hold fewer than three
// parts (or, in the long form, fewer than three after the family). A name in double quotes is
// read as the string literal it is (with its quotes), commas and parentheses in it included.
std::optional<FontFields> ReadFontValue(std::string_view value);
// "plain", "bold", "italic", "bolditalic" (any case) as Java; any other text as it is.
std::string JavaFontStyle(std::string_view style);
// The value of the fields; a name that is not one string literal is made one (as the literal's
// content: "Dia\"log" for Dia"log).
std::string FontValue(const FontFields& fields);
std::string QuotedFontName(std::string_view name);

// The entries of the name and style lists.
const std::vector<std::string>& FontNames();
const std::vector<std::string>& FontStyles();

} // namespace valueeditors
