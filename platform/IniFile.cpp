/*
 * Keeps an INI file in memory as sections of lines and turns them back into bytes after an edit.
 * load() fills sections_, with the lines before the first header in element 0, and sectionIndex_
 * maps lower-case names to places in it. Reads answer from this memory, not from the disk. Writes
 * hand an edit to change(), which takes the lock, reloads, edits, renders and replaces the file if
 * the bytes differ. An Update keeps the lock over several writes, and locked_ then makes change()
 * skip locking and loading.
 */
#include "platform/IniFile.h"

#include "platform/FileIO.h"
#include "platform/Paths.h"
#include "platform/StringList.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Removes the temporary files a writer killed mid-write left beside the file (named as
// temporaryFilePattern says). Runs under the file's lock, where no live writer has one, once per
// file and process: at the first write of a run.
void removeLeftoverTemporaries(const std::string& target)
{
    // Shared by all IniFile objects of the process, so two objects on one file clean up once
    // between them.
    static std::mutex guard;
    static std::set<std::string> done;
    std::lock_guard lock(guard);
    // The target is noted before the scan, so a scan that finds nothing or cannot open the
    // directory is not tried again.
    if (!done.insert(target).second)
        return;
    const std::string pattern = fileNameOf(temporaryFilePattern(target));
    // The last six characters of the pattern are the part that varies from one temporary file to
    // the next; what stands before them must match exactly.
    const std::string prefix = pattern.substr(0, pattern.size() - 6);
    std::string directory = parentDirectory(target);
    std::error_code error;
    // A target without a directory part lies in the current directory. With the error code passed,
    // a directory that cannot be opened gives no entries instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(directory.empty() ? "." : directory, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() != prefix.size() + 6 || !name.starts_with(prefix))
            continue;
        // The cast matters: isalnum is undefined for the negative values a plain char may have, as
        // in UTF-8 names.
        if (!std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end(),
                         [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
            continue;
        struct stat info {};
        const std::string path = entry.path().string();
        // lstat looks at the entry itself, so a link with a fitting name is left alone, as are
        // folders and other users' files. A failed unlink is ignored, since a leftover does not
        // hinder the write.
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid())
            ::unlink(path.c_str());
    }
}

} // namespace

IniWriteError::IniWriteError(const std::string& fileName)
    : std::runtime_error("Unable to write to " + fileName)
{
}

// Takes the sign first, then the base prefix, then digits up to the end: "-$10" gives -16, "12abc"
// gives nothing.
std::optional<int32_t> parseProfileInteger(std::string_view text)
{
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // The size checks want a digit after the prefix. A lone "$" or "0x" stays decimal and fails
    // below, as the digits do not reach the end of the text.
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
    // Hex names a 32-bit pattern, not a magnitude: "$FFFFFFFF" is read as 4294967295 and becomes
    // -1, while "$100000000" is refused.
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
    load();
}

