// The menu, item and font editors: the Items keys and font values they read and write, and the
// dialogs driven with keys and clicks, confirmed and cancelled.
#include "FormFixture.h"

#include "designer/editors/FontValue.h"
#include "designer/store/CodeValues.h"
#include "designer/editors/ItemKeys.h"
#include "designer/editors/TFontEdit.h"
#include "designer/editors/TItemEdit.h"
#include "designer/editors/TMenuEdit.h"
#include "editor/settings/TxInifile.h"
#include "platform/testing/TestApplication.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

using design_testing::FormFixture;
using valueeditors::ItemNode;
using valueeditors::ItemOwner;

namespace {

// The first three parts name the form, the class and the object; the entries are stored in the
// section "Form1.MenuBar1" under keys that start with "Items".
const ItemOwner kMenu{"Form1", "MenuBar", "MenuBar1", "Items", "Items"};
const ItemOwner kList{"Form1", "List", "List1", "Items", "Items"};

// Reads the section directly and not through the loading functions, so the tests see the stored
// keys themselves. A mistake made alike in saving and loading would cancel out in a round trip but
// shows here.
std::vector<TxInifile::KeyValue> itemKeys(const FormFixture& form, const std::string& name)
{
    std::vector<TxInifile::KeyValue> keys;
    for (auto& pair : TxInifile(form.store().Description()).readSectionPairs("Form1." + name))
        if (pair.first.rfind("Items", 0) == 0)
            keys.push_back(std::move(pair));
    return keys;
}

// Runs the action once the dialog's own event loop runs.
void whileShown(std::function<void()> action)
{
    // Has to be called before Execute, which blocks in its own event loop; the zero timer fires
    // there. The action must end by closing the dialog, otherwise Execute doesn't return. Callers
    // capture by reference, which holds because Execute finishes before their locals go.
    QTimer::singleShot(0, [action = std::move(action)] { action(); });
}

QTreeWidgetItem* itemNamed(QTreeWidget* tree, const QString& text)
{
    // Searches below the top level as well. With equal texts the first one found is taken, and a
    // missing text gives null.
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

TEST(ItemKeys, TreeAndListRoundTrips)
{
    FormFixture form;
    // The digits of a key are the path to its entry: File is the first menu (0), Quit the second
    // entry below it (01), Help the second menu (1).
    const std::vector<ItemNode> menu = {{"File", {{"Open", {}}, {"Quit", {}}}}, {"Help", {}}};
    valueeditors::SaveItemTree(form.store(), kMenu, menu);
    EXPECT_EQ(itemKeys(form, "MenuBar1"), (std::vector<TxInifile::KeyValue>{
                                              {"Items0", "File"}, {"Items00", "Open"}, {"Items01", "Quit"}, {"Items1", "Help"}}));
    EXPECT_EQ(valueeditors::LoadItemTree(form.store(), kMenu), menu);

    // A new tree replaces the old one; entries without text go with what is below them.
    valueeditors::SaveItemTree(form.store(), kMenu, {{"", {{"Lost", {}}}}, {"Edit", {{"", {}}, {"Copy", {}}}}});
    // Numbers are given to the entries that remain: Edit was second in its level but is stored as
    // 0, and Copy as 00. Keys of the former tree such as Items1 are gone.
    EXPECT_EQ(itemKeys(form, "MenuBar1"), (std::vector<TxInifile::KeyValue>{{"Items0", "Edit"}, {"Items00", "Copy"}}));

    // Empty lines are left out; a level keeps ten entries, the key of an eleventh would be the
    // first entry below the second.
    std::vector<std::string> lines = {"a", "b", "", "d"};
    valueeditors::SaveItemList(form.store(), kList, lines);
    EXPECT_EQ(valueeditors::LoadItemList(form.store(), kList), (std::vector<std::string>{"a", "b", "d"}));
    lines.clear();
    // Indices 0 to 10. The last would need the key Items10, which already means the first entry
    // below Items1, since each level has a single digit.
    for (int i = 0; i < 11; ++i)
        lines.push_back("line" + std::to_string(i));
    valueeditors::SaveItemList(form.store(), kList, lines);
    EXPECT_EQ(itemKeys(form, "List1").size(), 10u);
    EXPECT_EQ(itemKeys(form, "List1").back(), (TxInifile::KeyValue{"Items9", "line9"}));
}

TEST(FontValue, ReadAndWritten)
{
    // The catalogue's long form: its style word becomes Java.
    const auto fallback = valueeditors::ReadFontValue("java.awt.Font(family=Dialog,name=Dialog,style=plain,size=12)");
    ASSERT_TRUE(fallback);
    // The name comes out without quotes here because the long form has none; FontValue adds them
    // when it writes the value.
    EXPECT_EQ(*fallback, (valueeditors::FontFields{"Dialog", "Font.PLAIN", "12"}));
    EXPECT_EQ(valueeditors::FontValue(*fallback), "java.awt.Font(\"Dialog\",Font.PLAIN,12)");

    const std::string stored = "java.awt.Font(\"TimesRoman\",Font.BOLD,14)";
    // In this form the quotes are part of the name that is read, and writing must not add a second
    // pair.
    EXPECT_EQ(valueeditors::FontValue(*valueeditors::ReadFontValue(stored)), stored);

    // The words are recognised in small and capital letters, and "bolditalic" becomes a sum. A
    // style that is already Java passes unchanged, with the order of its terms kept.
    const struct {
        const char* word;
        const char* java;
    } styles[] = {{"plain", "Font.PLAIN"}, {"BOLD", "Font.BOLD"}, {"italic", "Font.ITALIC"},
                  {"bolditalic", "Font.BOLD+Font.ITALIC"}, {"Font.ITALIC+Font.PLAIN", "Font.ITALIC+Font.PLAIN"}};
    for (const auto& style : styles)
        EXPECT_EQ(valueeditors::JavaFontStyle(style.word), style.java) << style.word;

    // No style, no arguments, no call, neither style nor size, and a literal that is not closed,
    // so that the commas behind it belong to the name. Each gives an empty result, not a partly
    // filled one.
    for (const char* broken : {"java.awt.Font(\"Dialog\",12)", "java.awt.Font()", "Dialog",
                               "java.awt.Font(family=Dialog,name=Dialog)", "java.awt.Font(\"open,Font.BOLD,12)"})
        EXPECT_FALSE(valueeditors::ReadFontValue(broken)) << broken;
}

// A typed name is the text of a string literal in the value, whatever it holds; a name that is
// one literal already stays as it is.
TEST(FontValue, NamesAreStringLiterals)
{
    const struct {
        const char* typed;
        const char* name;
    } names[] = {
        {"Dialog", "\"Dialog\""},
        {"\"Dialog\"", "\"Dialog\""},
        {"Dia\"log", "\"Dia\\\"log\""},
        {"C:\\fonts\\u000a", "\"C:\\\\fonts\\\\u000a\""},
        {"\"a\" + evil () + \"b\"", "\"\\\"a\\\" + evil () + \\\"b\\\"\""},
        {"\"a\\u0022+evil()+\\u0022b\"", "\"\\\"a\\\\u0022+evil()+\\\\u0022b\\\"\""},
    };
    for (const auto& n : names) {
        EXPECT_EQ(valueeditors::QuotedFontName(n.typed), n.name) << n.typed;
        const std::string value = valueeditors::FontValue({n.typed, "Font.BOLD", "14"});
        // The written value must also pass the store's own test of what counts as code for this
        // type.
        EXPECT_TRUE(design::HasCodeForm("java.awt.Font", value)) << value;
        // Read back with the commas and parentheses of its name.
        const auto read = valueeditors::ReadFontValue(value);
        ASSERT_TRUE(read) << value;
        // Reading gives the name in its quoted form, not as it was typed, so writing it again
        // leaves it unchanged.
        EXPECT_EQ(*read, (valueeditors::FontFields{n.name, "Font.BOLD", "14"}));
    }
    const std::string commas = "java.awt.Font(\"a, (b)\",style=bold,size=9)";
    // The comma and parentheses inside the literal don't split the value, and the style and size
    // may still come as key=value behind a quoted name.
    EXPECT_EQ(valueeditors::ReadFontValue(commas), (valueeditors::FontFields{"\"a, (b)\"", "Font.BOLD", "9"}));
}

TEST(MenuEdit, TreeEditedAddedDeletedAndStored)
{
    // A QApplication must exist before the first widget is made, and these tests have no fixture
    // that sees to it.
    testing_support::application();
    FormFixture form;
    form.addObject("MenuBar", "MenuBar1");
    valueeditors::SaveItemTree(form.store(), kMenu, {{"File", {{"Open", {}}, {"Quit", {}}}}, {"Help", {}}});
    TMenuEdit dialog([&] { return form.store(); });

    whileShown([&] {
        QTreeWidget* tree = dialog.MenuView;
        // The one top-level item is a root for display: the menus hang below it, and it gets no
        // key of its own when the tree is stored.
        EXPECT_EQ(tree->topLevelItemCount(), 1);
        EXPECT_EQ(tree->topLevelItem(0)->text(0), "Menu");
        tree->setCurrentItem(itemNamed(tree, "Open"));
        QTest::mouseClick(dialog.Button2, Qt::LeftButton); // under an entry: nothing
        EXPECT_EQ(itemNamed(tree, "Open")->childCount(), 0);
        tree->setCurrentItem(itemNamed(tree, "File"));
        // With a menu selected, Add puts the new entry at its end, so it becomes the third below
        // File.
        QTest::mouseClick(dialog.Button2, Qt::LeftButton);
        QTreeWidgetItem* added = itemNamed(tree, TMenuEdit::NewEntry);
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->parent()->text(0), "File");
        // The label is edited in place.
        tree->setCurrentItem(added);
        tree->editItem(added);
        // Lets the tree open its line editor and give it the focus; without this the focused
        // widget would not yet be the editor.
        QApplication::processEvents();
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(qobject_cast<QLineEdit*>(editor), nullptr);
        qobject_cast<QLineEdit*>(editor)->selectAll();
        QTest::keyClicks(editor, "Save");
        // The editor is still open here. Moving to another item ends the editing and keeps the
        // typed text, as the stored Items02 shows.
        tree->setCurrentItem(itemNamed(tree, "Help"));
        QTest::mouseClick(dialog.Button3, Qt::LeftButton);
        QTest::mouseClick(dialog.Button4, Qt::LeftButton);
    });
    // The action above runs inside this call, and true means the dialog was closed with OK.
    EXPECT_TRUE(dialog.Execute("Form1", "MenuBar", "MenuBar1", "Items", "Items"));
    // Help was deleted, so no Items1 is left, and Save follows Quit as 02.
    EXPECT_EQ(itemKeys(form, "MenuBar1"), (std::vector<TxInifile::KeyValue>{
                                              {"Items0", "File"}, {"Items00", "Open"}, {"Items01", "Quit"}, {"Items02", "Save"}}));

    // Ten menus: Add does nothing more at the root. Cancel keeps what was stored.
    whileShown([&] {
        QTreeWidget* tree = dialog.MenuView;
        tree->setCurrentItem(tree->topLevelItem(0));
        // File is already there, so nine of the twelve calls add a menu and the last three do
        // nothing. The root must stay selected while adding, or the later ones would go below a
        // new menu.
        for (int i = 0; i < 12; ++i)
            dialog.Button2Click();
        EXPECT_EQ(tree->topLevelItem(0)->childCount(), 10);
        QTest::mouseClick(dialog.Button5, Qt::LeftButton);
    });
    EXPECT_FALSE(dialog.Execute("Form1", "MenuBar", "MenuBar1", "Items", "Items"));
    // File and its three entries, as stored by the first run.
    EXPECT_EQ(itemKeys(form, "MenuBar1").size(), 4u);

    // Reset reads the stored tree again; the root deleted leaves nothing to add to, and OK
    // stores an empty tree.
    whileShown([&] {
        dialog.Button2Click();
        dialog.Button1Click();
        // Tree() leaves out the displayed root: one menu, File, is back and the entry just added
        // is gone.
        EXPECT_EQ(dialog.Tree().size(), 1u);
        dialog.MenuView->setCurrentItem(dialog.MenuView->topLevelItem(0));
        dialog.Button3Click();
        // With the root gone nothing is selected, so both adding and deleting must cope with
        // having no current item.
        dialog.Button2Click();
        dialog.Button3Click();
        EXPECT_EQ(dialog.MenuView->topLevelItemCount(), 0);
        dialog.Button4->click();
    });
    EXPECT_TRUE(dialog.Execute("Form1", "MenuBar", "MenuBar1", "Items", "Items"));
    // An empty tree is a valid result: it removes the former keys instead of leaving them in
    // place.
    EXPECT_TRUE(itemKeys(form, "MenuBar1").empty());

    // Another class shows no tree.
    whileShown([&] {
        // Not even the root is shown, so there is nothing the buttons could add to. The earlier
        // runs of the same dialog must not leave their tree behind either.
        EXPECT_EQ(dialog.MenuView->topLevelItemCount(), 0);
        dialog.reject();
    });
    EXPECT_FALSE(dialog.Execute("Form1", "List", "List1", "Items", "Items"));
}

TEST(ItemEdit, LinesTypedStoredAndLimited)
{
    testing_support::application();
    FormFixture form;
    form.addObject("List", "List1");
    valueeditors::SaveItemList(form.store(), kList, {"red", "green"});
    TItemEdit dialog([&] { return form.store(); });

    whileShown([&] {
        EXPECT_EQ(dialog.Memo1->Lines(), (std::vector<std::string>{"red", "green"}));
        // Return twice at the end of "green" leaves an empty line before "blue". The memo keeps
        // it, but storing skips it, so blue gets Items2 and not Items3.
        dialog.Memo1->moveCursor(QTextCursor::End);
        QTest::keyClick(dialog.Memo1, Qt::Key_Return);
        QTest::keyClick(dialog.Memo1, Qt::Key_Return);
        QTest::keyClicks(dialog.Memo1, "blue");
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    });
    EXPECT_TRUE(dialog.Execute("Form1", "List", "List1", "Items", "Items"));
    EXPECT_EQ(itemKeys(form, "List1"), (std::vector<TxInifile::KeyValue>{{"Items0", "red"}, {"Items1", "green"}, {"Items2", "blue"}}));

    // No eleventh line, typed or pasted; Cancel stores nothing.
    whileShown([&] {
        dialog.Memo1->moveCursor(QTextCursor::End);
        // Three lines are stored, so seven more fit. After that Return is refused while letters
        // are still taken, and they land on the tenth line.
        for (int i = 0; i < 12; ++i) {
            QTest::keyClick(dialog.Memo1, Qt::Key_Return);
            QTest::keyClicks(dialog.Memo1, "x");
        }
        EXPECT_EQ(dialog.Memo1->blockCount(), 10);
        dialog.Memo1->SetLines({"a", "b", "c", "d", "e", "f", "g", "h"});
        dialog.Memo1->moveCursor(QTextCursor::End);
        // The first pasted piece continues the line with the cursor, so i joins h as "hi" on the
        // eighth line. With j and k the ten lines are full, and l is dropped.
        QApplication::clipboard()->setText("i\nj\nk\nl");
        dialog.Memo1->paste();
        EXPECT_EQ(dialog.Memo1->blockCount(), 10);
        EXPECT_EQ(dialog.Memo1->Lines()[7], "hi");
        EXPECT_EQ(dialog.Memo1->Lines().back(), "k");
        QTest::mouseClick(dialog.Button2, Qt::LeftButton);
    });
    EXPECT_FALSE(dialog.Execute("Form1", "List", "List1", "Items", "Items"));
    // Neither the typed nor the pasted lines were stored: red, green and blue remain.
    EXPECT_EQ(itemKeys(form, "List1").size(), 3u);
}

// The step between OK and the storing (the inspector takes the object's code out there) sees the
// entries stored so far, and when it says no, nothing is stored.
TEST(ItemEdit, TheStepBeforeStoringSeesTheOldEntriesAndCanStopIt)
{
    testing_support::application();
    FormFixture form;
    form.addObject("List", "List1");
    form.addObject("MenuBar", "MenuBar1");
    valueeditors::SaveItemList(form.store(), kList, {"red"});
    // A flat list uses the same keys as a menu tree with nothing below its entries, so the list
    // functions can fill and read the menu here.
    valueeditors::SaveItemList(form.store(), kMenu, {"File"});
    TItemEdit items([&] { return form.store(); });
    TMenuEdit menu([&] { return form.store(); });
    // Runs one dialog with a step that notes the entries of both objects at that moment and
    // answers go. Execute must return the same answer, since a refusal counts as not stored.
    const auto confirm = [&](const std::function<bool(const valueeditors::BeforeStoring&)>& execute, bool go) {
        std::vector<std::string> seen;
        const bool stored = execute([&] {
            seen = valueeditors::LoadItemList(form.store(), kList);
            const std::vector<std::string> menus = valueeditors::LoadItemList(form.store(), kMenu);
            seen.insert(seen.end(), menus.begin(), menus.end());
            return go;
        });
        EXPECT_EQ(stored, go);
        return seen;
    };
    // The refused round comes first, so the accepted one still finds red and File in the store.
    for (bool go : {false, true}) {
        whileShown([&] {
            items.Memo1->SetLines({"blue"});
            QTest::mouseClick(items.Button1, Qt::LeftButton);
        });
        // The step must see red in both rounds, although the memo already holds blue when OK is
        // clicked.
        EXPECT_EQ(confirm([&](const auto& step) { return items.Execute("Form1", "List", "List1", "Items", "Items", step); }, go),
                  (std::vector<std::string>{"red", "File"}));
        EXPECT_EQ(valueeditors::LoadItemList(form.store(), kList), (std::vector<std::string>{go ? "blue" : "red"}));

        whileShown([&] {
            // The first child of the displayed root is the stored entry File.
            menu.MenuView->topLevelItem(0)->child(0)->setText(0, "Edit");
            QTest::mouseClick(menu.Button4, Qt::LeftButton);
        });
        // In the accepted round the list was stored just before, so the menu's step already sees
        // blue there while its own entry is still File.
        const std::string list = go ? "blue" : "red";
        EXPECT_EQ(confirm([&](const auto& step) { return menu.Execute("Form1", "MenuBar", "MenuBar1", "Items", "Items", step); }, go),
                  (std::vector<std::string>{list, "File"}));
        EXPECT_EQ(valueeditors::LoadItemList(form.store(), kMenu), (std::vector<std::string>{go ? "Edit" : "File"}));
    }
}

TEST(FontEdit, ShowsTheValueAndGivesTheNewOne)
{
    testing_support::application();
    FormFixture form;
    form.addObject("Button", "Button1");
    TFontEdit dialog([&] { return form.store(); });

    // The catalogue has no font default in this fixture: the long form stands for it.
    whileShown([&] {
        // The name from the long form is shown without quotes and gets them in the returned value.
        EXPECT_EQ(dialog.ComboBox1->currentText(), "Dialog");
        EXPECT_EQ(dialog.ComboBox2->currentText(), "Font.PLAIN");
        EXPECT_EQ(dialog.Edit1->text(), "12");
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    });
    EXPECT_EQ(dialog.Execute("Form1", "Button", "Button1", "Font"), "java.awt.Font(\"Dialog\",Font.PLAIN,12)");

    form.store().WriteValue("Form1", "Button1", "Font", "java.awt.Font(\"TimesRoman\",Font.BOLD,14)");
    whileShown([&] {
        // A stored literal is shown with its quotes, as it is kept in the value.
        EXPECT_EQ(dialog.ComboBox1->currentText(), "\"TimesRoman\"");
        dialog.ComboBox2->setCurrentIndex(dialog.ComboBox2->findText("Font.BOLD+Font.ITALIC"));
        dialog.Edit1->selectAll();
        // The size field takes digits only: the x is refused and 20 remains.
        QTest::keyClicks(dialog.Edit1, "2x0");
        EXPECT_EQ(dialog.Edit1->text(), "20");
        QTest::keyClick(dialog.Edit1, Qt::Key_Return);
    });
    // Return in the size field confirms the dialog like OK. The new value is only returned, not
    // written: the store still holds size 14, which the last confirmed run below starts from.
    EXPECT_EQ(dialog.Execute("Form1", "Button", "Button1", "Font"), "java.awt.Font(\"TimesRoman\",Font.BOLD+Font.ITALIC,20)");

    whileShown([&] { QTest::mouseClick(dialog.Button2, Qt::LeftButton); });
    // An empty string means cancelled, so a caller can tell it from a font value, which always has
    // text.
    EXPECT_EQ(dialog.Execute("Form1", "Button", "Button1", "Font"), "");

    // A typed name goes into its literal as text; a typed style that is not of the list is
    // refused (OK is off until one of the list is chosen).
    whileShown([&] {
        dialog.ComboBox1->setEditText("Say \"hi\" (C:\\)");
        // The style goes into the value as code and not inside a literal, so free text can't be
        // escaped the way a name is. It has to be one from the list.
        dialog.ComboBox2->setEditText("Font.BOLD); evil (");
        EXPECT_FALSE(dialog.Button1->isEnabled());
        // Return must not get round the disabled button, so the dialog is still open afterwards.
        QTest::keyClick(dialog.Edit1, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        dialog.ComboBox2->setEditText("Font.ITALIC");
        EXPECT_TRUE(dialog.Button1->isEnabled());
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    });
    // Quotes and backslash of the typed name are escaped, and the size 14 comes from the stored
    // value.
    EXPECT_EQ(dialog.Execute("Form1", "Button", "Button1", "Font"), "java.awt.Font(\"Say \\\"hi\\\" (C:\\\\)\",Font.ITALIC,14)");

    // A value without its three parts is not shown.
    form.store().WriteValue("Form1", "Button1", "Font", "java.awt.Font(Dialog)");
    // No action is prepared for this call: the exception has to come before the dialog's event
    // loop starts, since nothing would close the dialog.
    EXPECT_THROW(dialog.Execute("Form1", "Button", "Button1", "Font"), std::runtime_error);
}
