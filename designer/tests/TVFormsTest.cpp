// The form controller with the designer, the code insertion and the inspector recorded.
#include "FormFixture.h"
#include "StoreFixture.h"

#include "designer/controller/TVForms.h"
#include "designer/templates/TCompileLines.h"
#include "editor/settings/TxInifile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

using design_testing::StoreFixture;
using Log = std::vector<std::string>;

namespace {

// A command becomes one text, a number for its kind and then its arguments, so comparing the whole
// log checks the order of the commands as well as their values. Tests clear the log between steps.
class RecordingCommands : public DesignCommands {
public:
    Log log;
    void CreateObject(const std::string& f, const std::string& c, const std::string& n) override
    {
        log.push_back("2 " + f + " " + c + " " + n);
    }
    // Shares the number 2 with CreateObject, with Bean in the place of the class. An empty
    // directory still leaves its blank at the end of the text.
    void CreateBean(const std::string& f, const std::string& n, const std::string& b, const std::string& d) override
    {
        log.push_back("2 " + f + " Bean " + n + " " + b + " " + d);
    }
    void SetProperty(const std::string& f, const std::string& c, const std::string& o, const std::string& p,
                     const std::string& v) override
    {
        log.push_back("3 " + f + " " + c + " " + o + " " + p + "=" + v);
    }
    void SelectObject(const std::string& f, const std::string& c, const std::string& n) override
    {
        log.push_back("7 " + f + " " + c + " " + n);
    }
    void DeleteObject(const std::string& f, const std::string& c, const std::string& n) override
    {
        log.push_back("8 " + f + " " + c + " " + n);
    }
    void SetLoading(const std::string& f, bool loading) override { log.push_back("11 " + f + (loading ? " true" : " false")); }
    void SerializeBean(const std::string& f, const std::string& c, const std::string& n, const std::string& file) override
    {
        log.push_back("12 " + f + " " + c + " " + n + " " + file);
    }
    void ShowForm() override { log.push_back("13"); }
};

// The code insertion, with the stored Left of the object at the moment of each call: removal
// must see the values the code was made from.
class RecordingCode : public FormCode {
public:
    // Keeps a reference, so the fixture must outlive this recorder.
    explicit RecordingCode(const StoreFixture& fixture) : fixture_(fixture) {}
    Log log;
    void InsertObjectCode(const std::string& f, const std::string& c, const std::string& n) override
    {
        log.push_back("insert " + f + " " + c + " " + n + at(f, c, n));
    }
    // v is the version whose code is removed: 0 when a form is opened without a conversion, 500
    // when the project converts from 500.
    void RemoveObjectCode(const std::string& f, int v, const std::string& c, const std::string& n) override
    {
        log.push_back("remove " + f + " " + std::to_string(v) + " " + c + " " + n + at(f, c, n));
    }

private:
    // Opens the store again on each call and so shows what is stored at that moment: " @8" for a
    // Left of 8, nothing when the value is empty.
    std::string at(const std::string& f, const std::string& c, const std::string& n) const
    {
        const std::string left = fixture_.store().PropertyValue(f, c, n, "Left", "int");
        return left.empty() ? "" : " @" + left;
    }
    const StoreFixture& fixture_;
};

class RecordingInspector : public InspectorView {
public:
    Log log;
    // The number at the end is the index of the selected entry, counted from 0, or -1 for none.
    void SetObjectList(const std::vector<std::string>& entries, int selected) override
    {
        std::string text = "list";
        for (const std::string& entry : entries)
            text += " [" + entry + "]";
        log.push_back(text + " " + std::to_string(selected));
    }
    void ShowObject(const std::string& f, const std::string& c, const std::string& n) override
    {
        log.push_back("show " + f + " " + c + " " + n);
    }
};

class Project : public DesignProject {
public:
    // Path of a file and whether it is a visual form. The map hands the paths out sorted, which
    // fixes the order in which the beans are expected.
    std::map<std::string, bool> files;
    std::vector<std::string> GetFiles() override
    {
        std::vector<std::string> names;
        for (const auto& [name, visual] : files)
            names.push_back(name);
        return names;
    }
    // count comes first because files[file] alone would add a missing file to the map.
    bool IsVisualForm(const std::string& file) override { return files.count(file) && files[file]; }
};

class ControllerTest : public ::testing::Test {
protected:
    ControllerTest()
        : compileLines_([this] { return fixture_.store(); }), code_(fixture_), forms_([this] { return fixture_.store(); }, &compileLines_)
    {
        forms_.SetCommands(&commands_);
        forms_.SetFormCode(&code_);
        forms_.SetInspector(&inspector_);
        forms_.SetProject(&project_);
        Vars->Dirs.OUT_PATH = "/out";
    }

