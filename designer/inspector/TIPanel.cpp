/*
 * Runs one row of the inspector: a label and the editor that EditorFor picks for the row's type,
 * so at most one of edit_, combo_ and button_ is set. The editor reports keys, clicks and changes
 * here, and each report runs inside the inspector's Guarded and goes on by TypeName. Handlers that
 * settle a value call Apply, which hands over to the inspector; StoreValue is where a row's text
 * is checked and written. Work done in a handler may retire its own row, so several of them read
 * retired_ before they touch the row again.
 */
#include "designer/inspector/TIPanel.h"

#include "designer/editors/ValueEditors.h"
#include "designer/formsource/FormSource.h"
#include "designer/inspector/InspectorRules.h"
#include "designer/inspector/PictureFiles.h"
#include "designer/inspector/TIButton.h"
#include "designer/inspector/TICombobox.h"
#include "designer/inspector/TIEdit.h"
#include "designer/inspector/TInspector.h"
#include "designer/store/JavaNames.h"
#include "notices/Notices.h"

#include <QLabel>

TIPanel::TIPanel(TInspector& inspector, QWidget* sheet, const std::string& caption, const std::string& typeName,
                 bool readOnly)
    : QFrame(sheet), TypeName(typeName), inspector_(inspector), caption_(caption)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    resize(sheet->width(), inspector::RowHeight);
    label_ = new QLabel(QString::fromStdString(caption), this);
    label_->setGeometry(4, 4, 82, 17);
    hide();

    const inspector::RowEditor editor = inspector::EditorFor(typeName);
    switch (editor.Kind) {
    case inspector::EditorKind::Edit:
        edit_ = new TIEdit(this, caption);
        // Either source of read-only is enough: the type's own rule or the caller's wish for this
        // row.
        edit_->setReadOnly(editor.ReadOnly || readOnly);
        editor_ = edit_;
        break;
    case inspector::EditorKind::Combo:
        combo_ = new TICombobox(this, caption, editor.Entries);
        editor_ = combo_;
        break;
    case inspector::EditorKind::Button:
        button_ = new TIButton(this, caption, typeName);
        editor_ = button_;
        break;
    case inspector::EditorKind::None:
        break;
    }
}

// Fills the editor from the store. A font's value goes into the button unseen, and Items rows are
// skipped because their editors handle the entries themselves.
void TIPanel::LoadValue(const ObjectStore& store, const std::string& form, const std::string& cls,
                        const std::string& name)
{
    if (!editor_ || TypeName == "Items")
        return;
    const std::string value = store.PropertyValue(form, cls, name, caption_, TypeName);
    if (button_)
        button_->Value = value;
    else
        SetValue(value);
}

void TIPanel::StoreValue(const ObjectStore& store, const std::string& form, const std::string& cls,
                         const std::string& name)
{
    // A name changes only by renaming, with its checks, and never with another row's change.
    if (!editor_ || TypeName == "Name")
        return;
    const std::optional<std::string> value = inspector::AcceptedValue(TypeName, caption_, Text());
    if (!value) {
        // Refused, also when another row applies: the stored value stays and shows again.
        LoadValue(store, form, cls, name);
        return;
    }
    // The accepted form may differ from the typed one, "007" becoming "7" or a colour name its
    // Java colour. The row then shows exactly what is stored.
    if (*value != Text())
        SetValue(*value);
    store.WriteValue(form, name, caption_, *value);
}

void TIPanel::ShowStored()
{
    LoadValue(inspector_.Store(), inspector_.ShownForm(), inspector_.ShownClass(), inspector_.ShownName());
}

std::string TIPanel::Text() const
{
    if (edit_)
        return edit_->text().toStdString();
    if (combo_)
        return combo_->currentText().toStdString();
    if (button_)
        return button_->Value;
    return {};
}

// Setting an edit field to a different text makes it report TextChanged, as if the user had typed.
// A combo box reports nothing here, because it listens only for a user's choice.
void TIPanel::SetValue(const std::string& value)
{
    if (edit_)
        edit_->setText(QString::fromStdString(value));
    else if (combo_)
        combo_->setEditText(QString::fromStdString(value));
    else if (button_)
        button_->Value = value;
}