void IniFile::load()
{
    // Element 0 stands for the lines above the first header, so sections_.back() exists from the
    // first line on.
    sections_.assign(1, Section{});
    bytes_.clear();
    utf8Bom_ = false;
    lineEnd_ = "\n";
    if (auto bytes = readFileBytes(path_))
        bytes_ = std::move(*bytes);
    // A view into bytes_, which must not change until the loop ends. The mark is skipped here but
    // stays in bytes_, so that render(), which puts it back, can be compared with it.
    std::string_view text = bytes_;
    if (text.starts_with(ByteOrderMark)) {
        utf8Bom_ = true;
        text.remove_prefix(ByteOrderMark.size());
    }
    const LineEnd fileLineEnd = dominantLineEnd(text);
    lineEnd_ = std::string(lineEndText(fileLineEnd));
    for (const RawLine& raw : splitFileLines(text, fileLineEnd)) {
        // Each line on its own: a Windows-made line in Windows-1252 among UTF-8 ones reads right.
        const std::string decoded = textOf(raw.text);
        const std::string_view line = trimmed(decoded);
        Line entry{std::string(raw.text), std::string(raw.end), {}, {}, false};
        // The name ends at the first "]": "[ Main ] x" is section "Main", and the rest survives in
        // the raw text. Without a "]" the line goes on to the key test below.
        if (line.size() >= 2 && line.front() == '[') {
            const size_t close = line.find(']');
            if (close != std::string_view::npos) {
                sections_.push_back(Section{std::string(trimmed(line.substr(1, close - 1))), std::move(entry), {}});
                continue;
            }
        }
        const size_t eq = line.find('=');
        // The first "=" divides, so "a=b=c" has the value "b=c". Since the line is trimmed, eq > 0
        // also means the key is not empty; "=x" is kept as a line without a key.
        if (!line.empty() && line.front() != ';' && eq != std::string_view::npos && eq > 0) {
            entry.key = std::string(trimmed(line.substr(0, eq)));
            entry.value = std::string(trimmed(line.substr(eq + 1)));
        }
        sections_.back().lines.push_back(std::move(entry));
    }
    indexSections();
}

// Must run again whenever places in sections_ shift. try_emplace keeps the first of several
// sections with the same name, so lookups and edits go to that one.
void IniFile::indexSections()
{
    sectionIndex_.clear();
    for (size_t i = 1; i < sections_.size(); ++i)
        sectionIndex_.try_emplace(asciiLower(sections_[i].name), i);
}

std::string IniFile::render() const
{
    std::string out = utf8Bom_ ? std::string(ByteOrderMark) : std::string();
    bool anyLine = false;
    bool lastBlank = false;
    bool endMissing = false; // the file's last line had no line end, and now a line follows it
    // Unchanged lines go out as their own bytes and end, changed ones as the given text with
    // lineEnd_. Adding b=2 to a file holding just "a=1" without a line end gives "a=1", the
    // missing end, then "b=2".
    auto emit = [&](const Line& line, const std::string& written) {
        if (endMissing)
            out += lineEnd_;
        const std::string& text = line.written ? written : line.raw;
        const std::string& end = line.written ? lineEnd_ : line.end;
        out += text;
        out += end;
        endMissing = end.empty();
        anyLine = true;
        lastBlank = trimmed(text).empty();
    };
    for (size_t i = 0; i < sections_.size(); ++i) {
        const Section& section = sections_[i];
        // Element 0 has no header to write. The blank line before a new section exists only in the
        // output; header.written stays set until the next load, so rendering again gives the same
        // bytes.
        if (i > 0) {
            // A new section is set off from the lines before it by a blank line.
            if (section.header.written && anyLine && !lastBlank)
                emit(Line{{}, {}, {}, {}, true}, {});
            emit(section.header, "[" + section.name + "]");
        }
        for (const Line& line : section.lines)
            emit(line, line.key.empty() ? line.raw : line.key + "=" + line.value);
    }
    return out;
}

FileLock IniFile::takeLock() const
{
    // The lock is named after the link's target, so writers coming through the link and through
    // the real name meet at the same lock.
    const std::string target = linkTarget(path_);
    try {
        FileLock lock = FileLock::acquire(joinPath(parentDirectory(target), "." + fileNameOf(target) + ".lock"), LockWait);
        removeLeftoverTemporaries(target);
        return lock;
    } catch (const FileError&) {
        throw IniWriteError(path_);
    }
}

void IniFile::change(const std::function<void()>& edit)
{
    std::optional<FileLock> lock;
    // The local lock lasts until this method returns or throws. Loading after locking brings in
    // what other processes wrote; it also replaces sections_, so an edit must look up its section
    // inside the lambda, not before.
    if (!locked_) {
        lock.emplace(takeLock());
        load();
    }
    // A copy to go back to if the write fails, so memory does not show values the file never got.
    const auto saved = sections_;
    edit();
    const std::string content = render();
    // Setting a value to what it already is ends here, without a new file.
    if (content == bytes_)
        return;
    try {
        writeFileAtomically(linkTarget(path_), content);
        bytes_ = content;
    } catch (const FileError&) {
        sections_ = saved;
        // The edit may have added or removed sections, so the index has to match the restored
        // list.
        indexSections();
        throw IniWriteError(path_);
    }
}

