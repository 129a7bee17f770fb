// The code of design objects in a form's source: inserted after the landmarks part by part,
// removed again by regenerating it, listener classes, handler methods and jumps to them.
#include "FormFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using design_testing::FormFixture;

namespace {

const std::string kWithButton1 = R"(import java.awt.*;

public class Form1 extends Frame
{
Button Button1 = new Button ();
   public void init ()
   {
   Button1.setLabel ("Button");
   Button1.setBounds (8, 0, 75, 20);
   add (Button1);
      setLayout (null);
   }

   private void initListeners ()
   {
   }

   public void paint (Graphics g)
   {
   }
}
//Please do not alter this remark! [QNV5.0tds]
class Button1Holder { })";

} // namespace

TEST(FormSource, ObjectCodeGoesAfterEachLandmarkAndComesOutAgain)
{
    FormFixture form;
    const std::string original = form.text();
    form.addObject("Button", "Button1");
    form.page().Modified = false;
    form.page().Compiled = true;
    form.source().InsertObjectCode("Form1", "Button", "Button1");
    // No start and no handleEvent in this source: those parts are skipped. Each part is indented
    // like the line with its "{".
    EXPECT_EQ(form.text(), kWithButton1);
    EXPECT_TRUE(form.page().Modified);
    EXPECT_FALSE(form.page().Compiled);

    // A second object's lines stand directly after each anchor, above the first object's.
    form.addObject("Button", "Button2");
    form.source().InsertObjectCode("Form1", "Button", "Button2");
    const std::string both = form.text();
    EXPECT_NE(both.find("{\nButton Button2 = new Button ();\nButton Button1 = new Button ();"), std::string::npos);
    EXPECT_NE(both.find("   add (Button2);\n   Button1.setLabel"), std::string::npos);

    // Removal regenerates the lines from the stored values: each object's own lines go, the
    // other object's stay, and the text comes back exactly.
    form.page().Compiled = true;
    form.source().RemoveObjectCode("Form1", 0, "Button", "Button2");
    EXPECT_EQ(form.text(), kWithButton1);
    EXPECT_FALSE(form.page().Compiled);
    form.source().RemoveObjectCode("Form1", 0, "Button", "Button1");
    EXPECT_EQ(form.text(), original);
}

TEST(FormSource, InsertedLinesTakeTheIndentationBeforeTheirAnchor)
{
    FormFixture form;
    form.setText("public class Form1\n{\n   public void init ()\n  \t{\n   }\n   public void start ()\n\t{\n   }\n}");
    form.addObject("Button", "Button1");
    form.source().InsertObjectCode("Form1", "Button", "Button1");
    EXPECT_EQ(form.text(), "public class Form1\n{\nButton Button1 = new Button ();\n   public void init ()\n  \t{\n"
                           "   Button1.setLabel (\"Button\");\n   Button1.setBounds (8, 0, 75, 20);\n   add (Button1);\n"
                           "   }\n   public void start ()\n\t{\n Button1.requestFocus ();\n   }\n}");
}

TEST(FormSource, RemovalTakesWholeGeneratedLinesOfAnyLengthBelowTheClassHeader)
{
    FormFixture form;
    form.addObject("Button", "button1");
    // A label longer than a scanner pattern and a scanned line.
    const std::string label(300, 'x');
    form.store().WriteValue("Form1", "button1", "Label", label);
    form.source().InsertObjectCode("Form1", "Button", "button1");
    std::vector<std::u32string> lines = form.page().Lines.toVector();
    // The generated Typedef line moved above the class header by the user stays there.
    lines.insert(lines.begin(), U"class button1Holder { }");
    const std::vector<std::u32string> own = {
        U"      mybutton1.setBounds (8, 0, 75, 20);", // a longer name
        U"      add (button1s);",                     // likewise
        U"      foo (); add (button1); // mine",      // the generated line stands in it whole
    };
    lines.insert(lines.begin() + 8, own.begin(), own.end());
    form.page().Lines = std::move(lines);
    form.source().RemoveObjectCode("Form1", 0, "Button", "button1");
    const std::string text = form.text();
    EXPECT_EQ(text.find("xxxx"), std::string::npos) << text;
    EXPECT_NE(text.find("class button1Holder { }\nimport"), std::string::npos) << text;
    EXPECT_EQ(text.find("class button1Holder { }", 30), std::string::npos) << text;
    EXPECT_NE(text.find("mybutton1.setBounds"), std::string::npos);
    EXPECT_NE(text.find("add (button1s);"), std::string::npos);
    EXPECT_EQ(text.find("// mine"), std::string::npos);
    // Nothing multiplies: inserting and removing again leaves the same text.
    form.source().InsertObjectCode("Form1", "Button", "button1");
    form.source().RemoveObjectCode("Form1", 0, "Button", "button1");
    EXPECT_EQ(form.text(), text);
}