    const ObjectStore store() const { return fixture_.store(); }
    // Reads the description itself, so stored keys appear in their order and the catalogue's
    // defaults do not.
    Log keys(const std::string& section) const { return TxInifile(store().Description()).readSection(section); }

    // Has to stay first: it puts its own Vars in place before the members below are built and
    // restores the old one after they are gone. forms_ stays last, so it is destroyed before the
    // recorders it was given.
    StoreFixture fixture_;
    TCompileLines compileLines_;
    RecordingCommands commands_;
    RecordingCode code_;
    RecordingInspector inspector_;
    Project project_;
    TVForms forms_;
};

} // namespace

TEST_F(ControllerTest, OpenFormLoadsEveryStoredObject)
{
    // "bad name" is no identifier and "No Class" no class name, so neither entry is loaded. The
    // digits after Items are a path: Items00 and Items01 are the children of Items0, and Items1 is
    // the next entry on the top level.
    fixture_.describe(R"([Form1.Visuals]
Button1=Button
bad name=Button
Button2=Button
Odd=No Class
Bean1=Bean
[Form1.Button1]
Name=Button1
Left=8
Items0=File
Items00=Open
Items01=Quit
Items1=Help
[Form1.Button2]
Name=Button2
Left=96
[Form1.Bean1]
BeanName=sun.demo.Jelly
BeanDir=/opt/my beans
Size=3
[Form1.Bean1.Properties]
BeanName=java.lang.String
BeanDir=java.lang.String
Size=int
)");
    forms_.OpenForm("Form1");

    // Only the form's own code is made anew; its objects' code stays as it is.
    EXPECT_EQ(code_.log, (Log{"remove Form1 0 Visualmain Form1", "insert Form1 Visualmain Form1"}));
    // Neither button stores these. Width, Label and Visible come from the catalogue's [Button]
    // section; the other four have no entry there and are still sent with a value. The order is
    // that of [Button.Properties], where Name and Left come first.
    const Log properties = {"Width=75", "Label=Button", "Visible=true", "Background=black",
                            "Font=java.awt.Font(family=Dialog,name=Dialog,style=plain,size=12)", "Alignment=LEFT",
                            "Style=Font.PLAIN"};
    // The loading brackets the form's own creation as well.
    Log expected = {"11 Form1 true", "2 Form1 Visualmain Form1", "3 Form1 Visualmain Form1 Name=Form1",
                    "3 Form1 Visualmain Form1 Width=400"};
    for (const auto& [name, left] : {std::pair{"Button1", "8"}, std::pair{"Button2", "96"}}) {
        const std::string prefix = std::string("3 Form1 Button ") + name + " ";
        expected.push_back(std::string("2 Form1 Button ") + name);
        expected.push_back(prefix + "Name=" + name);
        expected.push_back(prefix + "Left=" + left);
        for (const std::string& property : properties)
            expected.push_back(prefix + property);
        if (std::string(name) == "Button1")
            // The entries depth first, each before its children.
            for (const char* item : {"Items0=File", "Items00=Open", "Items01=Quit", "Items1=Help"})
                expected.push_back(prefix + item);
    }
    // The bean's class and directory go out twice, in the command that makes it and as properties.
    // The property types stand in the form's own [Form1.Bean1.Properties], since the catalogue
    // lists none for Bean.
    expected.insert(expected.end(), {"2 Form1 Bean Bean1 sun.demo.Jelly /opt/my beans",
                                     "3 Form1 Bean Bean1 BeanName=sun.demo.Jelly", "3 Form1 Bean Bean1 BeanDir=/opt/my beans",
                                     "3 Form1 Bean Bean1 Size=3", "11 Form1 false"});
    EXPECT_EQ(commands_.log, expected);

    // Names from the project file that are no identifiers are skipped and kept.
    EXPECT_EQ(store().ObjectList("Form1"), (Log{"Button1", "bad name", "Button2", "Odd", "Bean1"}));
    // The list takes the three loaded objects, while the store keeps all five names. The last one
    // loaded becomes the current object, at index 2.
    EXPECT_EQ(forms_.Objects, (std::vector<TObjectListItem>{{"Form1", "Button1", "Button"},
                                                            {"Form1", "Button2", "Button"},
                                                            {"Form1", "Bean1", "Bean"}}));
    EXPECT_EQ(inspector_.log.back(), "show Form1 Bean Bean1");
    EXPECT_EQ(inspector_.log[inspector_.log.size() - 2], "list [Button Button1] [Button Button2] [Bean Bean1] 2");

    commands_.log.clear();
    // A name with blanks or a Java keyword reaches the designer neither on opening nor on closing.
    // Closing Form1 does, as the deletion of the form's own object.
    forms_.OpenForm("not a form");
    forms_.OpenForm("class");
    forms_.CloseForm("Form1");
    forms_.CloseForm("a b");
    EXPECT_EQ(commands_.log, (Log{"8 Form1 Visualmain Form1"}));
}

