/*
 * Expands a code template into Java lines, walking each template line character by character as a
 * small state machine. Generate selects the template before opening a store, since the store reads
 * whichever one the settings name, then follows the line number n, which jump commands may move
 * either way. Property names are resolved by Value, and placed fits the result to the Java text
 * already produced on that line. Anchor text is collected apart from the output and searched for
 * by FindAnchor. Loop counters, loop lines, the pending skip and the comparison value are members,
 * so they outlive both a line and a call.
 */
#include "designer/templates/TCompileLines.h"

#include "designer/store/CodeValues.h"
#include "editor/helpers/JavaText.h"
#include "editor/settings/TVars.h"
#include "platform/TextCodec.h"
#include "toolbox/TextConversion.h"

#include <memory>

namespace {

constexpr char32_t kDegree = U'\u00B0';

// Folds A to Z only; other letters, such as accented ones, must match exactly in a condition.
std::u32string lowercase(std::u32string text)
{
    for (char32_t& c : text)
        if (c >= U'A' && c <= U'Z')
            c = c - U'A' + U'a';
    return text;
}

// Conditions compare no more than this many code points, so values that differ only after the
// 255th count as equal.
std::u32string firstCharacters(const std::u32string& text)
{
    return text.substr(0, TCompileLines::MaxLineLength);
}

// A level of list entries keeps the positions 0 to 9.
constexpr int32_t kLevelEntries = 10;

// The value as it is written where the line so far leaves it: as a literal's content, as comment
// text, or as code.
std::u32string placed(const std::u32string& value, const std::u32string& lineSoFar, platform::TextEncoding encoding)
{
    using javatext::Place;
    // The place is judged from the output of the current template line alone; a literal or comment
    // begun on an earlier line is not seen here.
    const std::string text = platform::toUtf8(value);
    switch (javatext::PlaceAtEnd(lineSoFar)) {
    case Place::String:
        return platform::toUtf32(javatext::StringContent(text, encoding));
    case Place::Character: {
        std::u32string content = platform::toUtf32(javatext::StringContent(text, encoding));
        // An apostrophe would close the character literal. The insertion moves it to at + 1, so
        // the search resumes at at + 2 and does not find the same one again: it's becomes it\'s.
        for (size_t at = content.find(U'\''); at != std::u32string::npos; at = content.find(U'\'', at + 2))
            content.insert(at, 1, U'\\');
        return content;
    }
    case Place::LineComment:
    case Place::BlockComment:
        return platform::toUtf32(javatext::CommentContent(text, encoding));
    case Place::Code:
        break;
    }
    return value;
}

} // namespace

// What one Generate call works on, bundled for Value. madeAs belongs to the caller and is null
// when the code uses the stored names.
struct TCompileLines::Subject {
    ObjectStore store;
    std::string form;
    std::string cls;
    std::string name;
    const CodeNames* madeAs;
};

TCompileLines::TCompileLines(std::function<ObjectStore()> store) : store_(std::move(store))
{
    // Template lines count from 1, so -1 marks a loop that has not been started.
    loopLines_.fill(-1);
}

// Writes the choice into the shared settings, where it stays after the call for whoever reads the
// current template next. Without settings nothing changes.
void TCompileLines::SelectTemplate(bool useOld)
{
    if (!Vars)
        return;
    // A version of 500, for example, selects DATA/OBJECTS.500.
    const int32_t version = useOld ? Vars->Project.Convertfrom : Vars->Project.Convertto;
    Vars->Project.Catalogue = version == 0 || version == 610 ? "DATA/OBJECTS.vis" : "DATA/OBJECTS." + std::to_string(version);
}

