/*
 * Keeps a text as a list of shared chunks, with ends_ holding the running line count that turns a
 * line number into a chunk and an offset. Reading goes through locate or the iterator; changing a
 * line first passes through own, which separates the chunk from any copy still holding it. chunks_
 * and ends_ must stay equally long and no chunk may stay empty, so insert and erase update both
 * together. Each change also draws a fresh version through renew.
 */
#include "editor/helpers/SharedLines.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace {

// Lines per chunk as a text is loaded; a chunk that grows to twice as many is split.
constexpr size_t ChunkLines = 512;

// Shared by all texts and atomic because they may live on different threads. The first number
// handed out is 1.
std::atomic<uint64_t> lastVersion{0};

} // namespace

SharedLines::const_iterator::const_iterator(const SharedLines* owner, size_t index) : owner_(owner), index_(index)
{
    // The end position names the chunk after the last one at offset 0, just where operator++
    // arrives after the last line.
    if (index < owner->size())
        std::tie(chunk_, offset_) = owner->locate(index);
    else
        chunk_ = owner->chunks_.size();
}

SharedLines::const_iterator& SharedLines::const_iterator::operator++()
{
    ++index_;
    // Moving on by one chunk is enough because no chunk is empty.
    if (++offset_ == owner_->chunks_[chunk_]->size()) {
        ++chunk_;
        offset_ = 0;
    }
    return *this;
}

SharedLines::SharedLines()
{
    renew();
}

SharedLines::SharedLines(std::vector<std::u32string> lines)
{
    assign(std::move(lines));
}

SharedLines::SharedLines(std::initializer_list<std::u32string> lines) : SharedLines(std::vector<std::u32string>(lines))
{
}

SharedLines::SharedLines(SharedLines&& other) noexcept
    : chunks_(std::move(other.chunks_)), ends_(std::move(other.ends_)), version_(other.version_)
{
    other.chunks_.clear();
    other.ends_.clear();
    // The lines and their version have moved away together; the emptied text needs another number,
    // or one version would stand for two different contents.
    other.renew();
}

SharedLines& SharedLines::operator=(SharedLines&& other) noexcept
{
    if (this != &other) {
        chunks_ = std::move(other.chunks_);
        ends_ = std::move(other.ends_);
        version_ = other.version_;
        other.chunks_.clear();
        other.ends_.clear();
        other.renew();
    }
    return *this;
}

SharedLines& SharedLines::operator=(std::vector<std::u32string> lines)
{
    assign(std::move(lines));
    return *this;
}

SharedLines& SharedLines::operator=(std::initializer_list<std::u32string> lines)
{
    assign(std::vector<std::u32string>(lines));
    return *this;
}

void SharedLines::assign(std::vector<std::u32string> lines)
{
    chunks_.clear();
    ends_.clear();
    // 1100 lines become chunks of 512, 512 and 76, with ends_ at 512, 1024 and 1100.
    for (size_t first = 0; first < lines.size(); first += ChunkLines) {
        const size_t last = std::min(lines.size(), first + ChunkLines);
        chunks_.push_back(std::make_shared<Chunk>(std::make_move_iterator(lines.begin() + static_cast<std::ptrdiff_t>(first)),
                                                  std::make_move_iterator(lines.begin() + static_cast<std::ptrdiff_t>(last))));
        ends_.push_back(last);
    }
    renew();
}

void SharedLines::renew()
{
    version_ = ++lastVersion;
}

std::pair<size_t, size_t> SharedLines::locate(size_t index) const
{
    if (index >= size())
        throw std::out_of_range("no line " + std::to_string(index) + " in a text of " + std::to_string(size()));
    const size_t chunk = static_cast<size_t>(std::upper_bound(ends_.begin(), ends_.end(), index) - ends_.begin());
    return {chunk, index - (chunk ? ends_[chunk - 1] : 0)};
}

const std::u32string& SharedLines::operator[](size_t index) const
{
    const auto [chunk, offset] = locate(index);
    return (*chunks_[chunk])[offset];
}

