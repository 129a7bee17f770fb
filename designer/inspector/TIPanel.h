#pragma once
// One row of the object inspector: the caption (a property or event name) and the editor its
// type gets, with the handlers that apply a change. A row belongs to the object the inspector
// showed when it was made; a row rebuilt away while one of its handlers runs is retired (hidden,
// freed once no handler runs) and its handler leaves it alone from then on.
#include "designer/store/ObjectStore.h"

#include <QFrame>

#include <string>

class QLabel;
class TInspector;
class TIButton;
class TICombobox;
class TIEdit;

class TIPanel : public QFrame {
    Q_OBJECT
public:
    TIPanel(TInspector& inspector, QWidget* sheet, const std::string& caption, const std::string& typeName,
            bool readOnly = false);

    std::string TypeName;
    const std::string& Caption() const { return caption_; }
    // The editor (an edit, a list or a button), null for a type without one.
    QWidget* Editor() const { return editor_; }
    TIEdit* Edit() const { return edit_; }
    TICombobox* Combo() const { return combo_; }
    TIButton* Button() const { return button_; }

    void LoadValue(const ObjectStore& store, const std::string& form, const std::string& cls, const std::string& name);
    // Stores the row's text when the row takes it (inspector::AcceptedValue), in the form it
    // takes it; a refused text gives way to the stored value.
    void StoreValue(const ObjectStore& store, const std::string& form, const std::string& cls, const std::string& name);
    // The editor's text (a button's value); setting it runs the change handler as typing would.
    std::string Text() const;
    void SetValue(const std::string& value);

    void Retire();
    bool Retired() const { return retired_; }

    // From the editor: a typed key (set to 0 when it is dropped), a double-click, a changed text,
    // a chosen list entry or Enter in a list, a click on the button.
    void KeyPress(char32_t& key);
    void DoubleClick();
    void TextChanged();
    void ComboChange();
    void ButtonClick();

private:
    class Running;
    void Apply();
    // The stored value of the shown object, in place of what the row holds.
    void ShowStored();
    void IntKeyPress(char32_t& key);
    void EnterApplies(char32_t& key);
    void NameKeyPress(char32_t& key);
    void EventKeyPress(char32_t& key);
    void BooleanDblClick();
    void PathDblClick();
    void EventDblClick();
    void NameChange();
    void PathChange();
    void FilenameChange();
    void FontButtonClick();
    void ItemsButtonClick();

    TInspector& inspector_;
    std::string caption_;
    QLabel* label_;
    QWidget* editor_ = nullptr;
    TIEdit* edit_ = nullptr;
    TICombobox* combo_ = nullptr;
    TIButton* button_ = nullptr;
    bool retired_ = false;
};
