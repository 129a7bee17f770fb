#pragma once
// The lines a design object's code consists of, for finding them again in its form's source.
// Lines compare with tabs read as blanks, runs of blanks as one blank and blanks at either end
// left out. A line of the source holds a generated line when that line stands in it whole: not
// as the tail or head of a longer name (removing button1's code keeps mybutton1's lines). Lines
// of any length are found.
#include <string>
#include <string_view>
#include <vector>

namespace formsource {

class GeneratedLines {
public:
    void Add(std::string_view utf8Line);
    bool Empty() const { return lines_.empty(); }
    // True when the source line holds one of the generated lines.
    bool HeldBy(std::u32string_view sourceLine) const;

private:
    std::vector<std::u32string> lines_;
};

// Tabs to blanks, runs of blanks to one, blanks at either end removed.
std::u32string NormalisedLine(std::u32string_view line);
// A character that can continue a Java name (letters of any script, digits, '_', '$').
bool IsNameCharacter(char32_t c);

} // namespace formsource