std::vector<std::u32string> SharedLines::toVector() const
{
    std::vector<std::u32string> lines;
    lines.reserve(size());
    for (const auto& chunk : chunks_)
        lines.insert(lines.end(), chunk->begin(), chunk->end());
    return lines;
}

bool SharedLines::operator==(const SharedLines& other) const
{
    // The cheap tests come first: equal versions or the same chunks settle it without looking at a
    // line. Texts built separately are compared line by line.
    return version_ == other.version_ || chunks_ == other.chunks_ ||
           (size() == other.size() && std::equal(begin(), end(), other.begin()));
}

bool operator==(const SharedLines& lines, const std::vector<std::u32string>& vector)
{
    return lines.size() == vector.size() && std::equal(lines.begin(), lines.end(), vector.begin());
}

// Must come before any change in place: the returned chunk belongs to this text alone, and copies
// keep the old one.
SharedLines::Chunk& SharedLines::own(size_t chunk)
{
    std::shared_ptr<Chunk>& held = chunks_[chunk];
    if (held.use_count() > 1)
        held = std::make_shared<Chunk>(*held);
    else
        // The last copy elsewhere was given up: what its thread read comes before the change.
        // ThreadSanitizer does not see fences and reports the change as racing that read.
        std::atomic_thread_fence(std::memory_order_acquire);
    return *held;
}

std::u32string& SharedLines::lineToChange(size_t index)
{
    // Comes before renew, so an index out of range throws and leaves the version as it was.
    const auto [chunk, offset] = locate(index);
    renew();
    return own(chunk)[offset];
}

void SharedLines::setLine(size_t index, std::u32string line)
{
    lineToChange(index) = std::move(line);
}

void SharedLines::insert(size_t index, std::u32string line)
{
    if (index > size())
        throw std::out_of_range("no line " + std::to_string(index) + " to insert before");
    // An empty text has no chunk to insert into; the new one starts with end 0 and is counted up
    // below like any other.
    if (chunks_.empty()) {
        chunks_.push_back(std::make_shared<Chunk>());
        ends_.push_back(0);
    }
    size_t chunk = 0, offset = 0;
    // Appending goes to the last chunk, since locate would throw for index == size().
    if (index == size()) {
        chunk = chunks_.size() - 1;
        offset = chunks_[chunk]->size();
    } else {
        std::tie(chunk, offset) = locate(index);
    }
    Chunk& lines = own(chunk);
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(offset), std::move(line));
    // The ends are running totals, so this chunk and all after it grow by one.
    for (size_t c = chunk; c < ends_.size(); ++c)
        ++ends_[c];
    // A chunk reaching 1024 lines keeps 512 and hands the rest to a new chunk behind it. Its old
    // end now belongs to that new chunk, so the smaller end is inserted before it: 1024 becomes
    // 512, 1024.
    if (lines.size() >= 2 * ChunkLines) {
        auto half = std::make_shared<Chunk>(std::make_move_iterator(lines.begin() + ChunkLines),
                                            std::make_move_iterator(lines.end()));
        lines.resize(ChunkLines);
        const size_t moved = half->size();
        chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(chunk) + 1, std::move(half));
        ends_.insert(ends_.begin() + static_cast<std::ptrdiff_t>(chunk), ends_[chunk] - moved);
    }
    renew();
}

void SharedLines::erase(size_t index)
{
    // Also stops pop_back on an empty text: size() - 1 wraps to the largest size_t, and locate
    // throws.
    const auto [chunk, offset] = locate(index);
    Chunk& lines = own(chunk);
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(offset));
    for (size_t c = chunk; c < ends_.size(); ++c)
        --ends_[c];
    // An empty chunk would leave the iterator pointing at a line that does not exist.
    if (lines.empty()) {
        chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(chunk));
        ends_.erase(ends_.begin() + static_cast<std::ptrdiff_t>(chunk));
    }
    renew();
}

void SharedLines::clear()
{
    chunks_.clear();
    ends_.clear();
    renew();
}
