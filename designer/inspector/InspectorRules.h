#pragma once
// What the object inspector's rows do, without their widgets: the editor a property type gets,
// where a row stands, the keys each kind of row lets through, and the small rewrites of a row's
// text (boolean toggle, leading digits of a name, path separators). Keys are the typed
// characters: Enter is '\r', Backspace '\b'.
#include "designer/store/ObjectStore.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace inspector {

enum class EditorKind { None, Edit, Combo, Button };

struct RowEditor {
    EditorKind Kind = EditorKind::None;
    bool ReadOnly = false;
    std::vector<std::string> Entries; // a combo's list, in its sorted order
};

// The editor of a property type (exact comparison); "Event" for the rows of events.
RowEditor EditorFor(std::string_view type);

inline constexpr int32_t RowHeight = 25;
// The top of the n-th row (from 0) of a page.
inline int32_t RowTop(size_t index)
{
    return static_cast<int32_t>(index) * RowHeight;
}

inline constexpr char32_t Enter = U'\r';
inline constexpr char32_t Backspace = U'\b';

// The key as it goes on into an int row, or 0 when it is dropped: digits, Backspace and Enter.
char32_t IntKey(char32_t key);
// ... into a Name row: digits, ASCII letters and Backspace (Enter renames and goes no further).
char32_t NameKey(char32_t key);

// A name's text without its leading digits.
std::string WithoutLeadingDigits(std::string_view text);
// "true" becomes "false", anything else "true".
std::string ToggledBoolean(std::string_view text);
// Every "\" as "/".
std::string WithForwardSlashes(std::string_view text);
// The Path value of a chosen picture file.
std::string PictureLocation(std::string_view fileName);

// Whether an object may take a new name. Unchanged: the same name; Accepted: a Java identifier
// that is no keyword and names nothing else on the form (the same name in another case is the
// same object); Refused otherwise, and always for the form itself.
enum class RenameCheck { Accepted, Unchanged, Refused };
RenameCheck CheckRename(const ObjectStore& store, std::string_view form, std::string_view cls,
                        std::string_view oldName, std::string_view newName);

// The class and the name of an entry "<class> <name>" of the object list; both empty for an
// entry without a blank.
std::pair<std::string, std::string> SplitObjectEntry(std::string_view entry);

} // namespace inspector
