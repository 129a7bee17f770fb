#pragma once
// Text helpers shared by the workbench: words of a text, text between delimiters, and a first
// letter in upper case. Texts are UTF-8; separators and delimiters are ASCII characters.
#include <string>
#include <string_view>
#include <vector>

class TToolPool {
public:
    // Fills List with the words of Text (its old lines removed). A run of separators counts as
    // one, separators before the first word make nothing, and a separator run at the end leaves
    // an empty last word. With a blank as separator, a tab separates as well.
    void Split(std::string_view text, char separator, std::vector<std::string>& list) const;
    std::vector<std::string> Split(std::string_view text, char separator) const;

    // All segments of the first 255 characters of Text that stand between Open and the next
    // Close, joined; the delimiters that start and end a segment are not collected.
    std::string GetEnclosed(std::string_view text, char open, char close) const;

    // Text with its first character in upper case (ASCII letters only).
    std::string UpperFirst(std::string_view text) const;
};

// The one instance the workbench shares; InitGlobalToolPool creates it at start-up.
void InitGlobalToolPool();
TToolPool& ToolPool();