IniFile::Update::Update(IniFile& file, FileLock lock)
    : file_(&file), lock_(std::move(lock))
{
    // From here on change() relies on this object's lock. The Update keeps a plain pointer, so the
    // IniFile must outlive it and stay where it is.
    file_->locked_ = true;
}

// The source loses its file pointer, so its destructor does not clear locked_ while the new Update
// still holds the lock.
IniFile::Update::Update(Update&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)), lock_(std::move(other.lock_))
{
}

IniFile::Update::~Update()
{
    // The flag is cleared before lock_, a member, is destroyed after this body; a later write then
    // takes its own lock.
    if (file_)
        file_->locked_ = false;
}

IniFile::Update IniFile::lockForUpdate()
{
    // Locked before loading: in the other order, another writer could change the file in between
    // and its change would be overwritten.
    FileLock lock = takeLock();
    load();
    return Update(*this, std::move(lock));
}

IniFile::Section* IniFile::findSection(std::string_view name)
{
    // The pointer returned goes stale once sections_ grows, shrinks or is loaded anew.
    const auto found = sectionIndex_.find(asciiLower(name));
    return found == sectionIndex_.end() ? nullptr : &sections_[found->second];
}

const IniFile::Section* IniFile::findSection(std::string_view name) const
{
    return const_cast<IniFile*>(this)->findSection(name);
}

IniFile::Section& IniFile::sectionForWrite(std::string_view name)
{
    if (Section* found = findSection(name))
        return *found;
    Section added{std::string(trimmed(name)), {}, {}};
    // There are no raw bytes for this header, so render() must build it from the name.
    added.header.written = true;
    sections_.push_back(std::move(added));
    sectionIndex_.try_emplace(asciiLower(sections_.back().name), sections_.size() - 1);
    return sections_.back();
}

std::string IniFile::readString(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    // The first matching key wins. A key present with an empty value gives the empty text, not the
    // default.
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
    // Text that is no number, such as an empty value, gives the default as a missing key does.
    return parseProfileInteger(readString(section, key, {})).value_or(defaultValue);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool defaultValue) const
{
    // Only numbers count: "5" is true, while "true" is no number and gives the default.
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
    // Starts past the nameless element 0. A name the file holds twice is listed twice, though
    // lookups reach only the first.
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

std::vector<std::string> IniFile::readSectionKeyBytes(std::string_view section) const
{
    std::vector<std::string> keys;
    if (const Section* found = findSection(section))
        for (const Line& line : found->lines)
            if (!line.key.empty())
                keys.push_back(line.written ? line.key : std::string(trimmed(std::string_view(line.raw).substr(0, line.raw.find('=')))));
    return keys;
}

std::vector<std::string> IniFile::readSectionValues(std::string_view section) const
{
    std::vector<std::string> lines;
    for (auto& [key, value] : readSectionPairs(section))
        lines.push_back(key + "=" + value);
    return lines;
}

void IniFile::appendKey(Section& target, std::string_view key, std::string_view value)
{
    // A new key goes after the section's last key, before trailing blank lines.
    auto insertAt = target.lines.end();
    // With the lines a=1, blank, blank, the new key lands right after a=1, and the blanks still
    // part the section from the next. A comment stops the walk, so the key follows it.
    while (insertAt != target.lines.begin() && std::prev(insertAt)->key.empty()
           && trimmed(std::prev(insertAt)->raw).empty())
        --insertAt;
    target.lines.insert(insertAt, Line{{}, {}, std::string(trimmed(key)), std::string(trimmed(value)), true});
}

void IniFile::setValue(Section& target, std::string_view key, std::string_view value)
{
    for (Line& line : target.lines) {
        if (!line.key.empty() && sameTextIgnoringCase(line.key, trimmed(key))) {
            // An equal value keeps the line's bytes: "a = 1" set to 1 stays as spelt, set to 2 it
            // becomes "a=2". The key keeps the file's spelling, whatever case the caller used.
            if (line.value != trimmed(value)) {
                line.value = std::string(trimmed(value));
                line.written = true;
            }
            return;
        }
    }
    appendKey(target, key, value);
}

void IniFile::requireText(std::string_view section, const std::vector<KeyValue>& pairs) const
{
    // Bytes that are not UTF-8 would read back as Windows-1252, as other text: refused.
    bool text = isValidUtf8(section);
    for (const auto& [key, value] : pairs)
        text = text && isValidUtf8(key) && isValidUtf8(value);
    if (!text)
        throw IniWriteError(path_);
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    writeStrings(section, {{std::string(key), std::string(value)}});
}

void IniFile::writeStrings(std::string_view section, const std::vector<KeyValue>& pairs)
{
    // Checked before change(), so refused text neither waits for the lock nor touches the
    // sections.
    requireText(section, pairs);
    change([&] {
        Section& target = sectionForWrite(section);
        // If a key comes twice in pairs, the second finds the line of the first and its value
        // stays.
        for (const auto& [key, value] : pairs)
            setValue(target, key, value);
    });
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
    // A missing section or key leaves the lines as they are, so nothing is written. If the key
    // stood twice, reads now find the second line.
    change([&] {
        Section* found = findSection(section);
        if (!found)
            return;
        auto& lines = found->lines;
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const Line& candidate) {
            return !candidate.key.empty() && sameTextIgnoringCase(candidate.key, trimmed(key));
        });
        if (line != lines.end())
            lines.erase(line);
    });
}