std::u32string TCompileLines::Value(const Subject& subject, const std::u32string& property, bool beyondLevel) const
{
    if (beyondLevel)
        return {};
    const std::string key = platform::toUtf8(property);
    const std::string type = subject.store.PropertyType(subject.form, subject.cls, subject.name, key);
    std::string value = subject.store.PropertyValue(subject.form, subject.cls, subject.name, key, type);
    // The names the code is made under stand for the object's own name and its form's.
    if (subject.madeAs && type != "NIL") {
        // The form's name is recognised by its key, the object's own name by its type. The
        // replacement comes before the form check below, so the substituted name has to pass it
        // too.
        if (key == "VISUALWINNAME")
            value = subject.madeAs->form;
        else if (type == "Name")
            value = subject.madeAs->name;
    }
    return design::HasCodeForm(type, value) ? platform::toUtf32(value) : std::u32string();
}

std::vector<std::string> TCompileLines::Generate(bool useOld, std::string_view form, std::string_view cls,
                                                 std::string_view name, std::string_view part, int32_t& offset,
                                                 const SharedLines* page,
                                                 platform::TextEncoding encoding, const CodeNames* madeAs)
{
    // Must precede the first TemplateLine call, which reads from the template chosen here.
    SelectTemplate(useOld);
    const Subject subject{store_(), std::string(form), std::string(cls), std::string(name), madeAs};
    // The caller's position is saved for FindAnchor before offset is reused for the result, which
    // stays 0 if no line has an anchor.
    const int32_t start = offset;
    if (offset >= 0)
        offset = 0;

    std::vector<std::string> result;
    int32_t n = 1;
    for (int interpreted = 0;; ++interpreted) {
        // An empty line ends the template, so a blank line in the middle cuts off whatever follows
        // it.
        const std::string raw = subject.store.TemplateLine(cls, part, n);
        if (raw.empty())
            break;
        // Counts lines read, repeats included. Because the end is tested first, a template that
        // finishes after exactly 10000 lines still succeeds.
        if (interpreted == MaxInterpretedLines)
            throw TemplateError("The code template " + std::string(cls) + "." + std::string(part)
                                + " does not end: its jumps have run through " + std::to_string(MaxInterpretedLines)
                                + " lines.");

        // Cut after conversion to UTF-32, so the limit counts code points and cannot split a
        // multi-byte character.
        const std::u32string line = platform::toUtf32(raw).substr(0, MaxLineLength);
        std::u32string output;
        std::u32string variable;
        bool beyondLevel = false; // the name holds a count of ten or more
        std::u32string anchor;
        // Declared per line, so a failed condition drops text at most to the end of its own line.
        bool enabled = true;
        bool inVariable = false;
        bool inCondition = false;
        bool comparing = false;
        bool negate = false;
        bool anchorMode = false;
        bool advance = true;

        // The digit at position i; anything else is the toolbox's conversion error.
        const auto digitAt = [&line](size_t i) {
            const std::u32string digit = i < line.size() ? line.substr(i, 1) : std::u32string();
            return toolbox::strToInt(platform::toUtf8(digit));
        };
        const auto emit = [&](const std::u32string& text) { (anchorMode ? anchor : output) += text; };

        for (size_t pos = 0; pos < line.size(); ++pos) {
            const char32_t c = line[pos];
            const char32_t next = pos + 1 < line.size() ? line[pos + 1] : 0;
            // Swallows the closing backslash of \-\, which would otherwise open a new name.
            if (skip_) {
                skip_ = false;
                continue;
            }
            if (c == U'!' && inCondition) {
                negate = true;
                continue;
            }
            if (c == U'\\') {
                if (inVariable && !inCondition && !variable.empty()) {
                    inVariable = false;
                    if (enabled) {
                        const std::u32string value = Value(subject, variable, beyondLevel);
                        // The anchor is only searched for, never generated, so its values are
                        // taken unescaped.
                        emit(anchorMode ? value : placed(value, output, encoding));
                    }
                    continue;
                }
                if (inVariable && inCondition) {
                    inVariable = false;
                    const std::u32string value = Value(subject, variable, beyondLevel);
                    if (comparing)
                        enabled = lowercase(firstCharacters(value)) == lowercase(firstCharacters(comparison_));
                    else
                        enabled = !value.empty();
                    if (negate)
                        enabled = !enabled;
                    inCondition = false;
                    comparing = false;
                    continue;
                }
                if (!inVariable) {
                    inVariable = true;
                    variable.clear();
                    beyondLevel = false;
                    continue;
                }
                // A "\" right after an opening one is a plain character of the name.
            }
            if (c == U'=' && inCondition) {
                // The left side is resolved now because variable is reused to collect the right
                // side; the closing backslash then compares the two.
                comparison_ = Value(subject, variable, beyondLevel);
                comparing = true;
                variable.clear();
                beyondLevel = false;
            } else if (c == U'>') {
                anchorMode = true;
            } else if (c == U'?' && inVariable) {
                // Closing a condition leaves negate as it was, so each new one has to clear it.
                negate = false;
                inCondition = true;
            } else if (c == U'-' && inVariable) {
                enabled = true;
                skip_ = true;
                inVariable = false;
            } else if (c == kDegree && next == kDegree && inVariable && enabled) {
                const int32_t d = digitAt(pos + 2);
                counts_[d] = 0;
                // The loop returns to the line after this one, so the reset of the counter is not
                // repeated. The rest of this line is ignored.
                loopLines_[d] = n + 1;
                break;
            } else if (c == kDegree && next == U'+' && inVariable && enabled) {
                pos += 2;
                ++counts_[digitAt(pos)];
            } else if (c == kDegree && next == U'>' && inVariable && enabled) {
                // Leaving the line here also keeps the > of this command from switching to anchor
                // mode.
                n = loopLines_[digitAt(pos + 2)];
                advance = false;
                break;
            } else if (c == kDegree && inVariable && enabled) {
                pos += 1;
                const int32_t count = counts_[digitAt(pos)];
                // Once set, the flag holds for the whole name, so one count out of range is enough
                // when a name contains several.
                beyondLevel = beyondLevel || count < 0 || count >= kLevelEntries;
                // With count 1 at 3, Items°1 becomes the name Items3.
                variable += platform::toUtf32(std::to_string(count));
            } else if (c == U'#' && inVariable) {
                // One digit is read, so a jump of this kind reaches no line above 9.
                n = digitAt(pos + 1);
                advance = false;
                break;
            } else if (enabled) {
                if (inVariable)
                    variable += c;
                else
                    emit(std::u32string(1, c));
            }
        }

        // Also runs after a jump, so text and anchor gathered before the jump command still count.
        if (anchorMode && offset >= 0)
            offset = FindAnchor(start, n, anchor, page);
        if (advance)
            ++n;
        if (!output.empty())
            result.push_back(platform::toUtf8(output));
    }
    return result;
}

