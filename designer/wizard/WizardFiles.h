#pragma once
// What the applet wizard reads and makes, without its window: the template list WIZARD.WIZ
// ([Allfiles]: the name shown and the template's source), a template's wizard file <body>.wiz
// (its properties with their types, two description lines a page, presets, the marked block
// that is cut, the line the declarations follow), the declaration of each property, and the two
// edits of the opened source.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TxEditor;

namespace wizard {

inline constexpr const char* DefaultCutFrom = "//MERIDOLE Wizard.Cut.Start";
inline constexpr const char* DefaultCutTo = "//MERIDOLE Wizard.Cut.End";
inline constexpr const char* DefaultClassStart = "public class";

// The template list of the program tree, and the directory of its templates (with a trailing '/').
std::string TemplateListFile();
std::string TemplateDirectory();

// The names of the list, sorted as the list shows them.
std::vector<std::string> TemplateNames(const std::string& listFile);
std::string TemplateSource(const std::string& listFile, const std::string& name);

struct TemplatePlace {
    std::string Directory; // with a trailing separator
    std::string File;      // <body>.java
    bool operator==(const TemplatePlace&) const = default;
};
// The template beside a wizard file.
TemplatePlace PlaceOfWizardFile(const std::string& wizardFile);
// A list entry's source: a bare file name lies in the templates' directory, a relative directory
// below it, an absolute one where it says.
TemplatePlace PlaceOfListEntry(const std::string& source, const std::string& templateDirectory);
// <dir><body>.wiz of a template.
std::string WizardFileOf(const TemplatePlace& place);

class WizardFile {
public:
    explicit WizardFile(std::string path);
    // [Properties] in file order: name and type.
    std::vector<std::pair<std::string, std::string>> Properties() const;
    // Line 1 or 2 of page n (from 1).
    std::string Description(int page, int line) const;
    std::string Preset(const std::string& property) const;
    std::string CutFrom() const;
    std::string CutTo() const;
    std::string ClassStart() const;

private:
    std::string path_;
};

// The inputs of the property pages; they keep their state from page to page and run to run.
struct PageInputs {
    std::string Text;
    std::string Integer;
    std::string Color = "black";
    std::string FontName = "TimesRoman";
    bool Bold = false;
    bool Italic = false;
    bool Plain = true;
    std::string FontSize = "10";
};

// Font.BOLD, Font.ITALIC, Font.PLAIN as ticked, joined by "+"; "0" when none is.
std::string FontStyle(bool bold, bool italic, bool plain);
// Digits, with a leading minus sign where a sign is allowed; not empty.
bool IsWholeNumber(std::string_view text, bool signAllowed);
// The declaration of a property of a type ("String", "Integer", "Color", "Font"); empty for
// another type.
std::string Declaration(const std::string& type, const std::string& property, const PageInputs& inputs);

// Deletes the lines from the first holding <from> to the first after it holding <to>, both
// included, when both stand in that order.
void CutBlock(TxEditor& page, const std::string& from, const std::string& to);
// The line after the first "{" that follows <text> (from the top when <text> stands nowhere);
// 0 without a "{".
int32_t ClassStartLine(const TxEditor& page, const std::string& text);

} // namespace wizard