TEST_F(ControllerTest, DroppedObjectsGetFreeNames)
{
    // Both drops arrive as Button1. The second finds the name taken and becomes Button2, but the
    // designer still knows the object as Button1, so the new name is sent to Button1 and the
    // selection after it uses Button2.
    forms_.ObjectCreated("Form1", "Form1", "Button", "Button1", "8", "16", "75", "25");
    forms_.ObjectCreated("Form1", "Form1", "Button", "Button1", "8", "48", "75", "25");

    EXPECT_EQ(commands_.log, (Log{"3 Form1 Button Button1 Name=Button1", "7 Form1 Button Button1",
                                  "3 Form1 Button Button1 Name=Button2", "7 Form1 Button Button2"}));
    EXPECT_EQ(store().ObjectList("Form1"), (Log{"Button1", "Button2"}));
    EXPECT_EQ(keys("Form1.Button2"), (Log{"Name", "Owner", "Left", "Top", "Width", "Height"}));
    EXPECT_EQ(store().PropertyValue("Form1", "Button", "Button2", "Top", "int"), "48");
    // The @8 shows that the position is stored before the code is inserted.
    EXPECT_EQ(code_.log, (Log{"insert Form1 Button Button1 @8", "insert Form1 Button Button2 @8"}));
    EXPECT_EQ(inspector_.log, (Log{"list [Button Button1] 0", "show Form1 Button Button1",
                                   "list [Button Button1] [Button Button2] 1", "show Form1 Button Button2"}));
    EXPECT_EQ(Vars->Visual, (TVisualdata{"Button2", "Button", "Form1"}));
}

TEST_F(ControllerTest, MovesStoreTheirValuesBetweenRemovalAndInsertion)
{
    fixture_.describe("[Form1.Visuals]\nButton1=Button\n[Form1.Button1]\nLeft=8\nTop=16\nWidth=75\nHeight=25\n");
    // Left goes from 8 to 40: the removal must still read 8, and the insertion after it 40.
    forms_.ObjectMoved("Form1", "Button1", "40", "48", "80", "30");
    EXPECT_EQ(code_.log, (Log{"remove Form1 0 Button Button1 @8", "insert Form1 Button Button1 @40"}));
    EXPECT_EQ(store().PropertyValue("Form1", "Button", "Button1", "Top", "int"), "48");
    EXPECT_EQ(store().PropertyValue("Form1", "Button", "Button1", "Height", "int"), "30");
    EXPECT_EQ(inspector_.log, (Log{"show Form1 Button Button1"}));

    // The form itself stores only its size.
    forms_.ObjectMoved("Form1", "Form1", "300", "200", "640", "480");
    // The position 300, 200 is dropped, yet the move makes the form the current object.
    EXPECT_EQ(keys("Form1.Form1"), (Log{"Width", "Height"}));
    EXPECT_EQ(store().PropertyValue("Form1", "Visualmain", "Form1", "Width", "int"), "640");
    EXPECT_EQ(Vars->Visual, (TVisualdata{"Form1", "Visualmain", "Form1"}));

    // Nothing is stored for an object the form does not have.
    code_.log.clear();
    forms_.ObjectMoved("Form1", "Ghost", "1", "2", "3", "4");
    EXPECT_TRUE(code_.log.empty());
    EXPECT_TRUE(keys("Form1.Ghost").empty());
}