// Marks the row as gone and hides it without deleting it, so a handler still running on it can go
// on and check retired_.
void TIPanel::Retire()
{
    retired_ = true;
    hide();
}

void TIPanel::Apply()
{
    inspector_.ApplyShown();
}

// ---- what the editor reports

void TIPanel::KeyPress(char32_t& key)
{
    // The key goes by reference: a handler that sets it to 0 keeps it from the edit field, which
    // otherwise inserts it after this call returns.
    inspector_.Guarded([&] {
        if (TypeName == "int")
            IntKeyPress(key);
        else if (TypeName == "java.lang.String" || TypeName == "Filename" || TypeName == "Path")
            EnterApplies(key);
        else if (TypeName == "Name")
            NameKeyPress(key);
        else if (TypeName == "Event")
            EventKeyPress(key);
    });
    // A row rebuilt away takes no more keys.
    if (retired_)
        key = 0;
}

void TIPanel::DoubleClick()
{
    inspector_.Guarded([&] {
        if (TypeName == "boolean")
            BooleanDblClick();
        else if (TypeName == "Path")
            PathDblClick();
        else if (TypeName == "Event")
            EventDblClick();
    });
}

void TIPanel::TextChanged()
{
    inspector_.Guarded([&] {
        if (TypeName == "Name")
            NameChange();
        else if (TypeName == "Path")
            PathChange();
        else if (TypeName == "Filename")
            FilenameChange();
    });
}

void TIPanel::ComboChange()
{
    // A colour of the list becomes its Java colour as the row is stored.
    inspector_.Guarded([&] { Apply(); });
}

void TIPanel::ButtonClick()
{
    inspector_.Guarded([&] {
        if (TypeName == "java.awt.Font")
            FontButtonClick();
        else if (TypeName == "Items")
            ItemsButtonClick();
    });
}

// ---- the handlers of the row types

void TIPanel::IntKeyPress(char32_t& key)
{
    // Applied before the filter, which lets Enter through to the edit field.
    if (key == inspector::Enter)
        Apply();
    key = inspector::IntKey(key);
}

void TIPanel::EnterApplies(char32_t& key)
{
    if (key == inspector::Enter)
        Apply();
}

void TIPanel::NameKeyPress(char32_t& key)
{
    if (key == inspector::Enter) {
        // Both names are copied before the rename, so the old one can be put back and the refused
        // one shown in the message.
        const std::string oldName = inspector_.ShownName();
        const std::string newName = Text();
        // A refused name gives the row its old text back.
        if (!inspector_.RenameShown(newName)) {
            if (!retired_)
                SetValue(oldName);
            notices::messageShow(platform::MB_OK, notices::ER_M_INVALIDNAME, "\"" + newName + "\": ",
                                 notices::ER_T_ERROR);
        }
    }
    // NameKey turns Enter into 0, so a rename ends here and the edit field never sees that key.
    key = inspector::NameKey(key);
}

// Runs for each typed key, not just Enter. The edit field has not inserted the key yet, so Text()
// is still the handler's name from before it.
void TIPanel::EventKeyPress(char32_t& key)
{
    const std::string form = inspector_.ShownForm();
    if (key == inspector::Enter) {
        const std::string handler = Text();
        // Only a Java name becomes a method; an emptied row takes the event's handling away.
        if (design::IsJavaIdentifier(handler)) {
            // The method is added to the source before the row is applied, so the handler exists
            // by the time its name is stored.
            inspector_.Source().AddMethod(form, handler, "private", "boolean", "java.awt.Event e");
            Apply();
        } else if (handler.empty()) {
            Apply();
        } else {
            // No method name: the row shows the stored handler again at once.
            ShowStored();
        }
    }
    if (!retired_)
        inspector_.Source().GotoMethod(form, Text(), "private", "boolean");
}

void TIPanel::BooleanDblClick()
{
    // An empty row becomes "true", as does any text but "true".
    SetValue(inspector::ToggledBoolean(Text()));
    Apply();
}

void TIPanel::PathDblClick()
{
    const std::string file = inspector_.Pictures().ChoosePicture(&inspector_);
    // The dialog runs its own event loop, so the row may have been retired while it was open.
    if (!file.empty() && !retired_) {
        // Path goes first and Filename is emptied after it. Emptying does not clear Path in turn,
        // because FilenameChange acts on the other row only for a text that is not empty.
        inspector_.SetRowValue("Path", inspector::PictureLocation(file));
        inspector_.SetRowValue("Filename", "");
    }
    if (!retired_)
        Apply();
}

