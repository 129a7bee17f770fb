/*
 * Holds the rules by which an inspector row's text becomes a property value or a new object name.
 * EditorFor fixes the editor and the list of a type, and AcceptedValue checks alignments, font
 * styles and colour names against that same list, so a changed entry counts in both places. The
 * key filters act on single characters, while AcceptedValue and CheckRename judge the finished
 * text. The object store is only read here; storing and renaming are left to the caller.
 */
#include "designer/inspector/InspectorRules.h"

#include "designer/editors/FontValue.h"
#include "designer/store/CodeValues.h"
#include "designer/store/JavaNames.h"
#include "editor/settings/TJavaColorSet.h"
#include "platform/StringList.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>

namespace inspector {

namespace {

bool isDigit(char32_t key)
{
    return key >= U'0' && key <= U'9';
}

bool isLetter(char32_t key)
{
    return (key >= U'a' && key <= U'z') || (key >= U'A' && key <= U'Z');
}

// Orders entries without regard to case, so "darkGray" comes before "gray" wherever capitals
// stand.
std::vector<std::string> sorted(std::vector<std::string> entries)
{
    std::sort(entries.begin(), entries.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            // The cast matters: std::tolower is undefined for a negative char other than EOF.
            return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
        });
    });
    return entries;
}

RowEditor combo(std::vector<std::string> entries)
{
    return {EditorKind::Combo, false, sorted(std::move(entries))};
}

} // namespace

RowEditor EditorFor(std::string_view type)
{
    if (type == "int" || type == "java.lang.String" || type == "Filename" || type == "Path" || type == "Name"
        || type == "Event")
        return {EditorKind::Edit, false, {}};
    // Read-only for typing; the row's text changes by ToggledBoolean instead.
    if (type == "boolean")
        return {EditorKind::Edit, true, {}};
    if (type == "java.awt.Font" || type == "Items")
        return {EditorKind::Button, false, {}};
    if (type == "java.awt.Color")
        return combo({"black", "blue", "cyan", "darkGray", "gray", "green", "lightGray", "magenta", "orange", "pink",
                      "red", "white", "yellow"});
    if (type == "Alignment")
        return combo({"CENTER", "LEFT", "RIGHT"});
    if (type == "Fontname")
        return combo({"Helvetica", "System", "TimesRoman"});
    if (type == "Fontstyle")
        return combo(valueeditors::FontStyles());
    // An unknown type gets EditorKind::None, and its row is then built without an editor.
    return {};
}

char32_t IntKey(char32_t key)
{
    return isDigit(key) || key == Backspace || key == Enter ? key : 0;
}

char32_t NameKey(char32_t key)
{
    return isDigit(key) || isLetter(key) || key == Backspace ? key : 0;
}

bool TakesCharacter(std::string_view type, char32_t c)
{
    // As text, unlike as keys, Enter and Backspace are refused in int and Name rows, although
    // IntKey lets both through and NameKey lets Backspace through.
    if (c == Backspace || c == Enter)
        return type != "int" && type != "Name";
    if (type == "int")
        return IntKey(c) != 0;
    if (type == "Name")
        return NameKey(c) != 0;
    return true;
}

