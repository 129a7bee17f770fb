#pragma once
// The lines of a text (one element per character), kept in chunks of lines that copies share.
// A copy costs one pointer per chunk and never copies a line; a change copies only the chunk it
// touches, and only while a copy still shares it. So a copy stays as it was while the original
// goes on changing, and another thread may read it meanwhile (each object itself belongs to one
// thread at a time).
//
// Every change gives the text a new version, a number no other text of the process ever had:
// an unchanged version means unchanged lines, whichever text is asked.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

class SharedLines {
    using Chunk = std::vector<std::u32string>;

public:
    using value_type = std::u32string;
    using size_type = size_t;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::u32string;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::u32string*;
        using reference = const std::u32string&;

        const_iterator() = default;
        reference operator*() const { return (*owner_->chunks_[chunk_])[offset_]; }
        pointer operator->() const { return &**this; }
        const_iterator& operator++();
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }
        // The line's number.
        size_t index() const { return index_; }

    private:
        friend class SharedLines;
        const_iterator(const SharedLines* owner, size_t index);
        const SharedLines* owner_ = nullptr;
        size_t chunk_ = 0, offset_ = 0, index_ = 0;
    };
    using iterator = const_iterator;

    SharedLines();
    SharedLines(std::vector<std::u32string> lines);
    SharedLines(std::initializer_list<std::u32string> lines);
    SharedLines(const SharedLines&) = default;
    SharedLines& operator=(const SharedLines&) = default;
    // The text moved from is left empty, under a version of its own.
    SharedLines(SharedLines&& other) noexcept;
    SharedLines& operator=(SharedLines&& other) noexcept;
    SharedLines& operator=(std::vector<std::u32string> lines);
    SharedLines& operator=(std::initializer_list<std::u32string> lines);

    size_t size() const { return ends_.empty() ? 0 : ends_.back(); }
    bool empty() const { return size() == 0; }
    // Both throw std::out_of_range beyond the last line.
    const std::u32string& operator[](size_t index) const;
    const std::u32string& at(size_t index) const { return (*this)[index]; }
    const std::u32string& front() const { return (*this)[0]; }
    const std::u32string& back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }
    std::vector<std::u32string> toVector() const;

    bool operator==(const SharedLines& other) const;
    friend bool operator==(const SharedLines& lines, const std::vector<std::u32string>& vector);

    // Both give the text a new version. modifyLine calls change(line) with the line to change in
    // place, the text's own during the call only: a copy taken later never sees it change.
    void setLine(size_t index, std::u32string line);
    template <class Change>
    void modifyLine(size_t index, Change&& change)
    {
        change(lineToChange(index));
    }
    // Inserts the line before the one now at index (index == size() appends).
    void insert(size_t index, std::u32string line);
    void erase(size_t index);
    void push_back(std::u32string line) { insert(size(), std::move(line)); }
    void pop_back() { erase(size() - 1); }
    void clear();

    uint64_t version() const { return version_; }
    // Whether the two share all their lines' storage (a copy not changed since, either way).
    bool sharesStorageWith(const SharedLines& other) const { return chunks_ == other.chunks_; }

private:
    void assign(std::vector<std::u32string> lines);
    // The chunk holding the line and the line's place in it.
    std::pair<size_t, size_t> locate(size_t index) const;
    // The chunk, copied first while a copy of the text shares it.
    Chunk& own(size_t chunk);
    // The line in a chunk of this text's own, under a new version.
    std::u32string& lineToChange(size_t index);
    void renew();

    std::vector<std::shared_ptr<Chunk>> chunks_;
    std::vector<size_t> ends_; // ends_[c]: the lines of chunks 0 to c
    uint64_t version_ = 0;
};