// Makes a handler for an event that has none; a row with a text is left alone. For object
// "Button1" and event "Click" the handler is named "Button1Click". An event with a listener kind
// gets a listener class, any other a method of its own.
void TIPanel::EventDblClick()
{
    if (!Text().empty())
        return;
    // The form, class and name are copied at the start, so the later steps work on the same object
    // whatever the inspector shows by then.
    const std::string form = inspector_.ShownForm();
    const std::string cls = inspector_.ShownClass();
    const std::string name = inspector_.ShownName();
    const std::string handler = name + caption_;
    SetValue(handler);
    const ObjectStore store = inspector_.Store();
    const std::string kind = store.ListenerOfEvent(form, cls, name, caption_);
    FormSource& source = inspector_.Source();
    if (!kind.empty())
        source.AddListener(form, cls, name, kind);
    else
        source.AddMethod(form, handler, "private", "void", store.EventClass(caption_) + " e");
    Apply();
    // The view goes to the new code once the object's code stands again, so the caret stays on it.
    if (!kind.empty())
        source.GotoMethod(form, name + kind + "Listener", "private", "class");
    else
        source.GotoMethod(form, handler, "private", "void");
}

// Strips leading digits as they appear: "12ab" becomes "ab". SetValue reports a change again, and
// as that text has no leading digit the chain ends.
void TIPanel::NameChange()
{
    const std::string text = Text();
    const std::string name = inspector::WithoutLeadingDigits(text);
    if (name != text)
        SetValue(name);
}

// An Image's Path and Filename exclude each other. A text with backslashes is only rewritten here;
// the change which that reports finds nothing more to replace and takes the second branch,
// emptying Filename. An empty Path leaves Filename alone, or the two rows would clear each other.
void TIPanel::PathChange()
{
    const std::string text = Text();
    const std::string path = inspector::WithForwardSlashes(text);
    if (path != text)
        SetValue(path);
    else if (!path.empty())
        inspector_.SetRowValue("Filename", "");
}

// The mirror image of PathChange: a filled Filename empties Path.
void TIPanel::FilenameChange()
{
    const std::string text = Text();
    const std::string file = inspector::WithForwardSlashes(text);
    if (file != text)
        SetValue(file);
    else if (!file.empty())
        inspector_.SetRowValue("Path", "");
}

void TIPanel::FontButtonClick()
{
    const std::string result =
        inspector_.Editors().EditFont(inspector_.ShownForm(), inspector_.ShownClass(), inspector_.ShownName(), caption_);
    // An empty result leaves the stored font as it was.
    if (result.empty() || retired_)
        return;
    button_->Value = result;
    Apply();
}

// Opens the menu editor for a MenuBar and the items editor for other classes, then has the
// object's code made again.
void TIPanel::ItemsButtonClick()
{
    const std::string form = inspector_.ShownForm();
    const std::string cls = inspector_.ShownClass();
    const std::string name = inspector_.ShownName();
    // The editors store the entries themselves. The object's code goes just before they do, made
    // from the values stored at that moment (a move the designer reported while the editor was
    // open included), or its old entry lines would stay in the source.
    const auto takeCodeOut = [&] {
        // The class is compared too, so an object of another class that now bears the name keeps
        // its code.
        if (inspector_.Store().ClassOf(form, name) != cls)
            return false; // the object was deleted meanwhile
        inspector_.Source().RemoveObjectCode(form, inspector_.ConvertFrom(), cls, name);
        return true;
    };
    ValueEditors& editors = inspector_.Editors();
    const bool stored = cls == "MenuBar" ? editors.EditMenu(form, cls, name, "Items", "Items", takeCodeOut)
                                         : editors.EditItems(form, cls, name, "Items", "Items", takeCodeOut);
    // Nothing was stored, so there is no code to make again.
    if (!stored)
        return;
    // A retired row can no longer apply, since the inspector may show another object by now. The
    // names copied at the start still tell which object needs its code back.
    if (retired_)
        inspector_.Reinsert(form, cls, name);
    else
        Apply();
}