std::string WithoutLeadingDigits(std::string_view text)
{
    const size_t first = text.find_first_not_of("0123456789");
    // A text of digits alone, such as "123", leaves an empty name.
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string ToggledBoolean(std::string_view text)
{
    return text == "true" ? "false" : "true";
}

std::string WithForwardSlashes(std::string_view text)
{
    std::string result(text);
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

std::string PictureLocation(std::string_view fileName)
{
    return "file://" + WithForwardSlashes(fileName);
}

namespace {

// Every number the designer's window and the running program take for a place or a size.
constexpr int64_t kMostPlace = 32767;

bool isEntryOf(const RowEditor& editor, std::string_view text)
{
    return std::find(editor.Entries.begin(), editor.Entries.end(), text) != editor.Entries.end();
}

// A number typed into a row, within its bounds, in its decimal form.
std::optional<std::string> acceptedNumber(std::string_view property, std::string_view text)
{
    const auto is = [property](std::string_view name) { return platform::sameTextIgnoringCase(property, name); };
    const bool position = is("Left") || is("Top");
    const bool size = is("Width") || is("Height");
    // The property's name picks the bounds, in any case: -1 is accepted for "Left" but not for
    // "Width", and 40000 for neither, though another int property takes it.
    const int64_t low = size ? 0 : position ? -kMostPlace - 1 : INT32_MIN;
    const int64_t high = size || position ? kMostPlace : INT32_MAX;
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, value);
    // The whole text must be one number: "12a" stops early, "+5" fails because from_chars takes no
    // plus sign, and a number beyond int64_t sets failure. "007" passes and comes back as "7".
    if (text.empty() || stop != end || failure != std::errc() || value < low || value > high)
        return std::nullopt;
    return std::to_string(value);
}

// The fields a class's code template declares besides the object itself: the names that follow
// "\Name\" in its Class part (MenuBar1Menu for "\Name\Menu").
std::set<std::string> declaredSuffixes(const ObjectStore& store, std::string_view cls)
{
    std::set<std::string> suffixes;
    // Template lines count from 1, and the first empty one ends the part, so an empty line inside
    // it would hide the suffixes after it.
    for (int n = 1;; ++n) {
        const std::string line = store.TemplateLine(cls, "Class", n);
        if (line.empty())
            return suffixes;
        constexpr std::string_view name = "\\Name\\";
        for (size_t at = line.find(name); at != std::string::npos; at = line.find(name, at + 1)) {
            const auto start = line.begin() + static_cast<std::ptrdiff_t>(at + name.size());
            // The suffix runs to the first character that cannot continue a name. "\Name\Menu;"
            // gives "Menu", while "\Name\;" gives an empty suffix, which is skipped because it
            // means the object itself.
            const auto end = std::find_if(start, line.end(), [](char c) {
                return !std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '$';
            });
            if (end != start)
                suffixes.emplace(start, end);
        }
    }
}

// How the names of an object's listener classes end ("MouseListener", "ActionListener").
std::set<std::string> listenerEndings(const ObjectStore& store, std::string_view form, std::string_view cls,
                                    std::string_view name)
{
    std::set<std::string> kinds;
    // Several events may share a listener kind; the set keeps each kind once. Events without a
    // kind add nothing.
    for (const std::string& event : store.EventList(form, cls, name))
        if (std::string kind = store.ListenerOfEvent(form, cls, name, event); !kind.empty())
            kinds.insert(kind + "Listener");
    return kinds;
}

// What the generated code makes for an object besides the object itself.
std::set<std::string> madeFor(const ObjectStore& store, std::string_view form, std::string_view cls,
                              std::string_view name)
{
    std::set<std::string> made;
    for (const std::set<std::string>& endings : {listenerEndings(store, form, cls, name), declaredSuffixes(store, cls)})
        for (const std::string& ending : endings)
            made.insert(std::string(name) + ending);
    return made;
}

// True when the name would hide or meet a name that the form's generated code uses.
bool meetsGeneratedName(const ObjectStore& store, std::string_view form, std::string_view cls, std::string_view oldName,
                        std::string_view newName)
{
    // The check runs in two directions: first the new name against what the other objects
    // generate, then what the renamed object would generate against the objects' names.
    std::set<std::string> used = {"java", "meridole"};
    for (const std::string& object : store.ObjectList(form)) {
        // The object being renamed is left out, since the names made from its old name go away
        // with it.
        if (platform::sameTextIgnoringCase(object, oldName))
            continue;
        const std::string objectClass = store.ClassOf(form, object);
        used.merge(madeFor(store, form, objectClass, object));
        if (objectClass == ObjectStore::BeanClass) {
            const std::string bean = store.PropertyValue(form, objectClass, object, "BeanName", "java.lang.String");
            // Only the first part of the bean's class name can be hidden by a field:
            // "clocks.ui.Clock" reserves "clocks". Without a dot find gives npos, and substr takes
            // the whole text.
            used.insert(bean.substr(0, bean.find('.')));
        }
    }
    if (used.contains(std::string(newName)))
        return true;
    // ... and what it would make for the renamed object is no other object's name.
    const std::set<std::string> made = madeFor(store, form, cls, newName);
    // ClassOf returning a class means that the form has an object of that name. Renaming to "Ok"
    // is refused if the object would make "OkMouseListener" and another object is called that.
    return std::any_of(made.begin(), made.end(),
                       [&](const std::string& name) { return !store.ClassOf(form, name).empty(); });
}

} // namespace

std::string JavaColorOf(const std::string& text)
{
    // Stands in while JavaColors is null, so colours convert even before a colour set is
    // installed. It is built once, at the first call.
    static const TJavaColorSet fallback;
    return (JavaColors ? *JavaColors : fallback).ToJavaColor(text);
}

std::optional<std::string> AcceptedValue(std::string_view type, std::string_view property, std::string_view text)
{
    if (type == "int")
        return acceptedNumber(property, text);
    // Only a name of the list is converted here. Other colour texts go on to HasCodeForm below, so
    // a value already in its colour form is stored unchanged.
    if (type == "java.awt.Color" && isEntryOf(EditorFor(type), text))
        return JavaColorOf(std::string(text));
    if ((type == "Alignment" || type == "Fontstyle") && !isEntryOf(EditorFor(type), text))
        return std::nullopt;
    // Decided before HasCodeForm, so an empty boolean is refused whatever that function says of
    // empty text.
    if (type == "boolean" && text.empty())
        return std::nullopt;
    if (!design::HasCodeForm(type, text))
        return std::nullopt;
    return std::string(text);
}

RenameCheck CheckRename(const ObjectStore& store, std::string_view form, std::string_view cls,
                        std::string_view oldName, std::string_view newName)
{
    if (cls == ObjectStore::FormClass)
        return RenameCheck::Refused;
    if (newName == oldName)
        return RenameCheck::Unchanged;
    // The form's name is compared without case, so for a form "Main" the name "main" is refused
    // too.
    if (!design::IsJavaIdentifier(newName) || platform::sameTextIgnoringCase(newName, form))
        return RenameCheck::Refused;
    // A change of case alone, "button1" to "Button1", skips the lookup, which would find the
    // object itself under its old name.
    if (!platform::sameTextIgnoringCase(newName, oldName) && !store.ClassOf(form, newName).empty())
        return RenameCheck::Refused;
    if (meetsGeneratedName(store, form, cls, oldName, newName))
        return RenameCheck::Refused;
    return RenameCheck::Accepted;
}

std::pair<std::string, std::string> SplitObjectEntry(std::string_view entry)
{
    // Only the first blank separates; later blanks stay in the name.
    const size_t blank = entry.find(' ');
    if (blank == std::string_view::npos)
        return {};
    return {std::string(entry.substr(0, blank)), std::string(entry.substr(blank + 1))};
}

} // namespace inspector
