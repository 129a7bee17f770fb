#pragma once
// An INI (profile) file with the Windows profile rules: section and key names compared without
// case (ASCII letters), a new key appended to its section, a rewritten key kept in its place,
// blanks around names and values trimmed, CR LF and LF both read.
//
// The file is kept as its lines: each is decoded on its own (UTF-8 when it is valid UTF-8,
// otherwise Windows-1252), and a line that no write changed is written back as the very bytes
// it was read as, with its own line end; comment and blank lines, a byte-order mark and the
// sections' places stay. New and changed lines are UTF-8 with the line end most lines use.
//
// Every change is written through at once, atomically, to the file a symbolic link of that name
// points to. A write takes the file's lock (".<name>.lock" beside the file), reads the file anew,
// changes it and renames the new content over it, so writers in other processes never lose each
// other's changes; a write that changes nothing leaves the file alone. A failed write throws
// IniWriteError("Unable to write to <file>") and leaves the file as it was; so does text that is
// not valid UTF-8, which could not be read back as written.
#include "platform/FileLock.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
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

    // How long a write waits for another writer's lock before it fails.
    static constexpr std::chrono::milliseconds LockWait{10000};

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
    // The key names as the file spells them, in order: a key of a Windows-1252 line in its own
    // bytes, a key written since the file was read as written.
    std::vector<std::string> readSectionKeyBytes(std::string_view section) const;

    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, int32_t value);
    void writeBool(std::string_view section, std::string_view key, bool value);

    // Writes several keys of one section in one atomic write; each key keeps its place or is
    // appended, as single writes do.
    void writeStrings(std::string_view section, const std::vector<KeyValue>& pairs);

    // Removes the section with all its lines.
    void eraseSection(std::string_view section);
    // Removes the first line of the key; the section's other lines stay as they are.
    void deleteKey(std::string_view section, std::string_view key);

    // Makes the section hold exactly these keys in this order, in one atomic write: the keys take
    // the places of the section's keys one by one, further ones follow the last of them, and the
    // section's comment and blank lines stay where they are. No pairs erase the section.
    void replaceSection(std::string_view section, const std::vector<KeyValue>& pairs);

    // Holds the file's lock for a read-modify-write: while the Update lives, no other writer
    // comes in. Taking it reads the file anew; the writes made meanwhile do not take the lock
    // again. Throws IniWriteError when the lock cannot be had.
    class Update {
    public:
        Update(Update&& other) noexcept;
        Update& operator=(Update&&) = delete;
        ~Update();

    private:
        friend class IniFile;
        Update(IniFile& file, FileLock lock);
        IniFile* file_;
        std::optional<FileLock> lock_;
    };
    [[nodiscard]] Update lockForUpdate();

private:
    struct Line {
        std::string raw;   // the bytes as read, without the line end
        std::string end;   // the line's own end as read; empty for a written line
        std::string key;   // decoded; empty for a comment, blank or other line
        std::string value; // decoded
        bool written = false; // made or changed by a write: written anew from key and value
    };
    struct Section {
        std::string name;  // empty for the lines before the first section
        Line header;       // the section line; written anew when header.written
        std::vector<Line> lines;
    };

    void load();
    void indexSections();
    std::string render() const;
    FileLock takeLock() const;
    void change(const std::function<void()>& edit);

    Section* findSection(std::string_view name);
    const Section* findSection(std::string_view name) const;
    Section& sectionForWrite(std::string_view name);
    static void setValue(Section& section, std::string_view key, std::string_view value);
    static void appendKey(Section& section, std::string_view key, std::string_view value);
    void requireText(std::string_view section, const std::vector<KeyValue>& pairs) const;

    std::string path_;
    std::vector<Section> sections_;
    // The place in sections_ of the first section of each name (lower case): a lookup does not
    // walk the sections, however many the file holds.
    std::unordered_map<std::string, size_t> sectionIndex_;
    std::string bytes_;         // the file as last read or written
    bool utf8Bom_ = false;
    std::string lineEnd_ = "\n"; // for new and changed lines
    bool locked_ = false;       // an Update holds the lock
};

} // namespace platform
