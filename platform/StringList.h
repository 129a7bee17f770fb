#pragma once
// A list of strings with the lookups the system's string lists offer: names and values of
// "name=value" lines, case-insensitive search, and text with line ends.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class StringList {
public:
    StringList() = default;
    StringList(std::initializer_list<std::string> items) : items_(items) {}
    explicit StringList(std::vector<std::string> items) : items_(std::move(items)) {}

    int count() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    const std::string& operator[](int index) const { return items_.at(static_cast<size_t>(index)); }
    std::string& operator[](int index) { return items_.at(static_cast<size_t>(index)); }

    int add(std::string item);
    void insert(int index, std::string item);
    void remove(int index);
    void clear() { items_.clear(); }

    // Index of the first item equal to text without regard to ASCII case, or -1.
    int indexOf(std::string_view text) const;

    // "name=value" lines: the part before the first '=' is the name.
    std::string nameAt(int index) const;
    std::string valueAt(int index) const;
    int indexOfName(std::string_view name) const;       // ASCII case ignored
    std::string value(std::string_view name) const;     // empty when missing
    void setValue(std::string_view name, std::string_view value); // adds when missing

    // Lines joined with LF after each; setText splits at CR LF, LF and CR.
    std::string text() const;
    void setText(std::string_view text);

    const std::vector<std::string>& items() const { return items_; }
    std::vector<std::string>& items() { return items_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<std::string> items_;
};

// ASCII case-insensitive equality, as the window library compares names.
bool sameTextIgnoringCase(std::string_view a, std::string_view b);
std::string asciiLower(std::string_view text);
std::string asciiUpper(std::string_view text);
std::string_view trimmed(std::string_view text);

} // namespace platform