TEST(FormSource, MarksBelowFollowTheirText)
{
    FormFixture form;
    form.addObject("Button", "Button1");
    const int32_t paint = 13;
    ASSERT_EQ(form.page().Lines[paint], U"   public void paint (Graphics g)");
    form.page().AddMark(TxEditor::BreakpointMark, paint);
    form.source().InsertObjectCode("Form1", "Button", "Button1");
    EXPECT_EQ(form.page().GetMark(TxEditor::BreakpointMark, 0), paint + 4);
    form.source().RemoveObjectCode("Form1", 0, "Button", "Button1");
    EXPECT_EQ(form.page().GetMark(TxEditor::BreakpointMark, 0), paint);
}

TEST(FormSource, AnchorSearchOfATemplateReadsTheFormsPage)
{
    FormFixture form(std::string(design_testing::kFormCatalogue)
                     + "[Label.Properties]\nName=Name\n[Label.Init]\n1=add (\\Name\\);>setLayout\n");
    form.addObject("Label", "Label1");
    form.source().InsertObjectCode("Form1", "Label", "Label1");
    EXPECT_NE(form.text().find("      setLayout (null);\n      add (Label1);\n   }"), std::string::npos) << form.text();
}

TEST(FormSource, WithoutPageOrLandmarksNothingHappens)
{
    FormFixture form;
    form.addObject("Button", "Button1");
    form.source().InsertObjectCode("Other", "Button", "Button1");
    form.setText("class Form1\n{\n   public void init ()\n   {\n   }\n}");
    form.page().Modified = false;
    form.source().RemoveObjectCode("Form1", 0, "Button", "Button1"); // no "public class ": nothing removed
    EXPECT_TRUE(form.page().Modified);
    form.source().InsertObjectCode("Form1", "Button", "Button1");
    EXPECT_EQ(form.text(), "class Form1\n{\n   public void init ()\n   {\n   Button1.setLabel (\"Button\");\n"
                           "   Button1.setBounds (8, 0, 75, 20);\n   add (Button1);\n   }\n}");
}

TEST(FormSource, ListenerClassesAndTheirRegistration)
{
    FormFixture form;
    form.addObject("Button", "Button1");
    form.source().AddListener("Form1", "Button", "Button1", "MouseMotion");
    const std::string expected = R"(   private void initListeners ()
   {
      Button1.addMouseMotionListener (new Button1MouseMotionListener (this));
   }

   public void paint (Graphics g)
   {
   }
   private class Button1MouseMotionListener implements java.awt.event.MouseMotionListener
      {
      Form1 owner=null;
      Button1MouseMotionListener (Form1 aOwner)
         {
         super ();
         owner=aOwner;
         }
      public void mouseMoved (java.awt.event.MouseEvent e)
         {
         }
      public void mouseDragged (java.awt.event.MouseEvent e)
         {
         }
      }
}
//Please do not alter this remark! [QNV5.0tds])";
    EXPECT_NE(form.text().find(expected), std::string::npos) << form.text();
    // Once only.
    const std::string once = form.text();
    form.source().AddListener("Form1", "Button", "Button1", "MouseMotion");
    EXPECT_EQ(form.text(), once);

    // Code below the marker (a Typedef part) does not draw the class out of the form class.
    form.source().InsertObjectCode("Form1", "Button", "Button1");
    form.source().AddListener("Form1", "Button", "Button1", "Mouse");
    const std::string text = form.text();
    EXPECT_LT(text.find("private class Button1MouseListener"), text.find("//Please do not alter"));
    EXPECT_LT(text.find("public void mousePressed (java.awt.event.MouseEvent e)"),
              text.find("public void mouseClicked (java.awt.event.MouseEvent e)"));
    EXPECT_NE(text.find("   {\n      Button1.addMouseListener (new Button1MouseListener (this));\n      Button1.addMouseMotionListener"),
              std::string::npos);
}

