/*
 * These tests pin down how ObjectStore reads and edits a form description, a text of sections and
 * key=value lines. A test normally loads text through the fixture's describe, acts through the
 * store, then checks the result either with the store's own queries or with keysOf, which reads
 * the raw keys and so also shows their order and what was left behind. The catalogue supplies
 * class lists, types and defaults; it is chosen through the global Vars->Project.Catalogue, which
 * two of the tests change midway.
 */
#include "StoreFixture.h"

#include "editor/settings/TxInifile.h"

#include <gtest/gtest.h>

using design_testing::StoreFixture;

namespace {

// A form Form1 with Button1, Button3 and a bean; Button10 and Button11 keep Button1 company.
const char* const kForm = R"([Form1.Visuals]
Button1=Button
Button10=Button
Bean1=Bean
Button3=Button
Button11=Button
[Form1.Button1]
Name=Button1
Left=10
Items0=File
Items00=Open
Items01=Quit
Items1=Help
Items3=Gone
MenuItems=kept
Items=root
Action=Button1Pressed
ACTION_EVENT=Button1Old
[Form1.Bean1]
Name=Bean1
Color=red
[Form1.Bean1.Properties]
Color=java.awt.Color
Texts=java.lang.String
[Form1.Bean1.Eventlist]
mouseMoved=MouseMotion
mouseDragged=MouseMotion
[Form1.Bean1.Methods]
reset=
[Form1.Bean1.Listeners]
MouseMotion=
[Other.Visuals]
Bean1=Bean
)";

// Opens a new TxInifile on every call, so it reports the file as it stands now and does not depend
// on the store's lookups. Keys come in file order, and a section that does not exist gives an
// empty vector; the deletion checks rely on that.
std::vector<std::string> keysOf(const StoreFixture& fixture, const std::string& section)
{
    return TxInifile(fixture.store().Description()).readSection(section);
}

} // namespace

TEST(ObjectStore, ReadsClassesNamesAndLists)
{
    StoreFixture fixture;
    fixture.describe(kForm);
    const ObjectStore store = fixture.store();

    // An empty cls means that no class is found. The form may be given bare, with .java or with a
    // path, and all three lead to the same sections. A name equal to the form's gives Visualmain
    // even for Form2, which has no section in kForm, while Visualmain itself is not an object
    // name.
    struct ClassCase {
        const char* form;
        const char* name;
        const char* cls;
    } classes[] = {
        {"Form1", "Button1", "Button"},      {"Form1", "button1", "Button"}, // names compare without case
        {"Form1.java", "Bean1", "Bean"},      {"/p/Form1.java", "Button3", "Button"},
        {"Form1", "Form1", "Visualmain"},     {"Form2", "Form2", "Visualmain"},
        {"Form1", "Missing", ""},             {"Form1", "Visualmain", ""},
    };
    for (const ClassCase& c : classes)
        EXPECT_EQ(store.ClassOf(c.form, c.name), c.cls) << c.form << " " << c.name;

    // The order is that of the lines in Form1.Visuals, not alphabetical, and the form itself is
    // not in the list.
    EXPECT_EQ(store.ObjectList("Form1.java"),
              (std::vector<std::string>{"Button1", "Button10", "Bean1", "Button3", "Button11"}));
    EXPECT_TRUE(store.ObjectList("Nothing").empty());

    // The lowest free number wins: Button1 and Button3 are taken, so 2 is the first gap, and
    // Button10 and Button11 play no part.
    EXPECT_EQ(store.FreeName("Form1", "Button"), "Button2");
    EXPECT_EQ(store.FreeName("Form1", "Label"), "Label1");
    // An object is never named like its form.
    EXPECT_EQ(store.FreeName("Label1", "Label"), "Label2");

    // The class's own lists come from the catalogue, a bean's from its sections.
    EXPECT_EQ(store.EventList("Form1", "Button", "Button1"),
              (std::vector<std::string>{"actionPerformed", "mouseClicked", "mousePressed", "Action"}));
    // The method name is the key; its value is empty in kForm, so an empty value must not hide the
    // entry.
    EXPECT_EQ(store.MethodList("Form1", "Bean", "Bean1"), (std::vector<std::string>{"reset"}));
    EXPECT_EQ(store.PropertyList("Form1", "Bean", "Bean1"), (std::vector<std::string>{"Color", "Texts"}));
    EXPECT_EQ(store.ListenerEvents("Form1", "Button", "Button1", "Mouse"),
              (std::vector<std::string>{"mouseClicked", "mousePressed"}));
    EXPECT_TRUE(store.ListenerEvents("Form1", "Button", "Button1", "mouse").empty()); // kinds keep their case
    // In Eventlist the event is the key and the listener kind its value, so this call collects the
    // keys whose value is MouseMotion. ListenerOfEvent below looks the same pairs up the other way
    // round.
    EXPECT_EQ(store.ListenerEvents("Form1", "Bean", "Bean1", "MouseMotion"),
              (std::vector<std::string>{"mouseMoved", "mouseDragged"}));
    EXPECT_EQ(store.ListenerOfEvent("Form1", "Button", "Button1", "mouseClicked"), "Mouse");
    EXPECT_EQ(store.ListenerOfEvent("Form1", "Bean", "Bean1", "mouseMoved"), "MouseMotion");
    EXPECT_EQ(store.EventClass("actionPerformed"), "ActionEvent");
    EXPECT_EQ(store.EventClass("Action"), "Event");
    // The doubled backslashes are C++ escapes: the line holds single ones around BeanName and
    // Name. The next index has no line and reads as empty, not as an error.
    EXPECT_EQ(store.TemplateLine("Bean", "Class", 1), "\\BeanName\\ \\Name\\;");
    EXPECT_EQ(store.TemplateLine("Bean", "Class", 2), "");
}

