#include "platform/IniFile.h"

#include "platform/FileIO.h"
#include "platform/StringList.h"
#include "platform/TextCodec.h"

#include <charconv>

namespace platform {

IniWriteError::IniWriteError(const std::string& fileName)
    : std::runtime_error("Unable to write to " + fileName)
{
}

std::optional<int32_t> parseProfileInteger(std::string_view text)
{
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 1 && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return std::nullopt;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    if (base == 16) {
        if (value > 0xFFFFFFFFLL)
            return std::nullopt;
        value = static_cast<int32_t>(static_cast<uint32_t>(value));
    } else if (value > INT32_MAX || value < INT32_MIN) {
        return std::nullopt;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

IniFile::IniFile(std::string path)
    : path_(std::move(path))
{
    sections_.push_back(Section{});
    const auto bytes = readFileBytes(path_);
    if (!bytes)
        return;
    const DecodedText text = decodeText(*bytes);
    crlf_ = text.lineEnd == LineEnd::CRLF;
    for (const std::string& rawLine : splitLines(text.utf8)) {
        const std::string_view line = trimmed(rawLine);
        if (line.size() >= 2 && line.front() == '[') {
            const size_t close = line.find(']');
            if (close != std::string_view::npos) {
                sections_.push_back(Section{std::string(trimmed(line.substr(1, close - 1))), {}});
                continue;
            }
        }
        const size_t eq = line.find('=');
        if (!line.empty() && line.front() != ';' && eq != std::string_view::npos && eq > 0) {
            sections_.back().lines.push_back(
                Line{std::string(trimmed(line.substr(0, eq))), std::string(trimmed(line.substr(eq + 1))), {}});
        } else {
            sections_.back().lines.push_back(Line{{}, {}, rawLine});
        }
    }
}

IniFile::Section* IniFile::findSection(std::string_view name)
{
    for (size_t i = 1; i < sections_.size(); ++i)
        if (sameTextIgnoringCase(sections_[i].name, name))
            return &sections_[i];
    return nullptr;
}

const IniFile::Section* IniFile::findSection(std::string_view name) const
{
    return const_cast<IniFile*>(this)->findSection(name);
}

IniFile::Section& IniFile::sectionForWrite(std::string_view name)
{
    if (Section* found = findSection(name))
        return *found;
    sections_.push_back(Section{std::string(trimmed(name)), {}});
    return sections_.back();
}

std::string IniFile::readString(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    if (const Section* found = findSection(section))
        for (const Line& line : found->lines)
            if (!line.key.empty() && sameTextIgnoringCase(line.key, trimmed(key)))
                return line.value;
    return std::string(defaultValue);
}

int32_t IniFile::readInteger(std::string_view section, std::string_view key, int32_t defaultValue) const
{
    if (!valueExists(section, key))
        return defaultValue;
    return parseProfileInteger(readString(section, key, {})).value_or(defaultValue);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::sectionExists(std::string_view section) const
{
    return findSection(section) != nullptr;
}

bool IniFile::valueExists(std::string_view section, std::string_view key) const
{
    if (const Section* found = findSection(section))
        for (const Line& line : found->lines)
            if (!line.key.empty() && sameTextIgnoringCase(line.key, trimmed(key)))
                return true;
    return false;
}

std::vector<std::string> IniFile::readSections() const
{
    std::vector<std::string> names;
    for (size_t i = 1; i < sections_.size(); ++i)
        names.push_back(sections_[i].name);
    return names;
}

std::vector<IniFile::KeyValue> IniFile::readSectionPairs(std::string_view section) const
{
    std::vector<KeyValue> pairs;
    if (const Section* found = findSection(section))
        for (const Line& line : found->lines)
            if (!line.key.empty())
                pairs.emplace_back(line.key, line.value);
    return pairs;
}

std::vector<std::string> IniFile::readSection(std::string_view section) const
{
    std::vector<std::string> keys;
    for (auto& [key, value] : readSectionPairs(section))
        keys.push_back(key);
    return keys;
}

std::vector<std::string> IniFile::readSectionValues(std::string_view section) const
{
    std::vector<std::string> lines;
    for (auto& [key, value] : readSectionPairs(section))
        lines.push_back(key + "=" + value);
    return lines;
}

void IniFile::setValue(Section& target, std::string_view key, std::string_view value)
{
    for (Line& line : target.lines) {
        if (!line.key.empty() && sameTextIgnoringCase(line.key, trimmed(key))) {
            line.value = std::string(trimmed(value));
            return;
        }
    }
    // A new key goes after the section's last key, before trailing blank lines.
    auto insertAt = target.lines.end();
    while (insertAt != target.lines.begin() && std::prev(insertAt)->key.empty()
           && trimmed(std::prev(insertAt)->raw).empty())
        --insertAt;
    target.lines.insert(insertAt, Line{std::string(trimmed(key)), std::string(trimmed(value)), {}});
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    writeStrings(section, {{std::string(key), std::string(value)}});
}

void IniFile::writeStrings(std::string_view section, const std::vector<KeyValue>& pairs)
{
    const auto saved = sections_;
    Section& target = sectionForWrite(section);
    for (const auto& [key, value] : pairs)
        setValue(target, key, value);
    try {
        save();
    } catch (...) {
        sections_ = saved;
        throw;
    }
}

void IniFile::writeInteger(std::string_view section, std::string_view key, int32_t value)
{
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value)
{
    writeString(section, key, value ? "1" : "0");
}

void IniFile::eraseSection(std::string_view section)
{
    replaceSection(section, {});
}

void IniFile::deleteKey(std::string_view section, std::string_view key)
{
    Section* found = findSection(section);
    if (!found)
        return;
    std::vector<KeyValue> pairs = readSectionPairs(section);
    for (auto it = pairs.begin(); it != pairs.end(); ++it) {
        if (sameTextIgnoringCase(it->first, trimmed(key))) {
            pairs.erase(it);
            replaceSection(section, pairs);
            return;
        }
    }
}

void IniFile::replaceSection(std::string_view section, const std::vector<KeyValue>& pairs)
{
    const auto saved = sections_;
    if (Section* found = findSection(section))
        sections_.erase(sections_.begin() + (found - sections_.data()));
    if (!pairs.empty()) {
        Section& target = sectionForWrite(section);
        for (const auto& [key, value] : pairs)
            target.lines.push_back(Line{std::string(trimmed(key)), std::string(trimmed(value)), {}});
    }
    try {
        save();
    } catch (...) {
        sections_ = saved;
        throw;
    }
}

void IniFile::save()
{
    std::vector<std::string> lines;
    for (size_t i = 0; i < sections_.size(); ++i) {
        const Section& section = sections_[i];
        if (i > 0) {
            if (!lines.empty() && !trimmed(lines.back()).empty())
                lines.emplace_back();
            lines.push_back("[" + section.name + "]");
        }
        for (const Line& line : section.lines)
            lines.push_back(line.key.empty() ? line.raw : line.key + "=" + line.value);
    }
    try {
        writeFileAtomically(path_, joinLines(lines, crlf_ ? LineEnd::CRLF : LineEnd::LF));
    } catch (const FileError&) {
        throw IniWriteError(path_);
    }
}

} // namespace platform