TEST_F(ControllerTest, DeletionRemovesCodeFromTheStoredValuesThenTheObject)
{
    fixture_.describe("[Form1.Visuals]\nButton1=Button\nButton2=Button\n[Form1.Button1]\nLeft=8\n");
    // Form2 has a Button1 too, which must stay in the list when Form1's is deleted. The current
    // object is set to the one deleted, so that its reset can be seen.
    forms_.Objects = {{"Form1", "Button1", "Button"}, {"Form1", "Button2", "Button"}, {"Form2", "Button1", "Button"}};
    Vars->Visual = TVisualdata{"Button1", "Button", "Form1"};

    forms_.ObjectDeleted("Form1", "Button1");
    EXPECT_EQ(code_.log, (Log{"remove Form1 0 Button Button1 @8"}));
    EXPECT_EQ(store().ObjectList("Form1"), (Log{"Button2"}));
    EXPECT_TRUE(keys("Form1.Button1").empty());
    // Name and class are emptied while the form stays, so the inspector gets index -1 and two
    // empty names.
    EXPECT_EQ(Vars->Visual, (TVisualdata{"", "", "Form1"}));
    EXPECT_EQ(inspector_.log, (Log{"list [Button Button2] -1", "show Form1  "}));

    // The designer closed the form: its objects leave the list, also one the store no longer
    // has under the form's name (a project saved under a new name renames its sections first);
    // store and source stay.
    code_.log.clear();
    forms_.Objects.emplace_back("Form1", "Label1", "Label");
    forms_.ObjectDeleted("Form1", "Form1");
    EXPECT_EQ(forms_.Objects, (std::vector<TObjectListItem>{{"Form2", "Button1", "Button"}}));
    EXPECT_EQ(store().ObjectList("Form1"), (Log{"Button2"}));
    EXPECT_TRUE(code_.log.empty());
}

TEST_F(ControllerTest, BeansSerialiseToFilesOfTheirOwn)
{
    fixture_.describe(R"([A.Visuals]
Bean1=Bean
Button1=Button
[A.Bean1]
BeanName=x.Bean
[B.Visuals]
Bean1=Bean
Bean2=Bean
[C.Visuals]
Bean1=Bean
)");
    // The form's name is the file name without its extension. C is not visual, so its bean is left
    // out, and Main has no beans. A takes Bean1.ser first; B's Bean1 then needs the form's name in
    // front, B_Bean1.ser, while Bean2 is still free and stays plain.
    project_.files = {{"/p/A.java", true}, {"/p/B.java", true}, {"/p/C.java", false}, {"/p/Main.java", true}};
    forms_.SerializeBeans();
    EXPECT_EQ(commands_.log, (Log{"12 A Bean Bean1 /out/Bean1.ser", "12 B Bean Bean1 /out/B_Bean1.ser",
                                  "12 B Bean Bean2 /out/Bean2.ser"}));
    // The second Bean1's code is made anew to read its own file.
    EXPECT_EQ(code_.log, (Log{"remove B 0 Bean Bean1", "insert B Bean Bean1"}));
    EXPECT_EQ(forms_.BeanFileName("B", "Bean1"), "B_Bean1");
    commands_.log.clear();
    code_.log.clear();
    // The names are settled by now, so a second run writes the same files and makes no code anew.
    forms_.SerializeBeans();
    EXPECT_EQ(commands_.log, (Log{"12 A Bean Bean1 /out/Bean1.ser", "12 B Bean Bean1 /out/B_Bean1.ser",
                                  "12 B Bean Bean2 /out/Bean2.ser"}));
    EXPECT_TRUE(code_.log.empty());

    // A bean dropped on another form under a name already used chooses its file before its code is made.
    project_.files["/p/D.java"] = true;
    // The object's name is free per form but its file name is shared by the project: Bean3 becomes
    // Bean1 on D, which has no bean yet, and its file D_Bean1, since A uses Bean1.
    forms_.ObjectCreated("D", "D", "Bean", "Bean3", "8", "8", "40", "40");
    EXPECT_EQ(store().ObjectList("D"), (Log{"Bean1"}));
    EXPECT_EQ(forms_.BeanFileName("D", "Bean1"), "D_Bean1");
    EXPECT_EQ(store().PropertyValue("D", "Bean", "Bean1", "SerName", store().PropertyType("D", "Bean", "Bean1", "SerName")),
              "D_Bean1");

    // A stored bean is made again with its class and directory; one with a bad class name is not.
    commands_.log.clear();
    forms_.LoadObject("A", "Bean", "Bean1");
    fixture_.describe("[Z.Visuals]\nBean1=Bean\n[Z.Bean1]\nBeanName=x;rm\n");
    forms_.LoadObject("Z", "Bean", "Bean1");
    EXPECT_EQ(commands_.log, (Log{"2 A Bean Bean1 x.Bean "}));
}