TEST(ObjectStore, TypesAndValuesFollowTheirRules)
{
    StoreFixture fixture;
    fixture.describe(kForm);
    const ObjectStore store = fixture.store();

    // NIL is the answer when no rule gives a type. Event names match in any case, but the Items
    // rule looks at the case, which is why MenuItems and menuitems differ.
    struct TypeCase {
        const char* cls;
        const char* name;
        const char* property;
        const char* type;
    } types[] = {
        {"Button", "Button1", "Label", "java.lang.String"},
        {"Bean", "Bean1", "Color", "java.awt.Color"},     // the bean's own section
        {"Button", "Button1", "mouseclicked", "Event"},   // an event of the class, any case
        {"Button", "Button1", "MenuItems", "Items"},
        {"Button", "Button1", "menuitems", "NIL"},        // "Items" with its case
        {"Button", "Button1", "Nothing", "NIL"},
    };
    for (const TypeCase& c : types)
        EXPECT_EQ(store.PropertyType("Form1", c.cls, c.name, c.property), c.type) << c.property;

    // The type passed in steers the lookup, not just the property. Left is 10 as int but empty as
    // NIL, and Label as Items does not fall back to the catalogue. For ordinary types the object's
    // own value comes first, then the catalogue default, then an empty string. Form1 gets its name
    // without a section of its own, whereas Button3, which has none either, gives an empty Name.
    struct ValueCase {
        const char* cls;
        const char* name;
        const char* property;
        const char* type;
        const char* value;
    } values[] = {
        {"Button", "Button1", "Left", "int", "10"},                  // own value
        {"Button", "Button1", "Width", "int", "75"},                 // catalogue default
        {"Button", "Button1", "Top", "int", ""},                     // set nowhere
        {"Button", "Button1", "Enabled", "boolean", "true"},
        {"Button", "Button1", "Background", "java.awt.Color", "black"},
        {"Button", "Button1", "Alignment", "Alignment", "LEFT"},
        {"Button", "Button1", "Style", "Fontstyle", "Font.PLAIN"},
        {"Button", "Button1", "Font", "java.awt.Font", "java.awt.Font(family=Dialog,name=Dialog,style=plain,size=12)"},
        {"Button", "Button1", "Items0", "Items", "File"},
        {"Button", "Button1", "Label", "Items", ""},                 // items: own value only
        {"Button", "Button1", "Left", "NIL", ""},
        {"Visualmain", "Form1", "Name", "Name", "Form1"},            // the form's own name
        {"Button", "Button3", "Name", "Name", ""},
        {"Button", "Button1", "VISUALWINNAME", "java.lang.String", "Form1"},
        {"Button", "Button1", "VISUALWINNAME", "NIL", ""},
        {"Visualmain", "Form1", "Width", "int", "400"},
    };
    for (const ValueCase& c : values)
        EXPECT_EQ(store.PropertyValue("Form1", c.cls, c.name, c.property, c.type), c.value)
            << c.name << "." << c.property << " as " << c.type;

    // Without a selected template the catalogue reads as empty.
    Vars->Project.Catalogue.clear();
    // Width was 75 a moment ago through this same store, so the catalogue choice must be looked up
    // at each call and not kept from construction.
    EXPECT_EQ(store.PropertyValue("Form1", "Button", "Button1", "Width", "int"), "");
    EXPECT_EQ(store.PropertyType("Form1", "Button", "Button1", "Label"), "NIL");
    EXPECT_EQ(store.TemplateLine("Bean", "Class", 1), "");
}

