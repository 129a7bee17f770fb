/*
 * Answers what an object has and which values it holds from two INI files: the project's
 * catalogue, which describes classes, and the form description, which lists a form's objects and
 * stores their values. Lookups of types and key lists ask the catalogue first and then the
 * object's own sections, which beans bring along; for values the object's own entry comes before
 * the class default. Reads go through ReadIni, which looks at the file at each call, so a store
 * object holds only paths and can be made whenever one is needed. The writing methods change the
 * description only, never a catalogue.
 */
#include "designer/store/ObjectStore.h"

#include "designer/store/IniSnapshot.h"
#include "designer/store/JavaNames.h"
#include "editor/settings/TVars.h"
#include "editor/settings/TxInifile.h"
#include "platform/Paths.h"
#include "platform/ProgramDirs.h"
#include "platform/StringList.h"
#include "toolbox/PathNames.h"
#include "toolbox/TextConversion.h"

#include <algorithm>

namespace {

// Builds section names such as "Form1.Button1.Properties". An empty part at the front adds no dot.
std::string joined(std::initializer_list<std::string_view> parts)
{
    std::string text;
    for (std::string_view part : parts) {
        if (!text.empty())
            text += '.';
        text += part;
    }
    return text;
}

std::string section(std::string_view form, std::string_view name)
{
    return joined({form, name});
}

std::string section(std::string_view form, std::string_view name, std::string_view kind)
{
    return joined({form, name, kind});
}

// The four sections a bean's description adds to its value section.
constexpr std::string_view kBeanSections[] = {"Properties", "Eventlist", "Methods", "Listeners"};

// Empty counts as not set throughout, so the order of the candidates is the order of precedence.
std::string firstOf(std::initializer_list<std::string> candidates)
{
    for (const std::string& candidate : candidates)
        if (!candidate.empty())
            return candidate;
    return {};
}

// A value is one line of the file.
std::string oneLine(std::string_view value)
{
    std::string line(value);
    // A line break inside a value would end the entry and turn the rest into a line of its own.
    // Each character is replaced by itself, so a CR LF pair becomes two spaces.
    std::replace_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return line;
}

// With the prefix "Items", the keys "Items1" and "items12" match; "Items" has no number and
// "ItemsFont" has letters after the prefix, so both stay out. The size test also guards the substr
// and the iterator below.
bool isItemKeyOf(std::string_view key, std::string_view prefix)
{
    if (key.size() <= prefix.size() || !platform::sameTextIgnoringCase(key.substr(0, prefix.size()), prefix))
        return false;
    return std::all_of(key.begin() + static_cast<std::ptrdiff_t>(prefix.size()), key.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

// The trailing separator lets the catalogue paths be appended to the directory as they are.
ObjectStore::ObjectStore(std::string descriptionFile, std::string programDirectory)
    : description_(std::move(descriptionFile)), programDirectory_(platform::withTrailingSeparator(programDirectory))
{
}

// Works without settings too: when Vars is not set or names no temp path, the platform's temp
// directory is taken.
ObjectStore ObjectStore::ForWorkbench()
{
    const std::string temp = Vars && !Vars->Dirs.TEMP_PATH.empty() ? Vars->Dirs.TEMP_PATH : platform::tempDirectory();
    return ObjectStore(DescriptionFile(temp), platform::programDirectory());
}

std::string ObjectStore::DescriptionFile(const std::string& tempDirectory)
{
    return platform::joinPath(tempDirectory, "Temp.qnp");
}

std::string ObjectStore::FixedCatalogue() const
{
    return programDirectory_ + "DATA/OBJECTS.vis";
}

// Empty when the project names no catalogue. Callers test for that and then rely on the form
// description alone.
std::string ObjectStore::CurrentTemplate() const
{
    if (!Vars || Vars->Project.Catalogue.empty())
        return {};
    return programDirectory_ + Vars->Project.Catalogue;
}

// ---- the form description

std::string ObjectStore::ClassOf(std::string_view form, std::string_view name) const
{
    // The form may come as a file name here and in ObjectList, so it is cut down to its body
    // first. The other methods put it into section names as it stands and need the bare form name.
    const std::string base = toolbox::getFilenameBody(form);
    const std::string cls = design::ReadIni(description_)->readString(section(base, "Visuals"), name, "");
    // The form is not listed among its own objects, so its name is recognised only after the list
    // has no entry for it. An empty result means that the form has no such object.
    if (cls.empty() && (name == form || name == base))
        return FormClass;
    return cls;
}

std::vector<std::string> ObjectStore::ObjectList(std::string_view form) const
{
    return design::ReadIni(description_)->readSection(section(toolbox::getFilenameBody(form), "Visuals"));
}

std::string ObjectStore::FreeName(std::string_view form, std::string_view cls) const
{
    const auto description = design::ReadIni(description_);
    const std::string visuals = section(form, "Visuals");
    // Takes the lowest free number: with Button1 and Button3 listed, the class "Button" gives
    // "Button2".
    for (int n = 1;; ++n) {
        std::string candidate = std::string(cls) + std::to_string(n);
        // An object named like its form would be taken for the form itself.
        if (description->readString(visuals, candidate, "").empty() && !platform::sameTextIgnoringCase(candidate, form))
            return candidate;
    }
}

// ---- catalogue and description together

namespace {

std::vector<std::string> keysOfClassOrObject(const std::string& templateFile, const std::string& description,
                                             std::string_view form, std::string_view cls, std::string_view name,
                                             std::string_view kind)
{
    // The two sources are not merged: as soon as the class has one key in the catalogue, the
    // object's own section is not looked at. That section serves classes the catalogue does not
    // describe.
    std::vector<std::string> keys;
    if (!templateFile.empty())
        keys = design::ReadIni(templateFile)->readSection(joined({cls, kind}));
    if (keys.empty())
        keys = design::ReadIni(description)->readSection(section(form, name, kind));
    return keys;
}

} // namespace

std::vector<std::string> ObjectStore::PropertyList(std::string_view form, std::string_view cls,
                                                   std::string_view name) const
{
    return keysOfClassOrObject(CurrentTemplate(), description_, form, cls, name, "Properties");
}

std::vector<std::string> ObjectStore::EventList(std::string_view form, std::string_view cls,
                                                std::string_view name) const
{
    return keysOfClassOrObject(CurrentTemplate(), description_, form, cls, name, "Eventlist");
}

std::vector<std::string> ObjectStore::MethodList(std::string_view form, std::string_view cls,
                                                 std::string_view name) const
{
    return keysOfClassOrObject(CurrentTemplate(), description_, form, cls, name, "Methods");
}

std::string ObjectStore::PropertyType(std::string_view form, std::string_view cls, std::string_view name,
                                      std::string_view property) const
{
    // The class's type wins over the one stored with the object. An event is tested by presence
    // alone, because its entry holds the listener kind and not a type.
    const std::string templateFile = CurrentTemplate();
    const auto catalogue = design::ReadIni(templateFile);
    if (!templateFile.empty())
        if (std::string type = catalogue->readString(joined({cls, "Properties"}), property, ""); !type.empty())
            return type;
    if (std::string type = design::ReadIni(description_)->readString(section(form, name, "Properties"), property, "");
        !type.empty())
        return type;
    if (!templateFile.empty() && catalogue->valueExists(joined({cls, "Eventlist"}), property))
        return "Event";
    // The last resort goes by the name: "ListItems" gives "Items", anything else "NIL", for which
    // PropertyValue returns an empty text.
    return property.find("Items") != std::string_view::npos ? "Items" : "NIL";
}

std::string ObjectStore::PropertyValue(std::string_view form, std::string_view cls, std::string_view name,
                                       std::string_view property, std::string_view type) const
{
    if (type == "NIL")
        return {};
    if (property == "VISUALWINNAME")
        return std::string(form);

    // Entries of the type "Items" have no default: the value is what is stored, or empty.
    const std::string own = design::ReadIni(description_)->readString(section(form, name), property, "");
    if (type == "Items")
        return own;
    const std::string templateFile = CurrentTemplate();
    // Defaults stand in the catalogue section named by the class alone, beside its "Properties"
    // and "Eventlist" sections.
    const std::string byDefault = templateFile.empty() ? std::string() : design::ReadIni(templateFile)->readString(cls, property, "");

    // An empty own value falls through to the default, so clearing a property brings the class
    // default back. A boolean without either is "true".
    if (type == "boolean")
        return firstOf({own, byDefault, "true"});
    if (type == "java.awt.Color")
        return firstOf({own, byDefault, "black"});
    // A form without a stored name gives its own name, ahead of the catalogue's default; for other
    // objects that candidate is empty and is skipped.
    if (type == "Name")
        return firstOf({own, name == form ? std::string(name) : std::string(), byDefault});
    if (type == "Alignment")
        return firstOf({own, byDefault, "LEFT"});
    if (type == "java.awt.Font")
        return firstOf({own, byDefault, "java.awt.Font(family=Dialog,name=Dialog,style=plain,size=12)"});
    if (type == "Fontstyle")
        return firstOf({own, byDefault, "Font.PLAIN"});
    // "int", "java.lang.String", "Event", "Fontname", "Path", "Filename", and every type of
    // the system's own making (such as the name a bean is serialised under).
    return firstOf({own, byDefault});
}

std::vector<std::string> ObjectStore::ListenerEvents(std::string_view form, std::string_view cls,
                                                     std::string_view name, std::string_view kind) const
{
    // An Eventlist section maps each event to its listener kind. The object's own section counts
    // only when the catalogue yields no events at all; the kind is then compared exactly, case
    // included.
    std::vector<TxInifile::KeyValue> events;
    if (const std::string templateFile = CurrentTemplate(); !templateFile.empty())
        events = design::ReadIni(templateFile)->readSectionPairs(joined({cls, "Eventlist"}));
    if (events.empty())
        events = design::ReadIni(description_)->readSectionPairs(section(form, name, "Eventlist"));
    std::vector<std::string> result;
    for (const auto& [event, eventKind] : events)
        if (eventKind == kind)
            result.push_back(event);
    return result;
}

std::string ObjectStore::ListenerOfEvent(std::string_view form, std::string_view cls, std::string_view name,
                                         std::string_view event) const
{
    // Falls back event by event, unlike ListenerEvents: an event the catalogue lacks is still
    // looked up with the object, even if the class has others there.
    if (const std::string templateFile = CurrentTemplate(); !templateFile.empty())
        if (std::string kind = design::ReadIni(templateFile)->readString(joined({cls, "Eventlist"}), event, ""); !kind.empty())
            return kind;
    return design::ReadIni(description_)->readString(section(form, name, "Eventlist"), event, "");
}

// Read from the fixed catalogue and not from the project's, so the answer does not depend on the
// chosen catalogue. An event without an entry gives "Event".
std::string ObjectStore::EventClass(std::string_view event) const
{
    return design::ReadIni(FixedCatalogue())->readString("Events", event, "Event");
}

// The lines of a part are stored under their numbers as keys. Empty comes back without a catalogue
// and for a number that has no line.
std::string ObjectStore::TemplateLine(std::string_view cls, std::string_view part, int n) const
{
    const std::string templateFile = CurrentTemplate();
    if (templateFile.empty())
        return {};
    return design::ReadIni(templateFile)->readString(joined({cls, part}), std::to_string(n), "");
}

// ---- writing the form description

void ObjectStore::AddObject(std::string_view form, std::string_view owner, std::string_view cls,
                            std::string_view name, std::string_view left, std::string_view top,
                            std::string_view width, std::string_view height) const
{
    TxInifile description(description_);
    // The entry in the "Visuals" list is what makes the object exist for ClassOf and ObjectList;
    // the section written next holds its values.
    description.writeString(section(form, "Visuals"), name, cls);
    description.writeStrings(section(form, name), {{"Name", std::string(name)},
                                                   {"Owner", oneLine(owner)},
                                                   {"Left", oneLine(left)},
                                                   {"Top", oneLine(top)},
                                                   {"Width", oneLine(width)},
                                                   {"Height", oneLine(height)}});
}

// The property's old value is replaced. An empty value is stored as such and then reads as not
// set.
void ObjectStore::WriteValue(std::string_view form, std::string_view name, std::string_view property,
                             std::string_view value) const
{
    TxInifile(description_).writeString(section(form, name), property, oneLine(value));
}

// Removes the list entry, the values and the four bean sections, so that a new object of the same
// name does not take over old values. The remaining entries keep their order in the list.
void ObjectStore::DeleteObject(std::string_view form, std::string_view name) const
{
    TxInifile description(description_);
    const std::string visuals = section(form, "Visuals");
    std::vector<TxInifile::KeyValue> kept;
    for (auto& entry : description.readSectionPairs(visuals))
        if (!platform::sameTextIgnoringCase(entry.first, name))
            kept.push_back(std::move(entry));
    description.replaceSection(visuals, kept);
    description.eraseSection(section(form, name));
    for (std::string_view kind : kBeanSections)
        description.eraseSection(section(form, name, kind));
}

bool ObjectStore::RenameObject(std::string_view form, std::string_view oldName, std::string_view newName) const
{
    // The form itself and unknown objects are refused, and so is a new name that is no Java
    // identifier, all before anything is written.
    const std::string cls = ClassOf(form, oldName);
    if (cls.empty() || cls == FormClass || !design::IsJavaIdentifier(newName))
        return false;
    // Only the case changes, as from "button1" to "Button1": the sections and the list entry keep
    // their spelling and just the Name value is rewritten. The check below would otherwise meet
    // the object's own entry.
    if (platform::sameTextIgnoringCase(oldName, newName)) {
        WriteValue(form, oldName, "Name", newName);
        return true;
    }
    // A taken name would have its sections overwritten by the copy, and an object named like the
    // form, in whatever case, would be taken for the form.
    if (!ClassOf(form, newName).empty() || platform::sameTextIgnoringCase(newName, form))
        return false;

    TxInifile description(description_);
    // Values and bean sections are copied to the new name first and erased under the old one last,
    // since the old sections are the source of the copy.
    description.replaceSection(section(form, newName), description.readSectionPairs(section(form, oldName)));
    for (std::string_view kind : kBeanSections)
        description.replaceSection(section(form, newName, kind),
                                   description.readSectionPairs(section(form, oldName, kind)));
    // The copy brought the old Name value along, so it has to be set after the copy.
    description.writeString(section(form, newName), "Name", newName);

    // The object keeps its place in the form's list.
    const std::string visuals = section(form, "Visuals");
    std::vector<TxInifile::KeyValue> entries = description.readSectionPairs(visuals);
    for (auto& [key, value] : entries)
        if (platform::sameTextIgnoringCase(key, oldName))
            key = newName;
    description.replaceSection(visuals, entries);
    description.eraseSection(section(form, oldName));
    for (std::string_view kind : kBeanSections)
        description.eraseSection(section(form, oldName, kind));
    return true;
}

void ObjectStore::EraseItems(std::string_view form, std::string_view, std::string_view name,
                             std::string_view prefix) const
{
    TxInifile description(description_);
    const std::string values = section(form, name);
    std::vector<TxInifile::KeyValue> pairs = description.readSectionPairs(values);
    // Only numbered keys go; other keys that begin with the prefix stay, and the rest keep their
    // order. When nothing matches, the file is not written.
    const auto removed = std::remove_if(pairs.begin(), pairs.end(),
                                        [&](const TxInifile::KeyValue& pair) { return isItemKeyOf(pair.first, prefix); });
    if (removed == pairs.end())
        return;
    pairs.erase(removed, pairs.end());
    description.replaceSection(values, pairs);
}

void ObjectStore::AddBeanProperty(std::string_view form, std::string_view, std::string_view name,
                                  std::string_view type, std::string_view property, std::string_view value) const
{
    // A bean's own property "name" is stored under "Name", the key AddObject and RenameObject
    // write, so that the object has one name entry.
    const std::string key = property == "name" ? std::string("Name") : std::string(property);
    TxInifile description(description_);
    // The type goes to the section PropertyList and PropertyType read, the value to the object's
    // value section.
    description.writeString(section(form, name, "Properties"), key, oneLine(type));
    description.writeString(section(form, name), key, oneLine(value));
}

void ObjectStore::AddBeanMethod(std::string_view form, std::string_view, std::string_view name,
                                std::string_view method) const
{
    // The method is the key and its value stays empty, because MethodList reads only the keys.
    TxInifile(description_).writeString(section(form, name, "Methods"), method, "");
}

void ObjectStore::AddBeanListener(std::string_view form, std::string_view, std::string_view name,
                                  std::string_view kind) const
{
    TxInifile(description_).writeString(section(form, name, "Listeners"), kind, "");
}

void ObjectStore::AddBeanEvent(std::string_view form, std::string_view, std::string_view name,
                               std::string_view kind, std::string_view event) const
{
    // Stored as event to listener kind, the direction in which ListenerEvents and ListenerOfEvent
    // read it; one listener kind can so have several events.
    TxInifile(description_).writeString(section(form, name, "Eventlist"), event, kind);
}

// Moves handler names to the new event names that the fixed catalogue lists under
// "EventNameChanges". Only the object's values change, not its event list. Events without a new
// name or without a stored entry are left alone.
void ObjectStore::RenameEvents(std::string_view form, std::string_view name) const
{
    const std::string cls = ClassOf(form, name);
    const auto catalogue = design::ReadIni(FixedCatalogue());
    TxInifile description(description_);
    const std::string values = section(form, name);
    // The list is a copy made before the loop, so deleting and writing keys does not disturb the
    // walk.
    for (const std::string& event : EventList(form, cls, name)) {
        const std::string renamed = catalogue->readString("EventNameChanges", event, "");
        if (renamed.empty() || !description.valueExists(values, event))
            continue;
        // The handler is read before its key is deleted. An empty one is not carried over, so the
        // old key just disappears.
        const std::string handler = description.readString(values, event, "");
        description.deleteKey(values, event);
        if (!handler.empty())
            description.writeString(values, renamed, handler);
    }
}