TEST_F(ControllerTest, ConversionRegeneratesEveryObjectAndRenamesEvents)
{
    // The fixed catalogue knows the new names; the version 500 catalogue the old events.
    fixture_.tree().write("DATA/OBJECTS.vis", std::string(design_testing::kCatalogue) + "WINDOW_DESTROY=WindowClosing\n");
    // The line added above falls into [EventNameChanges], the last section of the catalogue. The
    // old events are listed here under their old names, which is how they are recognised in the
    // stored form.
    fixture_.tree().write("DATA/OBJECTS.500", "[Button.Eventlist]\nACTION_EVENT=\n[Visualmain.Eventlist]\nWINDOW_DESTROY=\n");
    fixture_.describe(R"([Form1.Visuals]
Button1=Button
[Form1.Button1]
Left=8
ACTION_EVENT=Button1Clicked
[Form1.Form1]
WINDOW_DESTROY=Form1Closing
)");
    Vars->Project.Convertfrom = 500;
    Vars->Project.Convertto = 610;
    forms_.OpenForm("Form1");
    // Unlike a plain opening, a conversion makes the code of the objects anew as well as the
    // form's. The removal gets version 500, the one the code was made with.
    EXPECT_EQ(code_.log, (Log{"remove Form1 500 Visualmain Form1", "insert Form1 Visualmain Form1",
                              "remove Form1 500 Button Button1 @8", "insert Form1 Button Button1 @8"}));
    EXPECT_EQ(store().PropertyValue("Form1", "Button", "Button1", "Action", "Event"), "Button1Clicked");
    EXPECT_EQ(keys("Form1.Button1"), (Log{"Left", "Action"}));
    // The form's own events are renamed too.
    EXPECT_EQ(keys("Form1.Form1"), (Log{"WindowClosing"}));
    // The old catalogue is needed during the conversion only; afterwards the fixed one must be
    // selected again.
    EXPECT_EQ(Vars->Project.Catalogue, "DATA/OBJECTS.vis");
}

TEST_F(ControllerTest, ObjectListShowsTheCurrentFormsObjects)
{
    forms_.Objects = {{"Form1", "Button1", "Button"}, {"Form2", "List1", "List"}, {"Form1", "Label1", "Label"}};
    // The current object is found without regard to case, label1 matching Label1 at index 1, and
    // is shown as it is spelled here. The form itself, current in the second call, has no entry,
    // hence -1.
    Vars->Visual = TVisualdata{"label1", "LABEL", "Form1"};
    forms_.UpdateObjectList();
    Vars->Visual = TVisualdata{"Form2", "Visualmain", "Form2"};
    forms_.UpdateObjectList();
    EXPECT_EQ(inspector_.log, (Log{"list [Button Button1] [Label Label1] 1", "show Form1 LABEL label1",
                                   "list [List List1] -1", "show Form2 Visualmain Form2"}));
    forms_.RemoveItem("Form1", "button", "Button1"); // classes compare exactly
    forms_.RemoveItem("Form1", "Label", "Label1");
    EXPECT_EQ(forms_.Objects, (std::vector<TObjectListItem>{{"Form1", "Button1", "Button"}, {"Form2", "List1", "List"}}));
}

TEST_F(ControllerTest, RenamedObjectsFollowInTheListTheCurrentObjectAndTheDesigner)
{
    // Both drops carry the name tmp and are named after their class instead, Button1 and Button2.
    // The second is then the current object.
    forms_.ObjectCreated("Form1", "Form1", "Button", "tmp", "8", "16", "75", "25");
    forms_.ObjectCreated("Form1", "Form1", "Button", "tmp", "8", "16", "75", "25");
    commands_.log.clear();
    inspector_.log.clear();
    // The designer is addressed by the old name, Button2, which it still uses when the command
    // arrives.
    forms_.RenameObject("Form1", "Button", "Button2", "Ok");
    EXPECT_EQ(Vars->Visual, (TVisualdata{"Ok", "Button", "Form1"}));
    EXPECT_EQ(commands_.log, (Log{"3 Form1 Button Button2 Name=Ok"}));
    EXPECT_EQ(inspector_.log, (Log{"list [Button Button1] [Button Ok] 1", "show Form1 Button Ok"}));
    inspector_.log.clear();
    // The empty form name goes to the designer as it is, while the current object keeps Form1 as
    // its form.
    forms_.SelectObject("", "Button", "Button1");
    EXPECT_EQ(commands_.log.back(), "7  Button Button1");
    EXPECT_EQ(Vars->Visual, (TVisualdata{"Button1", "Button", "Form1"}));
    EXPECT_EQ(inspector_.log, (Log{"list [Button Button1] [Button Ok] 0", "show Form1 Button Button1"}));
}