TEST(FormSource, NoListenerRegistrationWithoutItsClass)
{
    FormFixture form;
    form.setText("public class Form1\n{\n   private void initListeners ()\n   {\n   }\n}");
    form.source().AddListener("Form1", "Button", "Button1", "Mouse");
    EXPECT_EQ(form.text(), "public class Form1\n{\n   private void initListeners ()\n   {\n   }\n}");
}

TEST(FormSource, HandlerMethodsByWholeName)
{
    FormFixture form;
    form.page().Lines.insert(12, U"   private void Button1ActionLater (Event e) { }");
    form.source().AddMethod("Form1", "Button1Action", "private", "boolean", "Event e");
    form.source().AddMethod("Form1", "Button1Action", "private", "boolean", "Event e"); // once only
    form.source().AddMethod("Form1", "Form1MouseClicked", "private", "void", "MouseEvent e");
    form.source().AddMethod("Form1", "not a name", "private", "void", "Event e");
    const std::string expected = R"(   private void Button1ActionLater (Event e) { }

   private boolean Button1Action (Event e)
      {
      //Add your code here
      return false;
      }

   private void Form1MouseClicked (MouseEvent e)
      {
      //Add your code here
      }

   public void paint (Graphics g))";
    EXPECT_NE(form.text().find(expected), std::string::npos) << form.text();
    EXPECT_EQ(form.text().find("not a name"), std::string::npos);

    TxEditor& page = form.page();
    page.SetBounds(400, 100);
    page.SetFontMetrics(-13, 8);
    form.source().GotoMethod("Form1", "Form1MouseClicked", "private", "void");
    EXPECT_EQ(page.CursorYPos(), 20);
    EXPECT_EQ(page.ScrollVPos(), 20);
    EXPECT_EQ(page.CursorXPos(), 0);
    form.source().GotoMethod("Form1", "Button1Action", "private", "boolean");
    EXPECT_EQ(page.CursorYPos(), 14);
    // A method the text does not have leaves view and caret.
    form.source().GotoMethod("Form1", "Button1", "private", "boolean");
    form.source().GotoMethod("Form1", "Missing", "private", "void");
    EXPECT_EQ(page.CursorYPos(), 14);
}

TEST(FormSource, CodeMadeAgainToTheSameTextLeavesThePageAsItWas)
{
    FormFixture form;
    form.addObject("Button", "Button1");
    form.source().InsertObjectCode("Form1", "Button", "Button1");
    const std::string text = form.text();
    form.page().Modified = false;
    form.page().Compiled = true;
    // As when a form opens: its code removed and inserted again from the same values.
    form.source().RemoveObjectCode("Form1", 0, "Button", "Button1");
    EXPECT_TRUE(form.page().Modified);
    form.source().InsertObjectCode("Form1", "Button", "Button1");
    EXPECT_EQ(form.text(), text);
    EXPECT_FALSE(form.page().Modified);
    EXPECT_TRUE(form.page().Compiled);
    // A changed value changes the text.
    form.source().RemoveObjectCode("Form1", 0, "Button", "Button1");
    form.store().WriteValue("Form1", "Button1", "Label", "Go");
    form.source().InsertObjectCode("Form1", "Button", "Button1");
    EXPECT_TRUE(form.page().Modified);
    EXPECT_FALSE(form.page().Compiled);
}