TEST(ObjectStore, AddsWritesAndDeletesObjects)
{
    StoreFixture fixture;
    fixture.describe(kForm);
    const ObjectStore store = fixture.store();

    store.AddObject("Form1", "Form1", "Button", "Button2", "8", "16", "75", "25");
    EXPECT_EQ(keysOf(fixture, "Form1.Button2"),
              (std::vector<std::string>{"Name", "Owner", "Left", "Top", "Width", "Height"}));
    // The new object must also be entered in Form1.Visuals, since a section of its own would not
    // give it a class.
    EXPECT_EQ(store.ClassOf("Form1", "Button2"), "Button");
    EXPECT_EQ(store.PropertyValue("Form1", "Button", "Button2", "Top", "int"), "16");

    // A value is one line of the file, whatever it holds.
    store.WriteValue("Form1", "Button2", "Label", "two\nlines\r\n[Form1.Visuals]");
    // Each line-break character becomes one space, so \n leaves one and \r\n leaves two. Written
    // raw, the last part would start a line of its own and read as a section header.
    EXPECT_EQ(store.PropertyValue("Form1", "Button", "Button2", "Label", "java.lang.String"),
              "two lines  [Form1.Visuals]");

    store.DeleteObject("Form1", "Button1");
    store.DeleteObject("Form1", "Bean1");
    // Deleting Button1 must match the whole name, or Button10 and Button11 would go with it.
    // Button2 comes last because it was added last.
    EXPECT_EQ(store.ObjectList("Form1"), (std::vector<std::string>{"Button10", "Button3", "Button11", "Button2"}));
    for (const char* gone : {"Form1.Button1", "Form1.Bean1", "Form1.Bean1.Properties", "Form1.Bean1.Eventlist",
                             "Form1.Bean1.Methods", "Form1.Bean1.Listeners"})
        EXPECT_TRUE(keysOf(fixture, gone).empty()) << gone;
    // The other form has a Bean1 too, and deleting by object name alone would lose it.
    EXPECT_EQ(store.ClassOf("Other", "Bean1"), "Bean");
}

TEST(ObjectStore, ReadsWhatIsOnDiskWhoeverWroteIt)
{
    StoreFixture fixture;
    const ObjectStore store = fixture.store();
    // The rounds put 1x, 2x and 3x in the file, texts of equal length written in quick succession.
    // A cache that trusted file size or a coarse time stamp would return an old value here.
    for (const char* value : {"1", "2", "3"}) {
        store.WriteValue("Form1", "Button1", "Left", value);
        EXPECT_EQ(store.PropertyValue("Form1", "Button", "Button1", "Left", "int"), value);
        // Another writer, in place and with the same length.
        fixture.describe(std::string("[Form1.Button1]\nLeft=") + value + "x\n");
        EXPECT_EQ(store.PropertyValue("Form1", "Button", "Button1", "Left", "int"), std::string(value) + "x");
    }
}

