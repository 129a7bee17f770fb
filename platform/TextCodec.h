#pragma once
// Text files: UTF-8 when valid, otherwise Windows-1252; line ends kept for rewriting.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class TextEncoding { Utf8, Windows1252 };
enum class LineEnd { LF, CRLF, CR };

struct DecodedText {
    std::string utf8;                          // the text, converted to UTF-8
    TextEncoding encoding = TextEncoding::Utf8; // how the bytes were encoded
    LineEnd lineEnd = LineEnd::LF;             // the line end most lines use (LF when none)
    bool utf8Bom = false;                      // a UTF-8 byte-order mark stood in front
};

bool isValidUtf8(std::string_view bytes);

// Bytes read as text, as a file's text is read (without a byte-order mark): themselves when they
// are UTF-8, otherwise read as Windows-1252.
std::string textOf(std::string_view bytes);

DecodedText decodeText(std::string_view bytes);

// Converts UTF-8 text to the given encoding; characters Windows-1252 lacks become '?'. The
// byte-order mark goes in front whatever the encoding, as a file read with one had it.
std::string encodeText(std::string_view utf8, TextEncoding encoding, bool utf8Bom = false);

// The encoding a text is written back in: the one it was read with, but UTF-8 when that is
// Windows-1252 and the text holds a character the code page lacks, so no character is lost.
TextEncoding encodingKeepingText(std::string_view utf8, TextEncoding readWith);

std::string windows1252ToUtf8(std::string_view bytes);
std::string utf8ToWindows1252(std::string_view utf8);
// The bytes that textOf reads as this text through Windows-1252 (a name written on Windows): the
// text in that code page; empty when the code page lacks one of its characters, or when those
// bytes are UTF-8 themselves (plain ASCII, for one) and so read as other text.
std::string windows1252Spelling(std::string_view utf8);

// UTF-8 <-> one element per character (the editor control's lines).
std::u32string toUtf32(std::string_view utf8);     // invalid bytes read as Windows-1252
std::string toUtf8(std::u32string_view text);

// Splits at CR LF, LF and lone CR. A final line end does not start another line.
std::vector<std::string> splitLines(std::string_view text);

// The line end most lines of the text use; a tie goes to the one met first, LF when none.
LineEnd dominantLineEnd(std::string_view text);

// One line of a file as it stands: its text and its own line end ("" for a last line without).
struct RawLine {
    std::string_view text;
    std::string_view end;
};
// Splits a file's text at CR LF and LF, and at a lone CR only when CR is the file's line end:
// elsewhere a stray CR is a character of its line and stays where it was.
std::vector<RawLine> splitFileLines(std::string_view text, LineEnd fileLineEnd);
std::vector<std::string> splitTextLines(std::string_view text, LineEnd fileLineEnd);
std::string joinLines(const std::vector<std::string>& lines, LineEnd lineEnd, bool finalLineEnd = true);
std::string_view lineEndText(LineEnd lineEnd);

// One character of the Windows code page: its byte (-1 when the code page lacks it), and back.
int windows1252Code(char32_t ch);
char32_t windows1252Char(unsigned char code);

// Cuts UTF-8 text to at most maxBytes bytes without splitting a character.
std::string cutUtf8(std::string_view utf8, size_t maxBytes);

} // namespace platform