void IniFile::replaceSection(std::string_view section, const std::vector<KeyValue>& pairs)
{
    requireText(section, pairs);
    change([&] {
        Section* found = findSection(section);
        if (pairs.empty()) {
            if (found) {
                // The pointer is turned into an index to get an iterator. Later sections move down
                // by one, hence the new index; a second section of the same name is then the one
                // found.
                sections_.erase(sections_.begin() + (found - sections_.data()));
                indexSections();
            }
            return;
        }
        Section& target = found ? *found : sectionForWrite(section);
        const size_t keyLines = static_cast<size_t>(std::count_if(
            target.lines.begin(), target.lines.end(), [](const Line& line) { return !line.key.empty(); }));
        std::vector<Line> lines;
        size_t next = 0;
        size_t seen = 0;
        // Slots are filled by position, not by key name. With a=1, a comment, b=2, blank and the
        // pairs x, y, z, the result is x, the comment, y, z, blank. With fewer pairs than keys,
        // the surplus key lines drop out.
        for (Line& line : target.lines) {
            if (line.key.empty()) {
                lines.push_back(std::move(line));
                continue;
            }
            ++seen;
            if (next < pairs.size()) {
                const auto& [key, value] = pairs[next++];
                // A slot that already holds this key and value stays the line it was.
                if (sameTextIgnoringCase(line.key, trimmed(key)) && line.value == trimmed(value))
                    lines.push_back(std::move(line));
                else
                    lines.push_back(Line{{}, {}, std::string(trimmed(key)), std::string(trimmed(value)), true});
            }
            // Keys beyond the last one the section had follow it.
            if (seen == keyLines)
                for (; next < pairs.size(); ++next)
                    lines.push_back(Line{{}, {}, std::string(trimmed(pairs[next].first)),
                                         std::string(trimmed(pairs[next].second)), true});
        }
        target.lines = std::move(lines);
        // Pairs are left here only when the section had no key line, as a newly made one or one of
        // comments alone.
        for (; next < pairs.size(); ++next)
            appendKey(target, pairs[next].first, pairs[next].second);
    });
}

} // namespace platform
