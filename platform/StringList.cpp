/*
 * Keeps an ordered list of strings that can also be read as "name=value" lines. Nothing is
 * indexed: lookups walk the list from the front, so the first match wins. value() and setValue()
 * both go through indexOfName(), and names are compared by folding ASCII letters only.
 */
#include "platform/StringList.h"

#include "platform/TextCodec.h"

#include <algorithm>

namespace platform {

namespace {
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
} // namespace

bool sameTextIgnoringCase(std::string_view a, std::string_view b)
{
    // Sizes are compared first because std::equal reads b for the full length of a.
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

std::string asciiLower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), lowerAscii);
    return out;
}

std::string asciiUpper(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), upperAscii);
    return out;
}

std::string_view trimmed(std::string_view text)
{
    // The result points into the caller's text, which has to outlive it.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

int StringList::add(std::string item)
{
    items_.push_back(std::move(item));
    return count() - 1;
}

void StringList::insert(int index, std::string item)
{
    // With three items, index 9 becomes 3 and appends, while -2 becomes 0.
    items_.insert(items_.begin() + std::clamp(index, 0, count()), std::move(item));
}

void StringList::remove(int index)
{
    if (index >= 0 && index < count())
        items_.erase(items_.begin() + index);
}

int StringList::indexOf(std::string_view text) const
{
    for (int i = 0; i < count(); ++i)
        if (sameTextIgnoringCase(items_[static_cast<size_t>(i)], text))
            return i;
    return -1;
}

std::string StringList::nameAt(int index) const
{
    // Indexing goes through at(), so a bad index throws std::out_of_range; -1 turns into a huge
    // size_t.
    const std::string& item = (*this)[index];
    const size_t eq = item.find('=');
    return eq == std::string::npos ? std::string() : item.substr(0, eq);
}

std::string StringList::valueAt(int index) const
{
    const std::string& item = (*this)[index];
    const size_t eq = item.find('=');
    // Splits at the first '=' only: "a=b=c" gives "b=c", and a line without one gives an empty
    // string.
    return eq == std::string::npos ? std::string() : item.substr(eq + 1);
}

int StringList::indexOfName(std::string_view name) const
{
    for (int i = 0; i < count(); ++i) {
        const std::string& item = items_[static_cast<size_t>(i)];
        const size_t eq = item.find('=');
        if (eq != std::string::npos && sameTextIgnoringCase(std::string_view(item).substr(0, eq), name))
            return i;
    }
    return -1;
}

std::string StringList::value(std::string_view name) const
{
    const int index = indexOfName(name);
    // A missing name and an empty value look alike to the caller.
    return index < 0 ? std::string() : valueAt(index);
}

void StringList::setValue(std::string_view name, std::string_view value)
{
    std::string line = std::string(name) + "=" + std::string(value);
    // The first match is overwritten whole, spelling included: setting PATH to b turns "Path=a"
    // into "PATH=b".
    const int index = indexOfName(name);
    if (index < 0)
        add(std::move(line));
    else
        items_[static_cast<size_t>(index)] = std::move(line);
}

std::string StringList::text() const
{
    return joinLines(items_, LineEnd::LF, true);
}

void StringList::setText(std::string_view text)
{
    items_ = splitLines(text);
}

} // namespace platform
