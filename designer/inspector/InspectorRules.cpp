#include "designer/inspector/InspectorRules.h"

#include "designer/editors/FontValue.h"
#include "designer/store/JavaNames.h"
#include "platform/StringList.h"

#include <algorithm>

namespace inspector {

namespace {

bool isDigit(char32_t key)
{
    return key >= U'0' && key <= U'9';
}

bool isLetter(char32_t key)
{
    return (key >= U'a' && key <= U'z') || (key >= U'A' && key <= U'Z');
}

std::vector<std::string> sorted(std::vector<std::string> entries)
{
    std::sort(entries.begin(), entries.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
        });
    });
    return entries;
}

RowEditor combo(std::vector<std::string> entries)
{
    return {EditorKind::Combo, false, sorted(std::move(entries))};
}

} // namespace

RowEditor EditorFor(std::string_view type)
{
    if (type == "int" || type == "java.lang.String" || type == "Filename" || type == "Path" || type == "Name"
        || type == "Event")
        return {EditorKind::Edit, false, {}};
    if (type == "boolean")
        return {EditorKind::Edit, true, {}};
    if (type == "java.awt.Font" || type == "Items")
        return {EditorKind::Button, false, {}};
    if (type == "java.awt.Color")
        return combo({"black", "blue", "cyan", "darkGray", "gray", "green", "lightGray", "magenta", "orange", "pink",
                      "red", "white", "yellow"});
    if (type == "Alignment")
        return combo({"CENTER", "LEFT", "RIGHT"});
    if (type == "Fontname")
        return combo({"Helvetica", "System", "TimesRoman"});
    if (type == "Fontstyle")
        return combo(valueeditors::FontStyles());
    return {};
}

char32_t IntKey(char32_t key)
{
    return isDigit(key) || key == Backspace || key == Enter ? key : 0;
}

char32_t NameKey(char32_t key)
{
    return isDigit(key) || isLetter(key) || key == Backspace ? key : 0;
}

std::string WithoutLeadingDigits(std::string_view text)
{
    const size_t first = text.find_first_not_of("0123456789");
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string ToggledBoolean(std::string_view text)
{
    return text == "true" ? "false" : "true";
}

std::string WithForwardSlashes(std::string_view text)
{
    std::string result(text);
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

std::string PictureLocation(std::string_view fileName)
{
    return "file://" + WithForwardSlashes(fileName);
}

RenameCheck CheckRename(const ObjectStore& store, std::string_view form, std::string_view cls,
                        std::string_view oldName, std::string_view newName)
{
    if (cls == ObjectStore::FormClass)
        return RenameCheck::Refused;
    if (newName == oldName)
        return RenameCheck::Unchanged;
    if (!design::IsJavaIdentifier(newName) || platform::sameTextIgnoringCase(newName, form))
        return RenameCheck::Refused;
    if (!platform::sameTextIgnoringCase(newName, oldName) && !store.ClassOf(form, newName).empty())
        return RenameCheck::Refused;
    return RenameCheck::Accepted;
}

std::pair<std::string, std::string> SplitObjectEntry(std::string_view entry)
{
    const size_t blank = entry.find(' ');
    if (blank == std::string_view::npos)
        return {};
    return {std::string(entry.substr(0, blank)), std::string(entry.substr(blank + 1))};
}

} // namespace inspector
