#pragma once
// Expanding the "#include" lines of a page into the text the compiler reads, and translating
// line numbers between a page's own text and that expanded text.
//
// Each source line stands for a span of expanded lines: one for a plain line, the included
// page's expanded lines for an include line whose page is open (none when that page is empty),
// one empty line for an include line whose page is not open or would include itself again.
// The spans are measured while expanding, so the translation always matches the expansion.
#include "editor/helpers/SharedLines.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pages {

// What the expansion needs of a page and its neighbours.
class IncludingPage {
public:
    virtual ~IncludingPage() = default;
    virtual const SharedLines& SourceLines() const = 0;
    // Writes an annotated include line into the page's text; the page counts as modified.
    virtual void RewriteLine(int32_t line, const std::u32string& text) = 0;
    // The open page of an included file, or null.
    virtual IncludingPage* IncludedPage(const std::string& includeName) = 0;
};

struct Expansion {
    std::vector<std::u32string> Lines;   // the expanded text (left empty by expandSpans)
    std::vector<int32_t> Spans;          // expanded lines per source line
    int32_t LineCount() const;           // sum of the spans
};

// Expands the page: include lines are annotated in the pages' own texts (rewritten only when
// the annotation changes) and replaced by the included pages' expanded texts.
Expansion expandIncludes(IncludingPage& page);
// The same without collecting the lines.
Expansion expandSpans(IncludingPage& page);

// A line of the expanded text traced back to the page's own text.
struct SourcePosition {
    int32_t Line = 0;    // source line, counted from 0
    std::string Name;    // include name of that line, empty for other lines
    int32_t Start = 0;   // for an include line: expanded lines before it
};

// Expanded line (counted from 1) to source line: the first source line at which the running
// total of spans reaches the line; the number of source lines when it never does.
SourcePosition expandedToSource(const SharedLines& sourceLines, const std::vector<int32_t>& spans,
                                int32_t expandedLine);

// Source line (counted from 0) to the expanded line (counted from 1) of its last expanded line;
// lines beyond the text count one each.
int32_t sourceToExpanded(const std::vector<int32_t>& spans, int32_t sourceLine);

} // namespace pages