// A form opened again finds its own code in the source, below the code of the objects placed
// after it: the text and the flags stay. A source without that code exactly once has it made
// anew.
TEST(FormSource, CodeTheSourceHoldsOnceStaysWhereItStands)
{
    const auto withFormCode = [](FormFixture& form) {
        form.store().WriteValue("Form1", "Form1", "Width", "392");
        form.source().InsertObjectCode("Form1", "Visualmain", "Form1");
        form.addObject("Button", "Button1");
        form.source().InsertObjectCode("Form1", "Button", "Button1");
        EXPECT_NE(form.text().find("add (Button1);\n   Form1.this.setSize (392, 300);"), std::string::npos) << form.text();
    };
    FormFixture form;
    withFormCode(form);
    const std::string saved = form.text();
    form.page().Modified = false;
    form.page().Compiled = true;
    for (int opened = 1; opened <= 2; ++opened) {
        form.source().RenewObjectCode("Form1", 0, "Visualmain", "Form1");
        EXPECT_EQ(form.text(), saved);
        EXPECT_FALSE(form.page().Modified);
        EXPECT_TRUE(form.page().Compiled);
    }

    const std::string made = "{\n   Form1.this.setSize (392, 300);\n   Button1.setLabel";
    const struct {
        const char* what;
        std::function<void(FormFixture&)> change;
        const char* expected; // in the text afterwards
    } cases[] = {
        {"the line doubled",
         [](FormFixture& f) { f.page().Lines.insert(6, U"   Form1.this.setSize (392, 300);"); },
         made.c_str()},
        {"the line inside a longer one",
         [](FormFixture& f) {
             for (size_t i = 0; i < f.page().Lines.size(); ++i)
                 if (f.page().Lines[i] == U"   Form1.this.setSize (392, 300);")
                     f.page().Lines.setLine(i, U"   if (big) Form1.this.setSize (392, 300);");
         },
         made.c_str()},
        {"the line missing",
         [](FormFixture& f) {
             std::vector<std::u32string> lines = f.page().Lines.toVector();
             std::erase(lines, std::u32string(U"   Form1.this.setSize (392, 300);"));
             f.page().Lines = std::move(lines);
         },
         made.c_str()},
    };
    for (const auto& c : cases) {
        FormFixture other;
        withFormCode(other);
        c.change(other);
        other.page().Modified = false;
        other.page().Compiled = true;
        other.source().RenewObjectCode("Form1", 0, "Visualmain", "Form1");
        const std::string text = other.text();
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.what << "\n" << text;
        EXPECT_EQ(text.find("Form1.this.setSize"), text.rfind("Form1.this.setSize")) << c.what << "\n" << text;
        EXPECT_TRUE(other.page().Modified) << c.what;
        EXPECT_FALSE(other.page().Compiled) << c.what;
    }
}

// A template line that comes out blank stands for no line of the source: the rest of the code
// is found where it stands, so a form opened again or an object moved adds no blank line.
TEST(FormSource, ABlankLineOfTheCodeIsSkippedWhereTheCodeIsFound)
{
    std::string catalogue = design_testing::kFormCatalogue;
    const std::string lastInit = "3=add (\\Name\\);\n";
    ASSERT_NE(catalogue.find(lastInit), std::string::npos);
    // A blank between two texts on the condition of a value the button does not have.
    catalogue.replace(catalogue.find(lastInit), lastInit.size(), lastInit + "4=\\?Hint\\a\\-\\ \\?Hint\\b\n");
    FormFixture form(catalogue);
    form.addObject("Button", "Button1");
    form.source().InsertObjectCode("Form1", "Button", "Button1");
    const auto blankLines = [&form] {
        return std::count_if(form.page().Lines.begin(), form.page().Lines.end(),
                             [](const std::u32string& line) { return line.find_first_not_of(U" \t") == std::u32string::npos; });
    };
    const auto blanks = blankLines();
    const std::string saved = form.text();
    form.page().Modified = false;
    form.page().Compiled = true;
    for (int opened = 1; opened <= 2; ++opened) {
        form.source().RenewObjectCode("Form1", 0, "Button", "Button1");
        EXPECT_EQ(form.text(), saved);
        EXPECT_FALSE(form.page().Modified);
    }
    for (const char* left : {"40", "41"}) {
        form.source().ChangeObjectCode("Form1", 0, "Button", "Button1",
                                       [&] { form.store().WriteValue("Form1", "Button1", "Left", left); });
        const std::string text = form.text();
        EXPECT_NE(text.find("   Button1.setBounds (" + std::string(left) + ", 0, 75, 20);\n   add (Button1);\n"),
                  std::string::npos) << text;
        EXPECT_EQ(text.find("Button1.setBounds"), text.rfind("Button1.setBounds")) << text;
        EXPECT_EQ(blankLines(), blanks) << text;
    }
}

