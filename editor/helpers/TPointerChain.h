#pragma once
// The system's general container: an ordered chain of pointers addressed by number. Numbers are
// always 0, 1, 2, ... in chain order, so a number is a position: every insertion and removal
// renumbers. The chain never owns, copies or looks at what its pointers point to.
#include <cstddef>
#include <cstdint>
#include <vector>

template <class T = void>
class TPointerChain {
public:
    // Appends Data; the new record becomes the current one. Returns its number.
    int32_t Add(T* data)
    {
        records_.push_back(data);
        current_ = static_cast<int32_t>(records_.size()) - 1;
        return current_;
    }

    // The data of the record added last; null when that record was removed or the chain cleared.
    T* Active() const { return current_ >= 0 ? records_[static_cast<size_t>(current_)] : nullptr; }

    int32_t Count() const { return static_cast<int32_t>(records_.size()); }

    // Null when no record has that number.
    T* Get(int32_t number) const
    {
        return number >= 0 && number < Count() ? records_[static_cast<size_t>(number)] : nullptr;
    }

    bool CanGet(int32_t number) const { return Get(number) != nullptr; }

    void Put(int32_t number, T* data)
    {
        if (number >= 0 && number < Count())
            records_[static_cast<size_t>(number)] = data;
    }

    // A record holding null cannot be removed by number (CanGet is false); only Clear removes it.
    bool Remove(int32_t number)
    {
        if (!CanGet(number))
            return false;
        records_.erase(records_.begin() + number);
        if (current_ == number)
            current_ = -1;
        else if (current_ > number)
            --current_;
        return true;
    }

    bool Clear()
    {
        records_.clear();
        current_ = -1;
        return true;
    }

    // Numbers are positions in this form of the chain; kept for the callers that renumber.
    void UpdateNumbers() {}

private:
    std::vector<T*> records_;
    int32_t current_ = -1;
};
