#pragma once
// An INI file that can also delete a single key and write a list of name=value lines into a
// section. Every change is one atomic write of the whole file.
#include "platform/IniFile.h"

#include <string>
#include <string_view>
#include <vector>

class TxInifile : public platform::IniFile {
public:
    using platform::IniFile::IniFile;

    // Removes the first key of the section with this name (compared without case); the other
    // keys keep their order. Nothing happens when section or key is empty or the key is missing.
    void DeleteKey(std::string_view section, std::string_view key);

    // Writes each line, split at its first '=' into name and value, as a key of the section:
    // an existing key keeps its place, a new one goes to the end. All lines go in one write;
    // when a section, key or value cannot be stored (see below), nothing is written and
    // platform::IniWriteError ("Unable to write to <file>") is raised.
    void WriteSectionValues(std::string_view section, const std::vector<std::string>& lines);
    void WriteSectionPairs(std::string_view section, const std::vector<KeyValue>& pairs);

    // A key that reads back as itself (blanks around it aside): valid UTF-8, not blank, no line
    // break, no '=', not starting with '[' or ';'.
    static bool IsStorableKey(std::string_view key);
    // A section name that reads back as itself (blanks around it aside): valid UTF-8, not blank,
    // no line break, no ']'.
    static bool IsStorableSection(std::string_view section);
    // A value that reads back as itself apart from blanks around it: valid UTF-8 (other bytes,
    // such as a file name in another encoding, would read back as Windows-1252), no line break.
    static bool IsStorableValue(std::string_view value);
};
