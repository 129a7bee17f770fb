// The object inspector: its row rules, and the window driven with keys and mouse on a form's
// source with the real store, interpreter, code routines and form controller; the designer's
// commands, the value editors and the file dialog are recorded or scripted.
#include "FormFixture.h"

#include "designer/controller/TVForms.h"
#include "designer/editors/FontValue.h"
#include "designer/editors/ItemKeys.h"
#include "designer/editors/ValueEditors.h"
#include "designer/formsource/GeneratedLines.h"
#include "designer/inspector/InspectorRules.h"
#include "designer/inspector/PictureFiles.h"
#include "designer/inspector/TIButton.h"
#include "designer/inspector/TICombobox.h"
#include "designer/inspector/TIEdit.h"
#include "designer/inspector/TIPanel.h"
#include "designer/inspector/TInspector.h"
#include "editor/settings/TxInifile.h"
#include "notices/Notices.h"
#include "platform/MessageBox.h"
#include "platform/testing/ControlKeys.h"
#include "platform/testing/TestApplication.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

using design_testing::FormFixture;
using Log = std::vector<std::string>;

// ---- the rules

TEST(InspectorRules, EditorsByType)
{
    using inspector::EditorKind;
    // The type name alone decides the editor, and its case counts: "boolean" gets a line edit,
    // "Boolean" gets none, like "NIL". The boolean row is the one read-only case here, because its
    // value is flipped by double click instead of typed, as BooleanColourAndListRows shows.
    const struct {
        const char* type;
        EditorKind kind;
        bool readOnly;
    } cases[] = {
        {"int", EditorKind::Edit, false},          {"boolean", EditorKind::Edit, true},
        {"java.lang.String", EditorKind::Edit, false}, {"java.awt.Font", EditorKind::Button, false},
        {"java.awt.Color", EditorKind::Combo, false}, {"Alignment", EditorKind::Combo, false},
        {"Fontname", EditorKind::Combo, false},    {"Fontstyle", EditorKind::Combo, false},
        {"Items", EditorKind::Button, false},      {"Filename", EditorKind::Edit, false},
        {"Path", EditorKind::Edit, false},         {"Name", EditorKind::Edit, false},
        {"Event", EditorKind::Edit, false},        {"NIL", EditorKind::None, false},
        {"Boolean", EditorKind::None, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(inspector::EditorFor(c.type).Kind, c.kind) << c.type;
        EXPECT_EQ(inspector::EditorFor(c.type).ReadOnly, c.readOnly) << c.type;
    }
    // The comparison takes the order into account, so the entries must come sorted as well as
    // complete.
    EXPECT_EQ(inspector::EditorFor("Alignment").Entries, (Log{"CENTER", "LEFT", "RIGHT"}));
    EXPECT_EQ(inspector::EditorFor("java.awt.Color").Entries.size(), 13u);
    // The font editor's seven styles, sorted, none with a doubled prefix.
    EXPECT_EQ(inspector::EditorFor("Fontstyle").Entries,
              (Log{"Font.BOLD", "Font.BOLD+Font.ITALIC", "Font.BOLD+Font.ITALIC+Font.PLAIN", "Font.BOLD+Font.PLAIN",
                   "Font.ITALIC", "Font.ITALIC+Font.PLAIN", "Font.PLAIN"}));
    // Rows are 25 pixels high and stacked without gaps, so row 4 starts at 4 * 25 = 100.
    // RowsStackByTypeOnTheirPages checks the same step on the real widgets.
    EXPECT_EQ(inspector::RowTop(0), 0);
    EXPECT_EQ(inspector::RowTop(4), 100);
}

TEST(InspectorRules, KeysAndTexts)
{
    // A key filter returns the key itself to let it through and 0 to swallow it. Backspace and
    // Enter arrive as characters too, so they must pass or the row could not be corrected or
    // confirmed.
    for (char32_t key : {U'0', U'9', U'\b', U'\r'})
        EXPECT_EQ(inspector::IntKey(key), key);
    // The minus sign is swallowed although AcceptedValue takes negative numbers for Left. A
    // negative position can therefore stand in the row, but it cannot be typed there.
    for (char32_t key : {U'-', U'a', U'+', U' ', U'\u00e4', U'\x16'})
        EXPECT_EQ(inspector::IntKey(key), 0u);
    // Names take ASCII letters and digits plus backspace.
    for (char32_t key : {U'0', U'a', U'Z', U'\b'})
        EXPECT_EQ(inspector::NameKey(key), key);
    // The name filter is narrower than Java's identifiers: underscore and dollar sign are dropped.
    // Unlike IntKey it also drops the carriage return, yet the rename tests still confirm a name
    // with Enter, so confirming must not depend on this filter.
    for (char32_t key : {U'\r', U'_', U'$', U' ', U'\u00e4', U'\x16'})
        EXPECT_EQ(inspector::NameKey(key), 0u);

    // The digits go from the front up to the first other character, so the 3 in "12ab3" stays. A
    // text of digits alone becomes empty.
    EXPECT_EQ(inspector::WithoutLeadingDigits("12ab3"), "ab3");
    EXPECT_EQ(inspector::WithoutLeadingDigits("123"), "");
    EXPECT_EQ(inspector::ToggledBoolean("true"), "false");
    // The exact text "true" turns into "false"; the other texts tried here, the empty one and
    // "True" among them, become "true". An unset row thus gets a valid value with its first
    // toggle.
    for (const char* other : {"false", "", "True"})
        EXPECT_EQ(inspector::ToggledBoolean(other), "true") << other;
    EXPECT_EQ(inspector::WithForwardSlashes("C:\\img\\a.gif"), "C:/img/a.gif");
    EXPECT_EQ(inspector::PictureLocation("/home/u/a.gif"), "file:///home/u/a.gif");
    // The split is at the first blank, so whatever follows, further blanks included, is the name.
    // Without a blank there is no class and name to tell apart, and both halves come back empty.
    EXPECT_EQ(inspector::SplitObjectEntry("Button Button 1"), (std::pair<std::string, std::string>{"Button", "Button 1"}));
    EXPECT_EQ(inspector::SplitObjectEntry("Button"), (std::pair<std::string, std::string>{}));
}

// What each kind of row takes of a text, and in which form; code typed into a row that the code
// takes as code is refused.
TEST(InspectorRules, AcceptedValues)
{
    // An absent optional means refused. It has to differ from an empty text, which is a valid
    // value for events, where it means no handler, and for strings.
    const std::optional<std::string> refused;
    // This text would close the call it is written into and start a statement of its own. The
    // table uses it twice: an Alignment row refuses it, because its value is written as code,
    // while a Label takes it unchanged, because its value ends up inside a string literal.
    const char* const injected = "CENTER); System.out.println (\"INJECTED\"";
    // The property matters as well as the type. Left takes -32768 to 32767, Width and Height start
    // at 0 and Width ends at 32767, while Count has the full 32-bit range. Accepted numbers come
    // back in plain form, so "0042" is stored as "42". The 23-digit case is too long even for 64
    // bits and must be refused instead of wrapping or throwing. A colour name becomes its Java
    // expression, "red" giving java.awt.Color(255,0,0), and a font is taken as a constructor call,
    // not in the family=...,name=... form.
    const struct {
        const char* type;
        const char* property;
        std::string text;
        std::optional<std::string> stored;
    } cases[] = {
        {"int", "Left", "42", "42"},
        {"int", "Left", "0042", "42"},
        {"int", "Left", "32767", "32767"},
        {"int", "Left", "-32768", "-32768"},
        {"int", "Left", "32768", refused},
        {"int", "Left", "99999999999", refused},
        {"int", "Top", "99999999999999999999999", refused},
        {"int", "Left", "", refused},
        {"int", "Left", "4a", refused},
        {"int", "Width", "0", "0"},
        {"int", "Width", "32767", "32767"},
        {"int", "Width", "999999999", refused},
        {"int", "Height", "-1", refused},
        {"int", "Count", "2147483647", "2147483647"},
        {"int", "Count", "-2147483648", "-2147483648"},
        {"int", "Count", "2147483648", refused},
        {"boolean", "Visible", "false", "false"},
        {"boolean", "Visible", "yes", refused},
        {"Alignment", "Alignment", "CENTER", "CENTER"},
        {"Alignment", "Alignment", "center", refused},
        {"Alignment", "Alignment", injected, refused},
        {"java.awt.Color", "Background", "red", "java.awt.Color(255,0,0)"},
        {"java.awt.Color", "Background", "java.awt.Color(1,2,3)", "java.awt.Color(1,2,3)"},
        {"java.awt.Color", "Background", "java.awt.Color(256,0,0)", refused},
        {"java.awt.Color", "Background", "java.awt.Color(0,0,0)); System.exit (0); (java.awt.Color(0,0,0)", refused},
        {"java.awt.Color", "Background", "purple", refused},
        {"Fontstyle", "Style", "Font.BOLD+Font.ITALIC", "Font.BOLD+Font.ITALIC"},
        {"Fontstyle", "Style", "Font.BOLD); evil (", refused},
        {"java.awt.Font", "Font", "java.awt.Font(\"Dialog\",Font.PLAIN,12)", "java.awt.Font(\"Dialog\",Font.PLAIN,12)"},
        {"java.awt.Font", "Font", "java.awt.Font(\"a\\\",b\",Font.BOLD,9)", "java.awt.Font(\"a\\\",b\",Font.BOLD,9)"},
        {"java.awt.Font", "Font", "java.awt.Font(\"a\",Font.BOLD,9)); evil (new java.awt.Font(\"a\",Font.BOLD,9)", refused},
        {"java.awt.Font", "Font", "java.awt.Font(\"a\\u0022+evil()+\\u0022\",Font.BOLD,9)", refused},
        {"java.awt.Font", "Font", "java.awt.Font(family=Dialog,name=Dialog,style=plain,size=12)", refused},
        {"Event", "Action", "onPress", "onPress"},
        {"Event", "Action", "", ""},
        {"Event", "Action", "x(); y", refused},
        {"java.lang.String", "Label", injected, injected},
        {"java.lang.String", "Label", "", ""},
        {"Path", "Path", "C:\\temp\\a \"b\".gif", "C:\\temp\\a \"b\".gif"},
    };
    // Comparing the optionals checks both things at once: whether the text is taken, and the exact
    // form in which it would be stored.
    for (const auto& c : cases)
        EXPECT_EQ(inspector::AcceptedValue(c.type, c.property, c.text), c.stored) << c.type << " " << c.text;
}

// CheckRename has to compare the new name with three sets: the objects of the form, the names the
// generated code uses, and the names that the renamed object's own code would produce. The objects
// below are chosen so that each set has something to collide with.
TEST(InspectorRules, RenameGuards)
{
    // A class whose code declares a field besides the object.
    FormFixture form(std::string(design_testing::kFormCatalogue)
                     + "[Group]\n[Group.Class]\n1=Panel \\Name\\ = new Panel (); CheckboxGroup \\Name\\Group;\n");
    form.addObject("Button", "Button1");
    form.addObject("Button", "Button2");
    form.addObject("Group", "Group1");
    // These two Lists carry names that a rename could generate. A Button renamed to Lbl would get
    // a listener class LblMouseListener, and a Group renamed to Box would declare a field
    // BoxGroup.
    form.addObject("List", "LblMouseListener");
    form.addObject("List", "BoxGroup");
    form.addObject("Bean", "Bean1");
    // The bean's class lies in the package sun.demo, so the generated code starts a qualified name
    // with "sun". That is what makes "sun" a refused name in the table.
    form.store().AddBeanProperty("Form1", "x", "Bean1", "java.lang.String", "BeanName", "sun.demo.Jelly");
    using inspector::RenameCheck;
    // The verdict depends on the class as well as the name: "Lbl" is refused for a Button, which
    // can have a mouse listener class, but accepted for the Group, whose class here defines no
    // events. Object names collide regardless of case, so "BUTTON2" and "form1" are refused,
    // whereas package names are compared exactly and "Java" passes. "Button2KeyListener" passes
    // although "Button2MouseListener" does not, as the collision is with listener classes that
    // Button2 can really have.
    const struct {
        const char* cls;
        const char* oldName;
        const char* newName;
        RenameCheck check;
    } cases[] = {
        {"Button", "Button1", "Ok", RenameCheck::Accepted},
        {"Button", "Button1", "button1", RenameCheck::Accepted}, // the same object in another case
        {"Button", "Button1", "Button1", RenameCheck::Unchanged},
        {"Button", "Button1", "", RenameCheck::Refused},
        {"Button", "Button1", "1st", RenameCheck::Refused},
        {"Button", "Button1", "class", RenameCheck::Refused},
        {"Button", "Button1", "Button2", RenameCheck::Refused},
        {"Button", "Button1", "BUTTON2", RenameCheck::Refused},
        {"Button", "Button1", "form1", RenameCheck::Refused},
        {"Visualmain", "Form1", "Other", RenameCheck::Refused},
        // Names the generated code uses: its packages, another object's listener class or field.
        {"Button", "Button1", "java", RenameCheck::Refused},
        {"Button", "Button1", "meridole", RenameCheck::Refused},
        {"Button", "Button1", "sun", RenameCheck::Refused},
        {"Button", "Button1", "Java", RenameCheck::Accepted},
        {"Button", "Button1", "null", RenameCheck::Refused},
        {"Button", "Button1", "true", RenameCheck::Refused},
        {"Button", "Button1", "Button2MouseListener", RenameCheck::Refused},
        {"Button", "Button1", "Button2ActionListener", RenameCheck::Refused},
        {"Button", "Button1", "Button2KeyListener", RenameCheck::Accepted},
        {"Button", "Button1", "Group1Group", RenameCheck::Refused},
        // ... or a name that makes for the renamed object what another object is called.
        {"Button", "Button1", "Lbl", RenameCheck::Refused},
        {"Group", "Group1", "Lbl", RenameCheck::Accepted},
        {"Group", "Group1", "Box", RenameCheck::Refused},
    };
    for (const auto& c : cases)
        EXPECT_EQ(inspector::CheckRename(form.store(), "Form1", c.cls, c.oldName, c.newName), c.check) << c.newName;
}

TEST(InspectorRules, PictureFilesMatchTheirExtensionInAnyCase)
{
    // Qt needs an application object before the first widget, and the file dialog below is one.
    testing_support::application();
    testing_support::ScratchDir pictures;
    for (const char* name : {"a.gif", "b.GIF", "c.Gif", "d.txt"})
        pictures.write(name, "x");
    QFileDialog dialog;
    ConfigurePictureDialog(dialog);
    EXPECT_EQ(dialog.nameFilters(), (QStringList{"Images (*.GIF)", "All files (*)"}));
    // The listing applies the dialog's own filter flags to a real directory. QDir matches name
    // patterns without regard to case unless its CaseSensitive flag is set, so this fails if the
    // configuration sets that flag or replaces the filter by one that contains it.
    EXPECT_EQ(QDir(QString::fromStdString(pictures.path())).entryList({"*.GIF"}, dialog.filter() | QDir::Files),
              (QStringList{"a.gif", "b.GIF", "c.Gif"}));
}

// ---- the window

namespace {

// Stands in for the designer's side. It writes down property changes and selections as single
// strings and ignores the other commands, so comparing the whole log shows that exactly these
// messages went out, in this order.
class RecordingCommands : public DesignCommands {
public:
    Log log;
    // Runs inside SetProperty, after the entry is logged and before the inspector gets control
    // back. A test can thus look at the source or the store at the very moment the designer hears
    // of a change.
    std::function<void()> onSetProperty;
    void CreateObject(const std::string&, const std::string&, const std::string&) override {}
    void CreateBean(const std::string&, const std::string&, const std::string&, const std::string&) override {}
    void SetProperty(const std::string& f, const std::string& c, const std::string& o, const std::string& p,
                     const std::string& v) override
    {
        // Property changes start with "3" and read form, class, object, then property=value.
        // Selections start with "7". Expected logs spell out the same form.
        log.push_back("3 " + f + " " + c + " " + o + " " + p + "=" + v);
        if (onSetProperty)
            onSetProperty();
    }
    void SelectObject(const std::string& f, const std::string& c, const std::string& n) override
    {
        log.push_back("7 " + f + " " + c + " " + n);
    }
    void DeleteObject(const std::string&, const std::string&, const std::string&) override {}
    void SetLoading(const std::string&, bool) override {}
    void SerializeBean(const std::string&, const std::string&, const std::string&, const std::string&) override {}
    void ShowForm() override {}
};

// The menu and item editors as the user works them: what happens while one is open, then the
// entries confirmed (stored as the dialogs store them, after the inspector's step) or none.
class ScriptedEditors : public ValueEditors {
public:
    Log calls;
    // A getter instead of a kept store, called at the moment of saving, so that the entries go
    // into the store as it is after the meanwhile step.
    std::function<ObjectStore()> store;
    std::function<void()> meanwhile = [] {};
    // No value stands for a cancelled dialog. An empty list would be something else: a confirmed
    // dialog without entries.
    std::optional<std::vector<std::string>> entries;
    std::string font;
    bool EditMenu(const std::string& f, const std::string& c, const std::string& n, const std::string& t,
                  const std::string& p, const valueeditors::BeforeStoring& beforeStoring) override
    {
        calls.push_back("menu " + f + " " + c + " " + n + " " + t + " " + p);
        return Edit({f, c, n, t, p}, beforeStoring);
    }
    bool EditItems(const std::string& f, const std::string& c, const std::string& n, const std::string& t,
                   const std::string& p, const valueeditors::BeforeStoring& beforeStoring) override
    {
        calls.push_back("items " + f + " " + c + " " + n + " " + t + " " + p);
        return Edit({f, c, n, t, p}, beforeStoring);
    }
    // The order is the contract under test. First comes whatever happens while the dialog is open,
    // then the inspector's step, then storing. A cancelled dialog returns before beforeStoring is
    // called, so the inspector does not touch the code in that case, and when beforeStoring
    // returns false nothing is stored.
    bool Edit(const valueeditors::ItemOwner& owner, const valueeditors::BeforeStoring& beforeStoring)
    {
        meanwhile();
        if (!entries || !beforeStoring())
            return false;
        valueeditors::SaveItemList(store(), owner, *entries);
        return true;
    }
    // The result is the new value itself, and an empty text stands for cancelled. There is no
    // beforeStoring step as in the item editors; the inspector stores the returned text.
    std::string EditFont(const std::string& f, const std::string& c, const std::string& n, const std::string& p) override
    {
        calls.push_back("font " + f + " " + c + " " + n + " " + p);
        return font;
    }
};

// Replaces the file dialog, which would otherwise block the test waiting for a user. An empty
// choice stands for a cancelled dialog.
class ScriptedPictures : public PictureFiles {
public:
    std::string chosen;
    std::string ChoosePicture(QWidget*) override { return chosen; }
};

// Plays the main window for the inspector. The options are handed out as a copy at each call, so a
// test changes them in the host and the inspector sees the change the next time it asks. The fixed
// screen width makes the window's starting position predictable.
class Host : public ToolWindowHost {
public:
    TGeneralOption options;
    Log log;
    TGeneralOption GeneralOptions() const override { return options; }
    int32_t ScreenWidth() const override { return 1280; }
    void ToolWindowShown(QWidget*, const std::string& bar, const std::string& item) override
    {
        log.push_back("shown " + bar + " " + item);
    }
    void ToolWindowHidden(QWidget*, const std::string& item) override { log.push_back("hidden " + item); }
};

// Supplies the mouse position in place of the real cursor. It starts without a value, meaning that
// no position is known, until a test sets one.
class Mouse : public CursorProvider {
public:
    std::optional<QPoint> at;
    std::optional<QPoint> CursorPosition() const override { return at; }
};

// A form with the methods that generated code goes into, but without any object's lines. What
// linesWith finds for an object therefore comes from the code under test, not from this text.
const char* const kFormWithEvents = R"(import java.awt.*;

public class Form1 extends Frame
{
   public void init ()
   {
   }

   private void initListeners ()
   {
   }

   public void paint (Graphics g)
   {
   }

   public boolean handleEvent (Event e)
   {
      return super.handleEvent (e);
   }
}
//Please do not alter this remark! [QNV5.0tds])";

// Wires the real controller, store and source to one inspector and replaces what needs a user or a
// designer by the recorders above. The controller and the inspector know each other: the inspector
// gets the controller when it is built, and the controller gets the inspector through SetInspector
// afterwards.
class InspectorTest : public ::testing::Test {
protected:
    InspectorTest()
        : app_(testing_support::application()), forms_([this] { return form_.store(); }, &form_.compileLines()),
          inspector_(host_, forms_, form_.source(), editors_, [this] { return form_.store(); })
    {
        testing_support::application();
        // The text has to be in place before the first object is placed, because place inserts
        // that object's code into it.
        form_.setText(kFormWithEvents);
        editors_.store = [this] { return form_.store(); };
        forms_.SetCommands(&commands_);
        forms_.SetFormCode(&form_.source());
        forms_.SetInspector(&inspector_);
        inspector_.SetPictureFiles(&pictures_);
        inspector_.SetCursorProvider(&mouse_);
        // Each test of this fixture starts with Button1 placed and shown, so the expected values
        // that no test sets, such as Left 8 and Width 75, belong to this object.
        place("Button", "Button1");
    }

    // An object placed as the designer reports it, its code in the source, shown in the inspector.
    void place(const std::string& cls, const std::string& name)
    {
        // The object goes into the store, the controller's list, the shared Vars->Visual and the
        // source, and UpdateObjectList comes last so that it finds the object in all of them and
        // shows it. Vars is global state, so what a test leaves in Vars->Visual stays until the
        // next placement.
        form_.addObject(cls, name);
        forms_.Objects.emplace_back("Form1", name, cls);
        Vars->Visual = TVisualdata{name, cls, "Form1"};
        form_.source().InsertObjectCode("Form1", cls, name);
        forms_.UpdateObjectList();
        // Placing an object may itself send commands. Clearing the log here lets a test compare it
        // with what its own steps caused.
        commands_.log.clear();
    }

    std::string stored(const std::string& name, const std::string& key) const
    {
        return TxInifile(form_.store().Description()).readString("Form1." + name, key, "<none>");
    }
    TIPanel& row(const std::string& property) const
    {
        TIPanel* found = inspector_.ValueRow(property);
        EXPECT_NE(found, nullptr) << property;
        return *found;
    }
    TIPanel& eventRow(const std::string& event) const { return *inspector_.EventRow(event); }
    static QLineEdit* edit(TIPanel& row) { return row.Edit(); }
    // The number of lines of the source that hold the text.
    int linesWith(const std::string& text) 
    {
        int count = 0;
        // Adds 0 or 1 per line, so a line that holds the text twice still counts once. The match
        // is on part of a line, and expected texts must therefore be long enough not to match
        // other generated lines.
        for (const std::u32string& line : form_.page().Lines)
            count += platform::toUtf8(line).find(text) != std::string::npos;
        return count;
    }

    // Members are built in this order and destroyed in reverse. The application comes first
    // because the inspector's widgets need it, and the inspector comes last because it holds
    // references to the host, controller, source and editors above it.
    QApplication& app_;
    FormFixture form_;
    RecordingCommands commands_;
    ScriptedEditors editors_;
    ScriptedPictures pictures_;
    Host host_;
    Mouse mouse_;
    TVForms forms_;
    TInspector inspector_;
};

} // namespace

TEST_F(InspectorTest, RowsStackByTypeOnTheirPages)
{
    const std::vector<TIPanel*>& values = inspector_.ValueRows();
    // A fatal check, since the code below goes on to use the rows and would be misleading with a
    // wrong set.
    ASSERT_EQ(values.size(), 12u);
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(values[i]->geometry().top(), static_cast<int>(25 * i)) << values[i]->Caption();
    EXPECT_EQ(row("Label").Edit()->text(), "Button");
    EXPECT_EQ(row("Visible").Edit()->isReadOnly(), true);
    EXPECT_NE(row("Background").Combo(), nullptr);
    // The button keeps its text in Value. This form is shown although AcceptedValue refuses it as
    // input, so a row can display a font that could not be entered in the same words.
    EXPECT_EQ(row("Font").Button()->Value, "java.awt.Font(family=Dialog,name=Dialog,style=plain,size=12)");
    // This row has a caption but no editor, the EditorKind::None case of the rules. Code that
    // walks the rows has to expect a null Editor.
    EXPECT_EQ(row("Odd").Editor(), nullptr);
    EXPECT_EQ(row("Name").Editor()->objectName(), "Name");
    ASSERT_EQ(inspector_.EventRows().size(), 6u);
    EXPECT_EQ(inspector_.EventRows()[1]->geometry().top(), 25);
    EXPECT_EQ(inspector_.methodsSheet->toPlainText(), "setLabel\ngetLabel");
    EXPECT_EQ(inspector_.ObjectListCombo->currentText(), "Button Button1");

    // An empty class leaves the pages empty; the rows before are freed.
    QPointer<TIPanel> old = inspector_.ValueRows().front();
    inspector_.ShowObject("Form1", "", "");
    EXPECT_TRUE(inspector_.ValueRows().empty());
    EXPECT_TRUE(inspector_.methodsSheet->toPlainText().isEmpty());
    // The old rows are deleted later, through posted events, because a row may be replaced while
    // one of its own handlers is still running. No event loop runs here, so the deletion has to be
    // delivered by hand before the pointer can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
}

TEST_F(InspectorTest, TypedKeysByRowKind)
{
    QLineEdit* name = edit(row("Name"));
    name->clear();
    // Each digit typed at the front is removed again, since a name cannot start with one. After a
    // letter digits stay, as the "a1" below shows.
    QTest::keyClicks(name, "12ab");
    EXPECT_EQ(name->text(), "ab");
    name->clear();
    QTest::keyClicks(name, "a1_$");
    EXPECT_EQ(name->text(), "a1");

    QLineEdit* left = edit(row("Left"));
    left->clear();
    // The minus sign and the letter are swallowed key by key, which leaves 42.
    QTest::keyClicks(left, "-4a2");
    EXPECT_EQ(left->text(), "42");
    // Still the old value: typing changes the row, and Enter stores it.
    EXPECT_EQ(stored("Button1", "Left"), "8");
    QTest::keyClick(left, Qt::Key_Return);
    EXPECT_EQ(stored("Button1", "Left"), "42");
    // The name typed but not confirmed is no rename.
    EXPECT_EQ(stored("Button1", "Name"), "Button1");
    // The four bounds properties share one source line, so a new Left rewrites the whole call with
    // the other three values unchanged. The check after it makes sure that the old line was
    // removed and not left beside the new one.
    EXPECT_EQ(linesWith("Button1.setBounds (42, 0, 75, 20);"), 1) << form_.text();
    EXPECT_EQ(linesWith("Button1.setBounds (8,"), 0);
    // Changing the source clears the page's compiled mark, so an earlier compilation no longer
    // counts for the new text.
    EXPECT_FALSE(form_.page().Compiled);

    QLineEdit* label = edit(row("Label"));
    label->selectAll();
    QTest::keyClicks(label, "Press me");
    EXPECT_EQ(stored("Button1", "Label"), "Button");
    QTest::keyClick(label, Qt::Key_Return);
    EXPECT_EQ(stored("Button1", "Label"), "Press me");
    EXPECT_EQ(linesWith("Button1.setLabel (\"Press me\");"), 1);
}

// Keys that type no character edit a row as any line edit (select all, undo); a paste keeps what
// the row would take typed, and is one step of undo. Nothing is stored before Enter.
TEST_F(InspectorTest, RowsEditAsAnyFieldAndKeepOfAPasteWhatCouldBeTyped)
{
    struct Case {
        const char* row;
        const char* pasted;
        const char* kept;
    };
    // The pasted text goes through the same filter as typed keys. From "-12a 3" and a line break
    // the digits remain, giving "123"; the name loses its underscore and blank; the label keeps
    // everything.
    const Case cases[] = {
        {"Left", "-12a 3\n", "123"},
        {"Name", "my_Button 2", "myButton2"},
        {"Label", "Press me", "Press me"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        QLineEdit* field = edit(row(c.row));
        const QString before = field->text();
        // Without a selection to begin with, the check after Ctrl+A proves that the key selected
        // the whole text. That selection is also what the paste then replaces.
        field->deselect();
        testing_support::controlKey(field, Qt::Key_A);
        EXPECT_EQ(field->selectedText(), before);
        QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        testing_support::controlKey(field, Qt::Key_V);
        EXPECT_EQ(field->text().toStdString(), c.kept);
        // One undo must bring back the text from before the paste. If the row filtered the text in
        // a second edit, the first undo would stop halfway and show the unfiltered paste.
        testing_support::controlKey(field, Qt::Key_Z);
        EXPECT_EQ(field->text(), before);
    }
    EXPECT_EQ(stored("Button1", "Left"), "8");
    EXPECT_EQ(stored("Button1", "Name"), "Button1");
}

// Changes two rows without confirming either, then applies the shown object as a whole. The hook
// looks at the source from inside the designer's callback to pin down the order of the steps.
TEST_F(InspectorTest, ApplyRemovesStoresInsertsThenTellsTheDesigner)
{
    // What the source holds when the designer hears of the change.
    std::vector<int> newLinesAtSend;
    commands_.onSetProperty = [&] { newLinesAtSend.push_back(linesWith("setLabel (\"Go\")")); };
    row("Label").SetValue("Go");
    row("Left").SetValue("24");
    inspector_.ApplyShown();
    EXPECT_EQ(linesWith("setLabel (\"Button\")"), 0);
    EXPECT_EQ(linesWith("setLabel (\"Go\")"), 1);
    EXPECT_EQ(linesWith("Button1.setBounds (24,"), 1);
    ASSERT_FALSE(newLinesAtSend.empty());
    // The first message counts: the new line was already in the source when it went out. A
    // designer that reads the code in answer to the message thus finds the new state.
    EXPECT_EQ(newLinesAtSend.front(), 1);
    EXPECT_NE(std::find(commands_.log.begin(), commands_.log.end(), "3 Form1 Button Button1 Label=Go"), commands_.log.end());
    // Every row is stored, events too.
    EXPECT_EQ(stored("Button1", "Alignment"), "LEFT");
    EXPECT_EQ(stored("Button1", "mouseClicked"), "");
}

TEST_F(InspectorTest, BooleanColourAndListRows)
{
    QLineEdit* visible = edit(row("Visible"));
    // The third pair covers a row without a value: the toggle has to give a usable boolean, not
    // leave the row empty.
    for (const auto& [before, after] : {std::pair{"true", "false"}, std::pair{"false", "true"}, std::pair{"", "true"}}) {
        visible->setText(before);
        // The double click both flips the text and stores it; no Enter is needed. The edit is
        // read-only for the user, while setText above still works from code.
        QTest::mouseDClick(visible, Qt::LeftButton);
        EXPECT_EQ(visible->text(), after) << before;
        EXPECT_EQ(stored("Button1", "Visible"), after);
    }

    // Typing into a colour row applies nothing; choosing an entry does, as its Java colour.
    TICombobox* colour = row("Background").Combo();
    colour->lineEdit()->clear();
    QTest::keyClicks(colour->lineEdit(), "re");
    EXPECT_EQ(stored("Button1", "Background"), "java.awt.Color(0,0,0)");
    colour->setCurrentIndex(colour->findText("red"));
    // Qt emits activated for a choice made by the user, not for setCurrentIndex, so the test sends
    // the signal itself. The inspector applies a value on that signal, and merely changing the
    // index is no user's choice.
    emit colour->activated(colour->currentIndex());
    // The row itself changes from the colour's name to its Java expression, the same text that
    // goes into the store.
    EXPECT_EQ(colour->currentText(), "java.awt.Color(255,0,0)");
    EXPECT_EQ(stored("Button1", "Background"), "java.awt.Color(255,0,0)");
    // Enter applies what was typed.
    colour->lineEdit()->clear();
    QTest::keyClicks(colour->lineEdit(), "blue");
    QTest::keyClick(colour->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(stored("Button1", "Background"), "java.awt.Color(0,0,255)");

    TICombobox* alignment = row("Alignment").Combo();
    alignment->setCurrentIndex(alignment->findText("RIGHT"));
    emit alignment->activated(alignment->currentIndex());
    EXPECT_EQ(stored("Button1", "Alignment"), "RIGHT");
}

TEST_F(InspectorTest, PathAndFilenameRows)
{
    QLineEdit* file = edit(row("Filename"));
    QLineEdit* path = edit(row("Path"));
    file->setText("pics\\a.gif");
    // Backslashes turn into slashes as soon as the text is set, before anything is applied, so no
    // later step sees the Windows form.
    EXPECT_EQ(file->text(), "pics/a.gif");
    pictures_.chosen = "/home/u/b.gif";
    QTest::mouseDClick(path, Qt::LeftButton);
    // Choosing a file fills Path with its location and empties Filename. The two rows are
    // alternatives for the same picture, and both are stored in one go.
    EXPECT_EQ(path->text(), "file:///home/u/b.gif");
    EXPECT_EQ(file->text(), "");
    EXPECT_EQ(stored("Button1", "Path"), "file:///home/u/b.gif");
    EXPECT_EQ(stored("Button1", "Filename"), "");
    // Cancelled: applied all the same, nothing changed.
    pictures_.chosen.clear();
    file->setText("c.gif");
    QTest::mouseDClick(path, Qt::LeftButton);
    // Path held the earlier choice until Filename was filled in, and is empty now. The file name
    // typed before the dialog opened was stored as well, although no picture was chosen.
    EXPECT_EQ(path->text(), "");
    EXPECT_EQ(stored("Button1", "Filename"), "c.gif");
}

TEST_F(InspectorTest, EventRowsMakeListenersAndHandlers)
{
    // An event with a listener kind: its listener class and registration, once.
    QLineEdit* clicked = edit(eventRow("mouseClicked"));
    // On an empty event row the double click makes up the handler's name from object and event,
    // stores it and writes the code.
    QTest::mouseDClick(clicked, Qt::LeftButton);
    EXPECT_EQ(clicked->text(), "Button1mouseClicked");
    EXPECT_EQ(stored("Button1", "mouseClicked"), "Button1mouseClicked");
    EXPECT_EQ(linesWith("private class Button1MouseListener implements java.awt.event.MouseListener"), 1);
    EXPECT_EQ(linesWith("Button1.addMouseListener (new Button1MouseListener (this));"), 1);
    // The cursor is moved to the new listener class, so the user lands where the handler is to be
    // filled in. The checks for OnPress further down expect the same for a typed handler.
    EXPECT_NE(platform::toUtf8(form_.page().Lines[static_cast<size_t>(form_.page().CursorYPos())])
                  .find("private class Button1MouseListener"),
              std::string::npos)
        << form_.text();
    // mousePressed belongs to the same listener kind as mouseClicked, so it must share the class
    // and the registration that already exist. A second class of that name would not compile.
    QTest::mouseDClick(edit(eventRow("mousePressed")), Qt::LeftButton);
    QTest::mouseDClick(edit(eventRow("mouseClicked")), Qt::LeftButton); // has text: nothing
    EXPECT_EQ(linesWith("private class Button1MouseListener"), 1);
    EXPECT_EQ(linesWith("addMouseListener"), 1);

    // An event of the older model: a void method with its event class, and the handling line.
    QTest::mouseDClick(edit(eventRow("Action")), Qt::LeftButton);
    EXPECT_EQ(linesWith("private void Button1Action (Event e)"), 1);
    EXPECT_EQ(linesWith("if (e.target == Button1) { Button1Action (e); return true; }"), 1);

    // A handler typed with Enter: a boolean method; a typed non-name: nothing.
    TIPanel& action = eventRow("Action");
    // The blank makes this no Java name. Enter leaves both the source and the stored handler as
    // they were.
    edit(action)->setText("on press");
    QTest::keyClick(edit(action), Qt::Key_Return);
    EXPECT_EQ(linesWith("on press"), 0);
    EXPECT_EQ(stored("Button1", "Action"), "Button1Action");
    edit(action)->setText("OnPress");
    QTest::keyClick(edit(action), Qt::Key_Return);
    EXPECT_EQ(linesWith("private boolean OnPress (java.awt.Event e)"), 1);
    EXPECT_EQ(linesWith("return false;"), 1);
    EXPECT_EQ(linesWith("{ OnPress (e); return true; }"), 1);
    // This text matches the handling line, not the method. An event calls one handler, so the line
    // for the former handler has to go when OnPress takes its place.
    EXPECT_EQ(linesWith("{ Button1Action (e)"), 0);
    const int32_t method = form_.page().CursorYPos();
    EXPECT_NE(platform::toUtf8(form_.page().Lines[static_cast<size_t>(method)]).find("private boolean OnPress"),
              std::string::npos);
    // An emptied row takes the handling away.
    edit(action)->clear();
    QTest::keyClick(edit(action), Qt::Key_Return);
    // The text looked for is the call. The method's own declaration reads "OnPress (java.awt.Event
    // e)" and would not match, so this says nothing about whether the method stays.
    EXPECT_EQ(linesWith("OnPress (e)"), 0);
}

// A row whose value the code takes as code refuses any other text: it shows its stored value
// again at once, and neither the store nor the source gets the text. A text row takes anything,
// and the source holds it as the text of its literal; a pasted line break is a blank at once.
TEST_F(InspectorTest, RowsOfCodeRefuseWhatIsNoValueOfTheirs)
{
    TICombobox* alignment = row("Alignment").Combo();
    // RIGHT is stored first so that it is clearly the stored value, and not the default LEFT, that
    // comes back after the refusal.
    alignment->setCurrentIndex(alignment->findText("RIGHT"));
    emit alignment->activated(alignment->currentIndex());
    alignment->lineEdit()->setText("CENTER); System.out.println (\"ALIGNED\"");
    QTest::keyClick(alignment->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(alignment->currentText(), "RIGHT");
    EXPECT_EQ(stored("Button1", "Alignment"), "RIGHT");

    TICombobox* colour = row("Background").Combo();
    colour->lineEdit()->setText("java.awt.Color(0,0,0)); System.exit (0); (java.awt.Color(0,0,0)");
    QTest::keyClick(colour->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(colour->currentText(), "java.awt.Color(0,0,0)");
    EXPECT_EQ(stored("Button1", "Background"), "java.awt.Color(0,0,0)");

    // The cases build on each other. A refused number brings back the stored one, 8 or 75, and the
    // last two are accepted: Left becomes 32767 and Width becomes 120 without its leading zeros.
    // The bounds line checked after the loop combines both, with Top 0 and Height 20 untouched.
    const struct {
        const char* property;
        const char* typed;
        const char* shown;
    } numbers[] = {
        {"Left", "99999999999", "8"},
        {"Width", "999999999", "75"},
        {"Left", "32768", "8"},
        {"Left", "32767", "32767"},
        {"Width", "00120", "120"},
    };
    for (const auto& number : numbers) {
        QLineEdit* field = edit(row(number.property));
        field->clear();
        QTest::keyClicks(field, number.typed);
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(field->text(), number.shown) << number.typed;
        EXPECT_EQ(stored("Button1", number.property), number.shown) << number.typed;
    }
    EXPECT_EQ(linesWith("Button1.setBounds (32767, 0, 120, 20);"), 1) << form_.text();

    QLineEdit* label = edit(row("Label"));
    // One text with everything that could break a literal: quotes, backslashes, a Unicode escape,
    // a line break and the end of a comment. The line edit turns the line break into a blank, so
    // the stored text has none.
    label->setText("Say \"hi\" in C:\\temp \\u000a\n*/");
    EXPECT_EQ(label->text(), "Say \"hi\" in C:\\temp \\u000a */");
    QTest::keyClick(label, Qt::Key_Return);
    EXPECT_EQ(stored("Button1", "Label"), "Say \"hi\" in C:\\temp \\u000a */");
    EXPECT_EQ(linesWith("Button1.setLabel (\"Say \\\"hi\\\" in C:\\\\temp \\\\u000a */\");"), 1) << form_.text();
    EXPECT_EQ(linesWith("ALIGNED"), 0);
    EXPECT_EQ(linesWith("System.exit"), 0);
    // The refused texts must not reach the designer either, so the whole log is searched and not
    // just its last entry.
    for (const std::string& line : commands_.log)
        EXPECT_EQ(line.find("System."), std::string::npos) << line;
}

// A handler name refused on Enter shows the stored handler again at once, and no later change
// of another row stores it; neither does one typed without Enter.
TEST_F(InspectorTest, ARefusedHandlerNameIsNeverStored)
{
    QLineEdit* action = edit(eventRow("Action"));
    QLineEdit* visible = edit(row("Visible"));
    action->setText("x(); y");
    QTest::keyClick(action, Qt::Key_Return);
    // No handler has been stored yet, so the row falls back to empty.
    EXPECT_EQ(action->text(), "");
    // Applying one row stores the others too, which makes the toggle a test of the Action row: a
    // refused text left standing there would be stored now.
    QTest::mouseDClick(visible, Qt::LeftButton);
    EXPECT_EQ(stored("Button1", "Action"), "");

    action->setText("OnPress");
    QTest::keyClick(action, Qt::Key_Return);
    // Typed but not confirmed. The toggle that follows must put the stored OnPress back into the
    // row instead of taking this text along.
    action->setText("a (); b");
    QTest::mouseDClick(visible, Qt::LeftButton);
    EXPECT_EQ(action->text(), "OnPress");
    EXPECT_EQ(stored("Button1", "Action"), "OnPress");
    EXPECT_EQ(linesWith("{ OnPress (e); return true; }"), 1) << form_.text();
    EXPECT_EQ(linesWith("x()"), 0);
    EXPECT_EQ(linesWith("a ()"), 0);
}

// A name that would hide what the generated code names is refused with the invalid-name box.
TEST_F(InspectorTest, ARefusedNameIsReported)
{
    // The scripted boxes record what would be shown and let the test go on without a user. They
    // have to be in place before the first refused name is confirmed.
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedMessageBoxPresenter scope(boxes);
    place("Button", "Button2");
    QLineEdit* name = edit(row("Name"));
    // Three different reasons for a refusal: a package the generated code uses, the listener class
    // of the other button, and a Java literal.
    const std::vector<std::string> refused = {"java", "Button1MouseListener", "false"};
    for (const std::string& text : refused) {
        name->setText(QString::fromStdString(text));
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_EQ(name->text(), "Button2") << text;
    }
    // One box for each refused name, no more. The check is fatal because the loop below indexes
    // the boxes by the same numbers.
    ASSERT_EQ(boxes.shown().size(), refused.size());
    for (size_t i = 0; i < refused.size(); ++i)
        EXPECT_EQ(boxes.shown()[i].text, "\"" + refused[i] + "\": " + notices::messageText(notices::ER_M_INVALIDNAME));
    EXPECT_EQ(boxes.shown()[0].caption, notices::titleText(notices::ER_T_ERROR));
    // Neither the store nor the declaration in the source has changed after the three attempts.
    EXPECT_EQ(form_.store().ObjectList("Form1"), (Log{"Button1", "Button2"}));
    EXPECT_EQ(linesWith("Button Button2 = new Button ();"), 1);
}

TEST_F(InspectorTest, RenameCarriesTheNewNameEverywhereOrGivesTheOldTextBack)
{
    place("Button", "Button2");
    QLineEdit* name = edit(row("Name"));
    // One name is taken by another object and one is a Java keyword. The empty name below is
    // treated in the same way: the old text comes back.
    for (const char* refused : {"Button1", "class"}) {
        name->setText(refused);
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_EQ(name->text(), "Button2") << refused;
    }
    name->clear();
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(name->text(), "Button2");
    // Refused names cause no command at all, so the designer cannot fall out of step with the
    // store.
    EXPECT_TRUE(commands_.log.empty());

    name->setText("Ok");
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(form_.store().ObjectList("Form1"), (Log{"Button1", "Ok"}));
    EXPECT_EQ(stored("Ok", "Name"), "Ok");
    EXPECT_EQ(linesWith("Button Ok = new Button ();"), 1);
    // Not one line may still mention the old name, which covers the declaration as well as the
    // calls on the object.
    EXPECT_EQ(linesWith("Button2"), 0);
    EXPECT_EQ(Vars->Visual, (TVisualdata{"Ok", "Button", "Form1"}));
    // The command names the object by its old name and carries the new one as the value, because
    // the designer still knows the object under the old name. It is also the sole command a rename
    // sends.
    EXPECT_EQ(commands_.log, (Log{"3 Form1 Button Button2 Name=Ok"}));
    EXPECT_EQ(inspector_.ObjectListCombo->itemText(1), "Button Ok");
    EXPECT_EQ(inspector_.ShownName(), "Ok");
    EXPECT_EQ(edit(row("Name"))->text(), "Ok");

    // The form's own name row cannot be typed into.
    inspector_.ShowObject("Form1", "Visualmain", "Form1");
    EXPECT_TRUE(edit(row("Name"))->isReadOnly());
    // The guard also holds for a direct call, not just for the read-only row. It agrees with the
    // Visualmain case in RenameGuards.
    EXPECT_FALSE(inspector_.RenameObject("Form1", "Visualmain", "Form1", "Other", 0));
}

TEST_F(InspectorTest, ItemsFontAndRowsRebuiltWhileTheirEditorIsOpen)
{
    place("List", "List1");
    // Writes the entries straight into the store, without the inspector. The owner lists form,
    // class, object, type and property in that order. ApplyShown then brings the source up to date
    // with the stored entries.
    valueeditors::SaveItemList(form_.store(), {"Form1", "List", "List1", "Items", "Items"}, {"red", "green"});
    inspector_.ApplyShown();
    EXPECT_EQ(linesWith("List1.add (\"red\");"), 1);

    // The editor stores new entries: the old entries' lines go, the new ones come.
    editors_.entries = {"blue"};
    QTest::mouseClick(row("Items").Button(), Qt::LeftButton);
    EXPECT_EQ(editors_.calls.back(), "items Form1 List List1 Items Items");
    // The opening quote in the text limits the count to lines that add an entry; a line like add
    // (List1) does not match. Both old entries must be gone, leaving the new one.
    EXPECT_EQ(linesWith(".add (\""), 1);
    EXPECT_EQ(linesWith("List1.add (\"blue\");"), 1);
    // Cancelled: the code stays as it was.
    editors_.entries.reset();
    QTest::mouseClick(row("Items").Button(), Qt::LeftButton);
    EXPECT_EQ(linesWith("List1.add (\"blue\");"), 1);
    EXPECT_EQ(linesWith("java.awt.List List1"), 1);

    // The rows are rebuilt while the editor is open (a designer callback): the handler leaves
    // its row alone, which is freed afterwards; the code stands once.
    QPointer<TIPanel> items = &row("Items");
    // Rebuilding the object list replaces the rows, and with them the button whose click is still
    // being handled. After the editor returns, the handler must not touch its own row again.
    editors_.meanwhile = [&] { forms_.UpdateObjectList(); };
    editors_.entries = {"cyan"};
    QTest::mouseClick(items->Button(), Qt::LeftButton);
    // Two outcomes are allowed here: the row is already gone, or it still exists and is marked as
    // retired, waiting for its deletion. It must not still count as a live row.
    EXPECT_TRUE(items.isNull() || items->Retired());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(items.isNull());
    EXPECT_EQ(linesWith(".add (\""), 1);
    EXPECT_EQ(linesWith("List1.add (\"cyan\");"), 1);
    EXPECT_EQ(linesWith("java.awt.List List1"), 1);

    editors_.meanwhile = [] {};

    // A menu bar's entries go to the menu editor.
    editors_.entries.reset();
    place("MenuBar", "MenuBar1");
    QTest::mouseClick(row("Items").Button(), Qt::LeftButton);
    EXPECT_EQ(editors_.calls.back(), "menu Form1 MenuBar MenuBar1 Items Items");

    // The font editor's result is stored; an empty one (cancelled) changes nothing.
    place("Button", "Button2");
    editors_.font = "";
    QTest::mouseClick(row("Font").Button(), Qt::LeftButton);
    EXPECT_EQ(stored("Button2", "Font"), "<none>");
    editors_.font = "java.awt.Font(\"Helvetica\",Font.BOLD,14)";
    QTest::mouseClick(row("Font").Button(), Qt::LeftButton);
    EXPECT_EQ(stored("Button2", "Font"), "java.awt.Font(\"Helvetica\",Font.BOLD,14)");
}

// Whatever the designer reports while the item editor is open (a move, a deletion), the source
// holds exactly the code of the entries stored when it closes, and the designer gets them.
TEST_F(InspectorTest, TheSourceHoldsTheStoredEntriesWhateverCameInWhileTheEditorWasOpen)
{
    const char* const kListDeclared = "java.awt.List List1 = new java.awt.List ();";
    // The first two cases move the object while the editor is open, the third deletes it. No value
    // in entries means that the dialog is cancelled, and a null in sent means that no particular
    // message is looked for.
    const struct {
        const char* what;
        std::function<void(TVForms&)> meanwhile;
        std::optional<std::vector<std::string>> entries;
        Log lines; // the List's lines in the source afterwards
        const char* sent; // a property the designer gets afterwards
    } cases[] = {
        {"moved, then OK", [](TVForms& f) { f.ObjectMoved("Form1", "List1", "40", "48", "120", "80"); },
         std::vector<std::string>{"blue"}, {kListDeclared, "List1.add (\"blue\");", "add (List1);"},
         "3 Form1 List List1 Items0=blue"},
        {"moved, then cancelled", [](TVForms& f) { f.ObjectMoved("Form1", "List1", "40", "48", "120", "80"); },
         std::nullopt, {kListDeclared, "List1.add (\"red\");", "List1.add (\"green\");", "add (List1);"}, nullptr},
        {"deleted, then OK", [](TVForms& f) { f.ObjectDeleted("Form1", "List1"); }, std::vector<std::string>{"blue"}, {},
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one form, so each begins with a fresh List1 holding two entries in the
        // store and the source, and an empty log.
        place("List", "List1");
        valueeditors::SaveItemList(form_.store(), {"Form1", "List", "List1", "Items", "Items"}, {"red", "green"});
        inspector_.ApplyShown();
        commands_.log.clear();
        // Runs inside the click below, between opening the editor and storing its entries, which
        // is when a designer's report would come in.
        editors_.meanwhile = [&] { c.meanwhile(forms_); };
        editors_.entries = c.entries;
        QTest::mouseClick(row("Items").Button(), Qt::LeftButton);
        Log lines;
        // Collects every line that mentions List1, so a leftover or doubled line fails the case
        // just as a missing one does. The lines are normalised and sorted on both sides, which
        // leaves their layout and order out of the comparison.
        for (const std::u32string& line : form_.page().Lines)
            if (platform::toUtf8(line).find("List1") != std::string::npos)
                lines.push_back(platform::toUtf8(formsource::NormalisedLine(line)));
        std::sort(lines.begin(), lines.end());
        Log expected = c.lines;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(lines, expected);
        if (c.sent)
            EXPECT_NE(std::find(commands_.log.begin(), commands_.log.end(), c.sent), commands_.log.end());
        // A deleted object gets no entries stored.
        if (form_.store().ClassOf("Form1", "List1").empty())
            EXPECT_EQ(stored("List1", "Items0"), "<none>");
        else
            EXPECT_EQ(stored("List1", "Items0"), c.entries ? c.entries->front() : "red");
        // Takes the object out again before the next case places one of the same name. After the
        // deletion case the store no longer knows it, so there is nothing to remove from source
        // and store.
        if (!form_.store().ClassOf("Form1", "List1").empty()) {
            form_.source().RemoveObjectCode("Form1", 0, "List", "List1");
            form_.store().DeleteObject("Form1", "List1");
        }
        forms_.RemoveItem("Form1", "List", "List1");
    }
}

TEST_F(InspectorTest, FailuresOfARowShowInABox)
{
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedMessageBoxPresenter scope(boxes);
    editors_.font.clear();
    // Overrides the font editor alone, to fail with an exception. The message has to come out in a
    // box word for word and must not escape through Qt's event handling, which does not support
    // exceptions thrown from handlers.
    struct Throwing : ScriptedEditors {
        std::string EditFont(const std::string&, const std::string&, const std::string&, const std::string&) override
        {
            throw std::runtime_error("The font cannot be edited.");
        }
    } throwing;
    // A second inspector on the same controller, source and store, since the editors are fixed
    // when an inspector is built.
    TInspector other(host_, forms_, form_.source(), throwing, [this] { return form_.store(); });
    other.ShowObject("Form1", "Button", "Button1");
    QTest::mouseClick(other.ValueRow("Font")->Button(), Qt::LeftButton);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "The font cannot be edited.");
    // Makes sure that the controller refers to the fixture's inspector once the local one is
    // destroyed at the end of the test.
    forms_.SetInspector(&inspector_);
}

TEST_F(InspectorTest, ObjectListSelectsOnlyOnTheUsersChoice)
{
    place("Button", "Button2");
    EXPECT_TRUE(commands_.log.empty());
    // Filling the list and setting its index comes from the program, so no selection is sent.
    // Otherwise the designer's own updates would come back to it as commands.
    inspector_.SetObjectList({"Button Button1", "Button Button2"}, 0);
    EXPECT_TRUE(commands_.log.empty());
    // Both entries start with B, and a combo box would normally jump to the next match on a typed
    // letter. The index has to stay where it is.
    QTest::keyClicks(inspector_.ObjectListCombo, "B");
    EXPECT_EQ(inspector_.ObjectListCombo->currentIndex(), 0);
    inspector_.ObjectListCombo->setCurrentIndex(1);
    emit inspector_.ObjectListCombo->activated(1);
    // The two blanks after the 7 enclose an empty form name: the selection is sent with class and
    // object alone.
    EXPECT_EQ(commands_.log, (Log{"7  Button Button2"}));
}

TEST_F(InspectorTest, ShrinksWhileTheMouseIsElsewhere)
{
    // The left edge is 200 pixels in from the right side of the host's 1280 pixel screen.
    EXPECT_EQ(inspector_.pos(), QPoint(1080, 335));
    EXPECT_FALSE(inspector_.Timer1->isActive());
    const QSize strip(180, 30);
    const QSize designed(TInspector::DesignedWidth, TInspector::DesignedHeight);
    // The cursor is far from the window, so it appears as a strip at once and does not wait for
    // the first tick of the timer.
    mouse_.at = QPoint(0, 0);
    inspector_.ShowInspector();
    EXPECT_TRUE(inspector_.Timer1->isActive());
    EXPECT_EQ(host_.log, (Log{"shown Inspector Inspector2"}));
    EXPECT_EQ(inspector_.frameGeometry().size(), strip);
    // The strip covers the offsets 0 to 179 and 0 to 29, so this point lies one pixel past its
    // corner and still has to open the window.
    mouse_.at = inspector_.frameGeometry().topLeft() + QPoint(180, 30); // the border counts as inside
    // The tick is called directly, which keeps the test independent of the timer's interval.
    inspector_.Timer1Timer();
    EXPECT_EQ(inspector_.size(), designed);
    mouse_.at = QPoint(0, 0);
    inspector_.Timer1Timer();
    EXPECT_EQ(inspector_.frameGeometry().size(), strip);
    inspector_.ToggleInspector();
    EXPECT_FALSE(inspector_.isVisible());
    // The timer runs while the window is visible. Left running, it would go on resizing a hidden
    // window.
    EXPECT_FALSE(inspector_.Timer1->isActive());
    EXPECT_EQ(host_.log.back(), "hidden Inspector2");

    // Hidden as a strip and shown again without the option: at its designed size, and it stays so.
    host_.options.Shrinkinspector = false;
    // The window was hidden at strip size. Showing it must restore the designed size by itself,
    // because with the option off no later tick would enlarge it.
    inspector_.ToggleInspector();
    EXPECT_TRUE(inspector_.isVisible());
    EXPECT_EQ(inspector_.size(), designed);
    mouse_.at = QPoint(0, 0);
    // The same position made the window shrink earlier; with the option off the tick changes
    // nothing.
    inspector_.Timer1Timer();
    EXPECT_EQ(inspector_.size(), designed);
    inspector_.HideInspector();
}