TEST(ObjectStore, BeanDescriptionGoesToItsSections)
{
    StoreFixture fixture;
    const ObjectStore store = fixture.store();
    store.AddBeanProperty("Form1", "x", "Bean2", "java.lang.String", "name", "Bean2");
    store.AddBeanProperty("Form1", "x", "Bean2", "java.lang.String", "text", "a b");
    store.AddBeanMethod("Form1", "x", "Bean2", "reset");
    store.AddBeanListener("Form1", "x", "Bean2", "MouseMotion");
    store.AddBeanEvent("Form1", "x", "Bean2", "MouseMotion", "mouseMoved");

    // The property passed as name is stored as Name, while text keeps its spelling. One call fills
    // two sections: the type goes to Properties and the value to the bean's own section.
    EXPECT_EQ(keysOf(fixture, "Form1.Bean2.Properties"), (std::vector<std::string>{"Name", "text"}));
    EXPECT_EQ(keysOf(fixture, "Form1.Bean2"), (std::vector<std::string>{"Name", "text"}));
    EXPECT_EQ(store.PropertyValue("Form1", "Bean", "Bean2", "text", "java.lang.String"), "a b");
    EXPECT_EQ(store.MethodList("Form1", "Bean", "Bean2"), (std::vector<std::string>{"reset"}));
    EXPECT_EQ(keysOf(fixture, "Form1.Bean2.Listeners"), (std::vector<std::string>{"MouseMotion"}));
    EXPECT_EQ(store.ListenerOfEvent("Form1", "Bean", "Bean2", "mouseMoved"), "MouseMotion");
}

TEST(ObjectStore, EraseItemsTakesTheWholeTreeAndNothingElse)
{
    StoreFixture fixture;
    fixture.describe(kForm);
    const ObjectStore store = fixture.store();
    // The digits after Items spell the path in the tree: Items01 is the second child of Items0.
    // The bare Items key and MenuItems have no such digits and must stay.
    store.EraseItems("Form1", "Button", "Button1", "Items");
    // Items3 stood after a gap: it goes too, so it cannot come back when Items2 is set later.
    EXPECT_EQ(keysOf(fixture, "Form1.Button1"),
              (std::vector<std::string>{"Name", "Left", "MenuItems", "Items", "Action", "ACTION_EVENT"}));

    fixture.describe(kForm);
    // Given a node, only what lies below it goes: Items00 and Items01 are erased, while Items0
    // itself and its sibling Items1 remain.
    store.EraseItems("Form1", "Button", "Button1", "Items0");
    EXPECT_EQ(store.PropertyValue("Form1", "Button", "Button1", "Items0", "Items"), "File");
    EXPECT_EQ(store.PropertyValue("Form1", "Button", "Button1", "Items00", "Items"), "");
    EXPECT_EQ(store.PropertyValue("Form1", "Button", "Button1", "Items1", "Items"), "Help");
}