int32_t TCompileLines::FindAnchor(int32_t start, int32_t n, std::u32string_view text,
                                  const SharedLines* page)
{
    if (!page || text.empty())
        return 0;
    // An exclusive limit: a page of 4 lines is searched up to index 2. An empty page gives -1, and
    // the loop does not run.
    const int64_t lastExamined = static_cast<int64_t>(page->size()) - 1;
    int64_t i = 0;
    bool hit = false;
    while (!hit && i + n >= 0 && i + n < lastExamined) {
        if ((*page)[static_cast<size_t>(i + n)].find(text) != std::u32string::npos)
            hit = true;
        ++i;
    }
    // i has already moved one past the hit. With start 2, n 1 and a hit at index 5, i ends at 5
    // and the result is 4; start + 4 is index 6, right after the hit.
    return hit ? static_cast<int32_t>(i - start + 1) : 0;
}

namespace {

std::unique_ptr<TCompileLines>& instance()
{
    // Built on first use, so it does not depend on the initialisation order of other globals.
    static std::unique_ptr<TCompileLines> compileLines;
    return compileLines;
}

} // namespace

void InitCompileLines()
{
    // Replaces an existing interpreter, which resets its counters and invalidates references
    // obtained from CompileLines earlier.
    instance() = std::make_unique<TCompileLines>();
}

TCompileLines& CompileLines()
{
    // Covers callers that arrive before start-up has made the interpreter.
    if (!instance())
        InitCompileLines();
    return *instance();
}
