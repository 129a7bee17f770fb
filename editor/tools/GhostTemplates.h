#pragma once
// The Ghostwriter's code templates and their insertion into an editor control: 31 slots (the
// first twelve listed by name, slot 30 the key pad's "{}"), inserted at column 0 of the caret
// line and indented like the line above, and the walk from one placeholder (a backslash) of the
// template inserted last to the next.
#include "editor/control/TxEditor.h"
#include "editor/settings/TVars.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace edtools {

inline constexpr int32_t TemplateSlots = 31;
inline constexpr int32_t BracesSlot = 30;  // "{}", used by the key pad, not listed
inline constexpr size_t TemplateTextLimit = 254; // a slot text this long is not inserted

// The built-in slots; empty slots have an empty name and text.
const std::array<TGhostdata, TemplateSlots>& BuiltinTemplates();

// The names the list offers: every non-empty name of the slots 0 to 29.
std::vector<std::string> ListedTemplateNames();

// The first slot whose name equals the name exactly; -1 when none does.
int32_t FindTemplate(const std::string& name);

// Blanks before each template line: the leading blanks and tabs of the line above the caret
// (none on the first line), 3 fewer when that line holds a '}' and at least 3 of them.
int32_t TemplateIndent(const TxEditor& editor);

// The slot's text with `indent` blanks in front and after every line feed.
std::u32string IndentedTemplate(const std::string& text, int32_t indent);

// The template inserted last and the walk over its placeholders. The walk belongs to the
// control it was inserted into: for another control, or once the template's lines are gone,
// it does nothing.
class TemplateWalk {
public:
    // Inserts the slot's text at column 0 of the caret line (the caret stays); false when the
    // text is too long.
    bool Insert(TxEditor& editor, const TGhostdata& slot);
    // Selects the first backslash in the template's lines; false when there is none.
    bool SelectNext(TxEditor& editor) const;
    // The control is going away.
    void Forget(const TxEditor& editor);

    int32_t StartLine() const { return startLine_; }
    int32_t LineCount() const { return lineCount_; }
    int32_t Indent() const { return indent_; }

private:
    const TxEditor* editor_ = nullptr;
    int32_t startLine_ = 0;
    int32_t lineCount_ = 0;
    int32_t indent_ = 0;
};

} // namespace edtools