TEST(ObjectStore, RenameMovesEverythingOrChangesNothing)
{
    StoreFixture fixture;
    const ObjectStore store = fixture.store();

    // The new name must be a valid Java identifier, so keywords, _ and a leading digit are
    // refused. It must also differ, in any case, from the other objects and the form. A missing
    // object and the form itself cannot be renamed.
    struct Refused {
        const char* from;
        const char* to;
    } refused[] = {
        {"Bean1", ""},       {"Bean1", "2Beans"}, {"Bean1", "a b"},    {"Bean1", "class"},  {"Bean1", "Bean1]"}, {"Bean1", "_"},
        {"Bean1", "Button3"}, {"Bean1", "BUTTON3"}, {"Bean1", "Form1"}, {"Bean1", "form1"}, {"Missing", "Other"},
        {"Form1", "Other"},
    };
    // The text is loaded afresh for each case, so one wrong rename cannot spoil the next.
    // Comparing the whole file shows that a refusal leaves no partial edit.
    for (const Refused& c : refused) {
        fixture.describe(kForm);
        EXPECT_FALSE(store.RenameObject("Form1", c.from, c.to)) << c.to;
        EXPECT_EQ(fixture.description(), kForm) << c.to;
    }

    // The same name in another case rewrites the Name key only.
    fixture.describe(kForm);
    // A change of case must not count as a clash with the object itself. Sections are found
    // without regard to case, so they need not move, and the old spelling still reaches them.
    EXPECT_TRUE(store.RenameObject("Form1", "Bean1", "BEAN1"));
    EXPECT_EQ(store.PropertyValue("Form1", "Bean", "Bean1", "Name", "Name"), "BEAN1");
    EXPECT_EQ(store.PropertyValue("Form1", "Bean", "Bean1", "Color", "java.awt.Color"), "red");
    EXPECT_EQ(store.MethodList("Form1", "Bean", "Bean1"), (std::vector<std::string>{"reset"}));

    fixture.describe(kForm);
    EXPECT_TRUE(store.RenameObject("Form1", "Bean1", "Spinner"));
    // Spinner takes the place Bean1 had in the list instead of moving to the end.
    EXPECT_EQ(store.ObjectList("Form1"),
              (std::vector<std::string>{"Button1", "Button10", "Spinner", "Button3", "Button11"}));
    EXPECT_EQ(store.ClassOf("Form1", "Spinner"), "Bean");
    EXPECT_EQ(store.PropertyValue("Form1", "Bean", "Spinner", "Name", "Name"), "Spinner");
    EXPECT_EQ(store.PropertyValue("Form1", "Bean", "Spinner", "Color", "java.awt.Color"), "red");
    EXPECT_EQ(store.PropertyType("Form1", "Bean", "Spinner", "Texts"), "java.lang.String");
    EXPECT_EQ(store.ListenerEvents("Form1", "Bean", "Spinner", "MouseMotion"),
              (std::vector<std::string>{"mouseMoved", "mouseDragged"}));
    EXPECT_EQ(store.MethodList("Form1", "Bean", "Spinner"), (std::vector<std::string>{"reset"}));
    EXPECT_EQ(keysOf(fixture, "Form1.Spinner.Listeners"), (std::vector<std::string>{"MouseMotion"}));
    // All five old sections must be gone; a leftover would be picked up by a later object named
    // Bean1.
    for (const char* gone : {"Form1.Bean1", "Form1.Bean1.Properties", "Form1.Bean1.Eventlist", "Form1.Bean1.Methods",
                             "Form1.Bean1.Listeners"})
        EXPECT_TRUE(keysOf(fixture, gone).empty()) << gone;
    EXPECT_EQ(store.ClassOf("Other", "Bean1"), "Bean");
}

TEST(ObjectStore, RenameEventsMovesStoredHandlersToTheirNewNames)
{
    StoreFixture fixture;
    fixture.describe(kForm);
    // The events come from the current template: here one that still knows the old name.
    fixture.tree().write("DATA/OBJECTS.500", "[Button.Eventlist]\nACTION_EVENT=\nMOUSE_DOWN=\n");
    // Selects the catalogue just written, in which the button's events still carry the old names.
    Vars->Project.Catalogue = "DATA/OBJECTS.500";
    const ObjectStore store = fixture.store();
    // Button1 has both Action=Button1Pressed and ACTION_EVENT=Button1Old. The handler under the
    // old name wins and replaces the one already under Action.
    store.RenameEvents("Form1", "Button1");
    EXPECT_EQ(store.PropertyValue("Form1", "Button", "Button1", "Action", "Event"), "Button1Old");
    EXPECT_EQ(keysOf(fixture, "Form1.Button1").back(), "Action");
    // The section had 11 keys; two event keys became one, leaving 10. MOUSE_DOWN has no handler in
    // Button1, so no key is made for it.
    EXPECT_EQ(keysOf(fixture, "Form1.Button1").size(), 10u);
}
