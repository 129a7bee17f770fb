#pragma once
// The order of the tool windows' sorted lists: letters compare without case, as the window
// library's sorted lists did, so "class" stands beside "Class" and before "Double".
#include <cstddef>
#include <string_view>
#include <vector>

namespace edtools {

// Negative, zero or positive as a comes before, equals or comes after b without regard to case.
int CompareCaseless(std::u32string_view a, std::u32string_view b);

bool EqualCaseless(std::u32string_view a, std::u32string_view b);

// Sorts in that order; equal entries keep their order.
void SortCaseless(std::vector<std::u32string>& list);

// Where an entry goes into a list sorted in that order: after the entries that equal it.
size_t SortedPosition(const std::vector<std::u32string>& list, std::u32string_view entry);

} // namespace edtools