// Changed values of an object whose code the source holds once: each line is rewritten where it
// stands, with its indentation, when every part keeps its number of lines; otherwise the old
// lines go and the new ones come after their anchors. A source without the code exactly once
// has it removed before the change and inserted after it.
TEST(FormSource, ChangedValuesRewriteTheCodeWhereItStands)
{
    const auto twoButtons = [](FormFixture& form) {
        form.addObject("List", "List1");
        form.source().InsertObjectCode("Form1", "List", "List1");
        form.addObject("Button", "Button1");
        form.source().InsertObjectCode("Form1", "Button", "Button1");
        form.addObject("Button", "Button2");
        form.source().InsertObjectCode("Form1", "Button", "Button2");
    };
    const struct {
        const char* what;
        std::function<void(FormFixture&)> before;
        std::function<void(FormFixture&)> change;
        const char* expected; // in the text afterwards
        const char* cls = "Button";
        const char* name = "Button1";
    } cases[] = {
        {"a value of a line", [](FormFixture&) {},
         [](FormFixture& f) { f.store().WriteValue("Form1", "Button1", "Left", "40"); },
         "add (Button2);\n   Button1.setLabel (\"Button\");\n   Button1.setBounds (40, 0, 75, 20);\n   add (Button1);"},
        {"a line of its own indentation",
         [](FormFixture& f) {
             for (size_t i = 0; i < f.page().Lines.size(); ++i)
                 if (f.page().Lines[i] == U"   Button1.setBounds (8, 0, 75, 20);")
                     f.page().Lines.setLine(i, U"\t\tButton1.setBounds (8, 0, 75, 20);");
         },
         [](FormFixture& f) { f.store().WriteValue("Form1", "Button1", "Left", "40"); },
         "\n\t\tButton1.setBounds (40, 0, 75, 20);\n"},
        {"a line more",
         [](FormFixture&) {},
         [](FormFixture& f) { f.store().WriteValue("Form1", "List1", "Items0", "red"); },
         "{\n   List1.add (\"red\");\n   add (List1);\n   Button2.setLabel", "List", "List1"},
        {"the code doubled in the source",
         [](FormFixture& f) { f.page().Lines.insert(7, U"   add (Button1);"); },
         [](FormFixture& f) { f.store().WriteValue("Form1", "Button1", "Left", "40"); },
         "{\n   Button1.setLabel (\"Button\");\n   Button1.setBounds (40, 0, 75, 20);\n   add (Button1);\n   Button2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FormFixture form;
        twoButtons(form);
        c.before(form);
        form.source().ChangeObjectCode("Form1", 0, c.cls, c.name, [&] { c.change(form); });
        const std::string text = form.text();
        EXPECT_NE(text.find(c.expected), std::string::npos) << text;
        EXPECT_EQ(text.find("Button1.setBounds"), text.rfind("Button1.setBounds")) << text;
        EXPECT_EQ(text.find("add (Button1);"), text.rfind("add (Button1);")) << text;
        EXPECT_EQ(text.find("add (List1);"), text.rfind("add (List1);")) << text;
        EXPECT_TRUE(form.page().Modified);
        EXPECT_FALSE(form.page().Compiled);
    }
}

// A form saved under a new name has its values stored under that name: the code its source
// holds, made under the old name, is made under the new one where it stands, like changed
// values; the objects' code stays. A source that does not hold the old code once loses every
// line of it and gets the new code after the anchors.
TEST(FormSource, AFormsOwnCodeTakesItsNewNameWhereItStands)
{
    const struct {
        const char* what;
        std::function<void(FormFixture&)> before;
        const char* expected; // in the text afterwards
    } cases[] = {
        {"held once", [](FormFixture&) {}, "add (Button1);\n   Form2.this.setSize (392, 300);\n      setLayout"},
        {"within a line of the user's",
         [](FormFixture& f) {
             SharedLines& lines = f.page().Lines;
             for (size_t i = 0; i < lines.size(); ++i)
                 if (lines[i] == U"   Form1.this.setSize (392, 300);")
                     lines.setLine(i, U"   if (big) Form1.this.setSize (392, 300);");
         },
         "{\n   Form2.this.setSize (392, 300);\n   Button1.setLabel"},
        {"not held",
         [](FormFixture& f) {
             SharedLines& lines = f.page().Lines;
             for (size_t i = lines.size(); i-- > 0;)
                 if (lines[i] == U"   Form1.this.setSize (392, 300);")
                     lines.erase(i);
         },
         "{\n   Form2.this.setSize (392, 300);\n   Button1.setLabel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FormFixture form;
        // The form's values may hold its name, which its code names.
        form.store().WriteValue("Form1", "Form1", "Name", "Form1");
        form.store().WriteValue("Form1", "Form1", "Width", "392");
        form.source().InsertObjectCode("Form1", "Visualmain", "Form1");
        form.addObject("Button", "Button1");
        form.source().InsertObjectCode("Form1", "Button", "Button1");
        c.before(form);
        const std::string objectCode = "   Button1.setLabel (\"Button\");\n   Button1.setBounds (8, 0, 75, 20);\n"
                                       "   add (Button1);\n";
        ASSERT_NE(form.text().find(objectCode), std::string::npos) << form.text();
        form.page().Modified = false;
        form.page().Compiled = true;

        // What saving the project under the new name leaves in the description.
        std::string description = form.tree().read("Temp.qnp");
        for (const auto& [from, to] : {std::pair{"[Form1.Form1]", "[Form2.Form2]"}, {"[Form1.", "[Form2."},
                                       {"Name=Form1", "Name=Form2"}})
            for (size_t at = description.find(from); at != std::string::npos; at = description.find(from, at))
                description.replace(at, std::string(from).size(), to);
        form.describe(description);
        form.renamePage("Form1", "Form2");

        form.source().RenameFormCode("Form1", "Form2", 0);
        const std::string text = form.text();
        EXPECT_NE(text.find(c.expected), std::string::npos) << text;
        EXPECT_EQ(text.find("Form1.this"), std::string::npos) << text;
        EXPECT_EQ(text.find("Form2.this"), text.rfind("Form2.this")) << text;
        EXPECT_NE(text.find(objectCode), std::string::npos) << text;
        EXPECT_TRUE(form.page().Modified);
        EXPECT_FALSE(form.page().Compiled);
    }
}

// The flags after changes that follow one another compare the text with the page before the
// first of them; a page saved in between is the page compared with from then on.
TEST(FormSource, FlagsCompareWithThePageBeforeTheChangesThatFollowedOneAnother)
{
    FormFixture form;
    form.addObject("Button", "Button1");
    form.source().InsertObjectCode("Form1", "Button", "Button1");
    form.addObject("Button", "Button2");
    form.source().InsertObjectCode("Form1", "Button", "Button2");
    const std::string saved = form.text();
    form.page().Modified = false;
    form.page().Compiled = true;
    const auto moveTo = [&form](const char* left) {
        form.source().ChangeObjectCode("Form1", 0, "Button", "Button1",
                                       [&] { form.store().WriteValue("Form1", "Button1", "Left", left); });
    };
    moveTo("40");
    EXPECT_TRUE(form.page().Modified);
    moveTo("8");
    EXPECT_EQ(form.text(), saved);
    EXPECT_FALSE(form.page().Modified);
    EXPECT_TRUE(form.page().Compiled);

    // Saved at 40: going back to 8 differs from the file.
    moveTo("40");
    form.page().Modified = false;
    form.page().Compiled = false;
    moveTo("8");
    EXPECT_TRUE(form.page().Modified);
    // Typed into in between: the page as typed is compared with.
    moveTo("40");
    form.page().Lines.push_back(U"// typed");
    form.page().Modified = true;
    moveTo("8");
    moveTo("40");
    EXPECT_TRUE(form.page().Modified);
}
