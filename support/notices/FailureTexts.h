#pragma once
// What a failure says to the user, in the language of the catalogue's texts. The catalogue
// words reading a file (ER_M_CANTOPENFILE); writing one has no catalogue text and is worded
// here in both languages. Other failures keep their own text.
#include <exception>
#include <string>

namespace notices {

std::string failureText(const std::exception& failure);

} // namespace notices
