#pragma once
// The preprocessor a Java source goes through before it is compiled. It rewrites the source's
// #include-expanded text line by line, in place: comments are removed, #define and #undef keep
// a list of names with their texts, #ifdef, #ifndef and #endif leave out blocks of lines,
// #error reports an error, and each defined name that stands as a whole word in an ordinary
// line is replaced by its text. Directive lines become empty, so every line keeps its number.
//
// The define list lives from one Clear to the next: one compile command clears it once, so the
// names one source defines hold for the sources preprocessed after it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace build {

// The source being preprocessed: an editor page's expanded text.
class PreprocessedSource {
public:
    virtual ~PreprocessedSource() = default;
    virtual std::string FileName() const = 0;
    // The expanded text, built anew; the preprocessor changes it in place.
    virtual std::vector<std::u32string>& ExpandedLines() = 0;
    // The line of the page's own text (from 0) that an expanded line (from 1) lies on; for a
    // line inside an included file, the include's name and the expanded lines before it.
    virtual int32_t MapLine(int32_t expandedLine, int32_t& start, std::string& name) = 0;
};

// Where the preprocessor reports: the "PreProcessor output" window.
class PreprocessorLog {
public:
    virtual ~PreprocessorLog() = default;
    virtual void Clear() {}
    virtual void Log(const std::string&) {}
    // An error line; the window shows itself at the first one.
    virtual void Error(const std::string& text) { Log(text); }
};

struct TDefEntry {
    std::string Name;
    std::string Value;
};

class TPreProcessor {
public:
    static constexpr int32_t MaxReplacements = 20; // per line, over all names

    explicit TPreProcessor(PreprocessorLog* log = nullptr);
    // Null: nothing is reported.
    void SetLog(PreprocessorLog* log);

    // Preprocesses the source's expanded text in place; true when no error was found.
    bool Execute(PreprocessedSource& source);
    // Empties the define list and the log.
    void Clear();

    // Words: the words of a directive line, the directive first.
    bool AllDefined(const std::vector<std::string>& words) const;
    bool NoneDefined(const std::vector<std::string>& words) const;
    void Define(const std::vector<std::string>& words);
    void Undefine(const std::vector<std::string>& words);

    std::u32string Substitute(std::u32string line) const;
    // The line without its comments. A block comment runs on across lines through
    // blockComment. A '"' inside a character literal or after a backslash inside a literal is
    // text, not a quote; an odd quote left at the end of the line beeps.
    static std::u32string StripComments(std::u32string_view line, bool& blockComment);
    static bool IsDelimiter(char32_t ch);
    // The line with the insides of its string and character literals blanked: a directive word
    // there is text, not a directive.
    static std::u32string MaskLiterals(std::u32string_view line);

    int32_t ErrorCount() const { return errorCount_; }
    const std::vector<TDefEntry>& Defines() const { return defines_; }

private:
    bool IsDefined(std::string_view name) const;
    void Error(const std::string& text);
    void Log(const std::string& text);

    PreprocessorLog* log_;
    std::vector<TDefEntry> defines_;
    int32_t errorCount_ = 0;
};

} // namespace build
