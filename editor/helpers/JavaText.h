#pragma once
// Text that is put into Java source: as the inside of a string literal, into a comment, and
// where the end of a piece of code leaves the reader (in code, in a literal or in a comment).
// javac translates \uXXXX escapes before it reads anything else, so a backslash of the text
// never stays single: "\u000a" typed as six characters stays six characters.
#include "platform/TextCodec.h"

#include <optional>
#include <string>
#include <string_view>

namespace javatext {

// The text as the inside of a Java string literal: quote, backslash, line breaks and the other
// control characters escaped, and \uXXXX for every character the source's encoding cannot hold.
std::string StringContent(std::string_view utf8, platform::TextEncoding encoding = platform::TextEncoding::Utf8);

// The text inside a comment: backslashes doubled, line breaks as blanks (a line comment would
// end there), "*/" parted ("* /"), and \uXXXX for what the encoding cannot hold.
std::string CommentContent(std::string_view utf8, platform::TextEncoding encoding = platform::TextEncoding::Utf8);

// The text of the string literal that begins at utf8[pos] (a double quote), its escapes read;
// pos then stands after the closing quote. Nothing (pos unchanged) when no whole literal begins
// there.
std::optional<std::string> ReadStringLiteral(std::string_view utf8, size_t& pos);
// True when the text is one string literal and nothing else.
bool IsStringLiteral(std::string_view utf8);

// Where the reader of a piece of code stands at its end.
enum class Place { Code, String, Character, LineComment, BlockComment };
Place PlaceAtEnd(std::u32string_view code);

} // namespace javatext
