#pragma once
// The template interpreter: turns the code template [<class>.<part>] of the object catalogue
// into the Java lines of one design object, substituting its property values, keeping or
// dropping text by conditions, repeating lines in counted loops and jumping between lines.
//
// Characters with a meaning in a template line ("°" is U+00B0):
//   \name\        the value of property name      \?P\  the rest of the line only when P has a value
//   \?!P\         ... only when P has none         \?P=Q\ ... only when P and Q are equal (any case)
//   \-\           the line is on again              >     from here on, text is the anchor to search
//   \°°d          loop d starts on the next line    \°+d  count d := count d + 1
//   \°>d          go on at loop d's first line      °d    (in a name) count d in decimal
//   \#d           go on at template line d
// Every other character is text. Lines are read up to their 255th character.
//
// A value that lands inside a string literal of the generated line is written as the literal's
// content (escaped, see JavaText.h), one inside a comment as comment text; elsewhere it is code,
// and a value of a code type (CodeValues.h) that is not in its type's form reads as empty. A name
// made with a count of ten or more names no list entry (a level keeps ten, Items10 is the first
// entry below Items1) and reads as empty, so a loop over the entries stops at the tenth.
#include "editor/helpers/SharedLines.h"
#include "designer/store/ObjectStore.h"
#include "platform/TextCodec.h"

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A template whose jumps never reach its end.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TCompileLines {
public:
    static constexpr int MaxLineLength = 255;
    // Template lines read by one Generate before it gives up on a template that never ends.
    static constexpr int MaxInterpretedLines = 10000;

    // store: the store to read templates and values from, asked anew for every generation.
    explicit TCompileLines(std::function<ObjectStore()> store = &ObjectStore::ForWorkbench);

    // Makes DATA/OBJECTS.vis (versions 0 and 610) or DATA/OBJECTS.<version> the current
    // template, for the version converted from (useOld) or to.
    void SelectTemplate(bool useOld);

    // The names code is made under when they are not those its values are stored under: a form
    // saved under a new name has its values stored under that name, while the code it has in
    // its source reads as made under the old one.
    struct CodeNames {
        std::string_view form;
        std::string_view name;
    };

    // The non-empty generated lines of [<class>.<part>] for object name of form. offset in/out:
    // 0 or more asks for the anchor search in page (the editor lines the code is made for) and
    // comes back 0 or as the last search's result; a negative value switches the search off and
    // comes back unchanged. encoding: the source's, for what its string literals must escape.
    // madeAs: the object's own name and its form's name in the code (the Name property and
    // VISUALWINNAME), when they differ from form and name. Throws toolbox::ConvertError for a
    // digit position that holds no digit and TemplateError for a template that does not end.
    std::vector<std::string> Generate(bool useOld, std::string_view form, std::string_view cls, std::string_view name,
                                      std::string_view part, int32_t& offset,
                                      const SharedLines* page = nullptr,
                                      platform::TextEncoding encoding = platform::TextEncoding::Utf8,
                                      const CodeNames* madeAs = nullptr);

    // The distance from start at which the lines generated from template line n belong: the
    // line after the first line from n on that holds text (the last line of the page is never
    // looked at); 0 without a hit, without text or without a page.
    static int32_t FindAnchor(int32_t start, int32_t n, std::u32string_view text,
                              const SharedLines* page);

private:
    struct Subject;
    // The property's value; empty for a name made with a count beyond a level's ten entries and
    // for a code type's value that is not in its form.
    std::u32string Value(const Subject& subject, const std::u32string& property, bool beyondLevel) const;

    std::function<ObjectStore()> store_;
    // Loop counters keep their values from line to line and from one generation to the next.
    std::array<int32_t, 10> counts_{};
    std::array<int32_t, 10> loopLines_{};
    // Kept across lines, as the interpreter always did.
    bool skip_ = false;
    std::u32string comparison_;
};

// The one interpreter of the workbench, made at start-up.
void InitCompileLines();
TCompileLines& CompileLines();
