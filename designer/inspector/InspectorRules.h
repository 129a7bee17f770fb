#pragma once
// What the object inspector's rows do, without their widgets: the editor a property type gets,
// where a row stands, the keys each kind of row lets through, and the small rewrites of a row's
// text (boolean toggle, leading digits of a name, path separators). Keys are the typed
// characters: Enter is '\r', Backspace '\b'.
#include "designer/store/ObjectStore.h"

#include <cstdint>
#include <optional>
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
// Whether a row of that type takes the character as text, typed or pasted: digits in an int row,
// digits and ASCII letters in a Name row, any character in the others.
bool TakesCharacter(std::string_view type, char32_t c);

// A name's text without its leading digits.
std::string WithoutLeadingDigits(std::string_view text);
// "true" becomes "false", anything else "true".
std::string ToggledBoolean(std::string_view text);
// Every "\" as "/".
std::string WithForwardSlashes(std::string_view text);
// The Path value of a chosen picture file.
std::string PictureLocation(std::string_view fileName);

// The value a row stores for the text it shows, or nothing when the row refuses the text (it then
// shows its stored value again). Values that the code takes as code are taken only in their
// form: a number (decimal, a position from -32768 to 32767, a size from 0 to 32767, any other
// number within Java's int), true or false, a colour of the list (as its Java colour) or in its
// colour form, an alignment or font style of the list, a font value, a handler's Java name (or
// none). Texts are taken as they are.
std::optional<std::string> AcceptedValue(std::string_view type, std::string_view property, std::string_view text);
// The Java colour of a colour of the list; any other text as it is.
std::string JavaColorOf(const std::string& text);

// Whether an object may take a new name. Unchanged: the same name; Accepted: a Java identifier
// that is no keyword and names nothing else on the form (the same name in another case is the
// same object) and nothing the generated code names: the packages it uses (java, meridole, a
// bean's first package), the form's class, and what it makes for the other objects (their
// listener classes <name><kind>Listener and the fields of their class templates, MenuBar1Menu),
// nor makes such a name for itself what another object is called; Refused otherwise, and always
// for the form itself.
enum class RenameCheck { Accepted, Unchanged, Refused };
RenameCheck CheckRename(const ObjectStore& store, std::string_view form, std::string_view cls,
                        std::string_view oldName, std::string_view newName);

// The class and the name of an entry "<class> <name>" of the object list; both empty for an
// entry without a blank.
std::pair<std::string, std::string> SplitObjectEntry(std::string_view entry);

} // namespace inspector