// A form designed with the mouse: its window reported at its first size, then a Label and a
// Button placed; saved, closed and opened again with the designer's events of each road. The
// window manager may move and shrink the form's window as it comes up and the window then takes
// its own size again: the source stays byte for byte as saved, unmodified. A size of the user's
// is rewritten where the form's code stands.
TEST(ReopenedForm, KeepsItsSourceWhateverTheWindowReportsOfItsOwnSize)
{
    // The Label's code must contain its stored Left, so placing it at 80 gives a setBounds line
    // that starts with 80. Its last line, add, is the one expected right before the form's
    // setSize.
    const std::string catalogue = std::string(design_testing::kFormCatalogue) + R"(
[Label]
Text=Label
[Label.Properties]
Name=Name
Left=int
Text=java.lang.String
[Label.Init]
1=\Name\.setText ("\Text\");
2=\Name\.setBounds (\Left\, 0, 100, 20);
3=add (\Name\);
)";
    using Moves = std::vector<std::array<const char*, 4>>; // left, top, width, height
    // A null size means that the source must not change at all. In the second row the window
    // shrinks to 474 by 380 and returns to 482 by 385, and neither report may reach the source. A
    // reported height of 385 stands as 300 in the setSize lines.
    const struct {
        const char* road;
        Moves reported; // the form's window, once the form is loaded
        const char* size; // in the source afterwards
    } cases[] = {
        {"the window shown as it was", {}, nullptr},
        {"the window placed, shrunk and given its size again",
         {{"832", "372", "474", "380"}, {"832", "372", "482", "385"}}, nullptr},
        {"the window moved", {{"900", "400", "482", "385"}}, nullptr},
        {"the window resized by the user", {{"640", "180", "520", "385"}}, "Form1.this.setSize (520, 300);"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road);
        design_testing::FormFixture form(catalogue);
        // No designer is connected, so the test itself plays the events that one would send.
        TVForms forms([&form] { return form.store(); }, &form.compileLines());
        forms.SetFormCode(&form.source());
        // Made: the form, its window's first size, a Label and a Button placed with the mouse.
        forms.OpenForm("Form1");
        forms.ObjectMoved("Form1", "Form1", "640", "180", "482", "385");
        forms.ObjectCreated("Form1", "Form1", "Label", "Label1", "80", "80", "100", "20");
        forms.ObjectCreated("Form1", "Form1", "Button", "Button1", "80", "192", "75", "25");
        const std::string saved = form.text();
        // The test ends here if the line is missing, because the replacement further down relies
        // on finding it.
        ASSERT_NE(saved.find("add (Label1);\n   Form1.this.setSize (482, 300);"), std::string::npos) << saved;
        // Both flags are cleared as after saving, so any later change to the source shows in them.
        form.page().Modified = false;
        form.page().Compiled = false;

        // The second round opens what the first one left behind, so a change that appears only on
        // a repeated opening is found too.
        for (int opened = 1; opened <= 2; ++opened) {
            forms.CloseForm("Form1");
            // The designer's answer to the closing, which clears the form's objects from the list
            // before they are loaded again.
            forms.ObjectDeleted("Form1", "Form1");
            forms.OpenForm("Form1");
            for (const auto& [left, top, width, height] : c.reported)
                forms.ObjectMoved("Form1", "Form1", left, top, width, height);
            // The user's size has changed the source, so it is no longer compared with the saved
            // text; the check after the loop takes over.
            if (c.size)
                break;
            EXPECT_EQ(form.text(), saved) << opened;
            EXPECT_FALSE(form.page().Modified) << opened;
            EXPECT_FALSE(form.page().Compiled) << opened;
        }
        if (!c.size)
            continue;
        std::string expected = saved;
        // 30 is the length of the setSize line searched for. Only that line is exchanged, at its
        // own place, so the comparison also proves that the rest of the source is unchanged.
        expected.replace(expected.find("Form1.this.setSize (482, 300);"), 30, c.size);
        EXPECT_EQ(form.text(), expected);
        EXPECT_TRUE(form.page().Modified);
    }
}
