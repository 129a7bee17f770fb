#pragma once
// An INI (profile) file with the Windows profile rules: section and key names compared without
// case (ASCII letters), a new key appended to its section, a rewritten key kept in its place,
// blanks around names and values trimmed, CR LF and LF both read. Comment and blank lines are
// kept. Every change is written through at once, atomically; a failed write throws
// IniWriteError("Unable to write to <file>") and leaves the file as it was.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class IniWriteError : public std::runtime_error {
public:
    explicit IniWriteError(const std::string& fileName);
};

// Integer text as profile readers take it: decimal with an optional sign, "$" or "0x"/"0X" hex.
// The whole text (blanks around it aside) must be the number.
std::optional<int32_t> parseProfileInteger(std::string_view text);

class IniFile {
public:
    using KeyValue = std::pair<std::string, std::string>;

    // Reads the file now; a missing or unreadable file reads as empty.
    explicit IniFile(std::string path);

    const std::string& fileName() const { return path_; }

    std::string readString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    int32_t readInteger(std::string_view section, std::string_view key, int32_t defaultValue) const;
    bool readBool(std::string_view section, std::string_view key, bool defaultValue) const;

    bool sectionExists(std::string_view section) const;
    bool valueExists(std::string_view section, std::string_view key) const;

    std::vector<std::string> readSections() const;
    std::vector<std::string> readSection(std::string_view section) const;       // key names, in order
    std::vector<KeyValue> readSectionPairs(std::string_view section) const;     // keys with values
    std::vector<std::string> readSectionValues(std::string_view section) const; // "name=value" lines

    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, int32_t value);
    void writeBool(std::string_view section, std::string_view key, bool value);

    // Writes several keys of one section in one atomic write; each key keeps its place or is
    // appended, as single writes do.
    void writeStrings(std::string_view section, const std::vector<KeyValue>& pairs);

    void eraseSection(std::string_view section);
    void deleteKey(std::string_view section, std::string_view key);

    // Erases the section and writes the pairs in their order, in one atomic write.
    void replaceSection(std::string_view section, const std::vector<KeyValue>& pairs);

private:
    struct Line {
        std::string key;   // empty for a comment or blank line
        std::string value;
        std::string raw;   // the line as read, for comment and blank lines
    };
    struct Section {
        std::string name;  // empty for the lines before the first section
        std::vector<Line> lines;
    };

    Section* findSection(std::string_view name);
    const Section* findSection(std::string_view name) const;
    Section& sectionForWrite(std::string_view name);
    static void setValue(Section& section, std::string_view key, std::string_view value);
    void save();

    std::string path_;
    std::vector<Section> sections_;
    bool crlf_ = false;
};

} // namespace platform
