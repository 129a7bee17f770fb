/*
 * Works through a source line by line in place: comments are removed, then a line either carries a
 * directive, which may change the defines or the skipping, or is ordinary text, which gets the
 * defines' values put in or is emptied while lines are being skipped. Directives are looked for in
 * a masked copy, so that the contents of literals do not trigger them. The defines outlast Execute
 * and carry over to the next source until Clear drops them, while the error count starts afresh
 * with each run.
 */
#include "workbench/Build/TPreProcessor.h"

#include "editor/helpers/TToolPool.h"
#include "platform/Beep.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <array>

namespace build {

namespace {

// Tested in this order; the first one found anywhere in the line decides.
constexpr std::array<std::u32string_view, 7> kDirectives = {U"#error", U"#undef",  U"#ifdef",  U"#ifndef",
                                                           U"#endif", U"#define", U"#include"};

PreprocessorLog& silentLog()
{
    static PreprocessorLog log;
    return log;
}

std::string utf8(std::u32string_view text)
{
    return platform::toUtf8(text);
}

} // namespace

// log_ is never null: without a log from the caller, a shared plain PreprocessorLog takes the
// calls, so Log, Error and Clear need no test.
TPreProcessor::TPreProcessor(PreprocessorLog* log) : log_(log ? log : &silentLog()) {}

void TPreProcessor::SetLog(PreprocessorLog* log)
{
    log_ = log ? log : &silentLog();
}

void TPreProcessor::Clear()
{
    log_->Clear();
    defines_.clear();
}

void TPreProcessor::Log(const std::string& text)
{
    log_->Log(text);
}

void TPreProcessor::Error(const std::string& text)
{
    ++errorCount_;
    log_->Error(text);
}

bool TPreProcessor::IsDelimiter(char32_t ch)
{
    const bool letter = (ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z');
    const bool digit = ch >= U'0' && ch <= U'9';
    return !(letter || digit || ch == U'_');
}

bool TPreProcessor::IsDefined(std::string_view name) const
{
    return std::any_of(defines_.begin(), defines_.end(), [&](const TDefEntry& entry) { return entry.Name == name; });
}

bool TPreProcessor::AllDefined(const std::vector<std::string>& words) const
{
    // words[0] is the directive itself and is passed over; min keeps the start within an empty
    // vector. "#ifdef A B" needs both names defined, "#ifndef A B" needs neither.
    return std::all_of(words.begin() + std::min<size_t>(1, words.size()), words.end(),
                       [this](const std::string& word) { return IsDefined(word); });
}

bool TPreProcessor::NoneDefined(const std::vector<std::string>& words) const
{
    return std::none_of(words.begin() + std::min<size_t>(1, words.size()), words.end(),
                        [this](const std::string& word) { return IsDefined(word); });
}

void TPreProcessor::Undefine(const std::vector<std::string>& words)
{
    for (size_t i = 1; i < words.size(); ++i) {
        const auto found = std::find_if(defines_.begin(), defines_.end(),
                                        [&](const TDefEntry& entry) { return entry.Name == words[i]; });
        if (found == defines_.end())
            continue;
        Log("#undef " + found->Name + " (was:" + found->Value + ")");
        defines_.erase(found);
    }
}

void TPreProcessor::Define(const std::vector<std::string>& words)
{
    if (words.size() < 2)
        return;
    // The old entry goes first, so a name stands in the list once and a redefined name moves to
    // the end, which matters for the order in Substitute. words[0] merely fills the place that
    // Undefine skips.
    Undefine({words[0], words[1]});
    const std::string value = words.size() > 2 ? words[2] : std::string();
    defines_.push_back({words[1], value});
    Log("#define " + words[1] + "=" + value);
}

std::u32string TPreProcessor::Substitute(std::u32string line) const
{
    int32_t replacements = 0;
    // Names are taken in order of definition, and each works on what the earlier ones left: with
    // A=B defined before B=C, A becomes B and then C; defined the other way round it stays B. A
    // value holding its own name as a whole word is found again, and the limit is what ends that
    // loop.
    for (const TDefEntry& entry : defines_) {
        const std::u32string name = platform::toUtf32(entry.Name);
        const std::u32string value = platform::toUtf32(entry.Value);
        if (name.empty())
            continue; // an empty name is found nowhere
        // Each name is replaced at least once when it stands as a whole word; further
        // occurrences only while the line's replacements stay below the limit.
        do {
            const size_t at = line.find(name);
            if (at == std::u32string::npos)
                break;
            if (at > 0 && !IsDelimiter(line[at - 1]))
                break;
            const size_t after = at + name.size();
            if (after < line.size() && !IsDelimiter(line[after]))
                break;
            line.replace(at, name.size(), value);
            ++replacements;
        } while (replacements < MaxReplacements);
    }
    return line;
}

std::u32string TPreProcessor::StripComments(std::u32string_view line, bool& blockComment)
{
    std::u32string result;
    // Quotes start closed on each line, while blockComment belongs to the caller and carries an
    // open comment into the next one.
    bool inQuote = false;
    bool inChar = false;
    bool lineComment = false;
    bool escaped = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char32_t ch = line[i];
        const bool inComment = blockComment || lineComment;
        if (escaped) {
            escaped = false;
        } else if (ch == U'\\' && (inQuote || inChar) && !inComment) {
            escaped = true;
        } else if (ch == U'"' && !inChar) {
            // A quote counts inside comments too: an odd one there still beeps.
            inQuote = !inQuote;
        } else if (ch == U'\'' && !inQuote && !inComment) {
            inChar = !inChar;
        } else if (ch == U'/' && !inQuote && !inChar) {
            const char32_t next = i + 1 < line.size() ? line[i + 1] : 0;
            if (next == U'/') {
                lineComment = true;
                continue;
            }
            if (next == U'*') {
                blockComment = true;
                continue;
            }
            if (i > 0 && line[i - 1] == U'*') {
                blockComment = false;
                continue;
            }
        }
        if (!blockComment && !lineComment)
            result += ch;
    }
    if (inQuote)
        platform::beep();
    return result;
}

std::u32string TPreProcessor::MaskLiterals(std::u32string_view line)
{
    // The copy keeps its length and its quotes: "#undef" in quotes becomes six blanks between the
    // same two quotes, and no directive is found there.
    std::u32string result(line);
    char32_t open = 0; // the quote of the literal being read, 0 outside
    bool escaped = false;
    for (char32_t& ch : result) {
        if (!open) {
            if (ch == U'"' || ch == U'\'')
                open = ch;
            continue;
        }
        if (escaped)
            escaped = false;
        else if (ch == U'\\')
            escaped = true;
        else if (ch == open) {
            open = 0;
            continue;
        }
        ch = U' ';
    }
    return result;
}

bool TPreProcessor::Execute(PreprocessedSource& source)
{
    errorCount_ = 0;
    bool blockComment = false;
    int32_t depth = 0;
    // Holds the depth of the block that turned skipping on. If a test fails at depth 2, an inner
    // #ifdef raises depth to 3 and leaves this at 2; the first #endif gives 2, still skipping, the
    // second gives 1, below 2, and skipping ends.
    int32_t skipLevel = 0; // 0: lines are not being left out
    int32_t directiveCount = 0;

    Log("");
    Log("Preprocessing: " + source.FileName());
    std::vector<std::u32string>& lines = source.ExpandedLines();

    // Where an expanded line lies, for the error lines.
    auto place = [&](size_t index, const std::string& problem) {
        int32_t start = 0;
        std::string name;
        const int32_t line = source.MapLine(static_cast<int32_t>(index) + 1, start, name);
        return "Error:" + std::to_string(line + 1) + ": " + problem + " " + name + " line: " + std::to_string(start);
    };

    for (size_t i = 0; i < lines.size(); ++i) {
        std::u32string& line = lines[i];
        line = StripComments(line, blockComment);
        const std::u32string code = MaskLiterals(line);
        const auto directive = std::find_if(kDirectives.begin(), kDirectives.end(), [&](std::u32string_view word) {
            return code.find(word) != std::u32string::npos;
        });
        if (directive == kDirectives.end()) {
            line = skipLevel > 0 ? std::u32string() : Substitute(line);
            continue;
        }
        ++directiveCount;
        const std::u32string_view word = *directive;
        if (word == U"#include") {
            if (depth > 0) {
                Error(place(i, "#include within if-statement"));
                break;
            }
            continue;
        }
        const std::vector<std::string> words = ToolPool().Split(utf8(line), ' ');
        const size_t count = words.size();
        // The directive word counts too: #endif stands alone, #define takes a name and at most one
        // value, the rest need at least one word after them.
        const bool badCount = word == U"#endif" ? count != 1 : word == U"#define" ? count < 2 || count > 3 : count < 2;
        if (badCount) {
            Error(place(i, "Invalid count of arguments for " + utf8(word) + " in"));
            break;
        }
        if (word == U"#error") {
            // Unlike the errors that break off the loop, #error is counted and the run goes on.
            if (skipLevel == 0)
                Error(utf8(line));
        } else if (word == U"#undef") {
            if (skipLevel == 0)
                Undefine(words);
        } else if (word == U"#ifdef" || word == U"#ifndef") {
            ++depth;
            const bool keep = word == U"#ifdef" ? AllDefined(words) : NoneDefined(words);
            if (skipLevel == 0 && !keep)
                skipLevel = depth;
        } else if (word == U"#endif") {
            if (depth == 0) {
                Error(place(i, "Endif without if. in"));
                break;
            }
            --depth;
            if (depth < skipLevel)
                skipLevel = 0;
        } else if (word == U"#define") {
            if (skipLevel == 0)
                Define(words);
        }
        // Emptied, not erased, so that each index still matches its place for MapLine.
        line.clear();
    }

    // Also reached after a break, when the lines below the one reported have been left as they
    // were.
    Log(std::to_string(directiveCount) + " preprocessor directives.");
    Log(std::to_string(errorCount_) + " errors.");
    return errorCount_ == 0;
}

} // namespace build
