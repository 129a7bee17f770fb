#pragma once
// The Ghostwriter: a shrinking tool window with the code templates and a key pad. A click on a
// template (or Enter) inserts it at the caret line of the active editor page, indented like the
// line above, and selects its first placeholder; "OK" selects the next. The pad's keys reach the
// active page's control as posted messages, and so does every key pressed in the window.
#include "editor/tools/GhostTemplates.h"
#include "editor/tools/ShrinkingToolWindow.h"

#include "editor/pages/TEditor.h"

#include <QPointer>

class QPushButton;
class TTabform;
class TxEditorWidget;
class ToolListBox;

class TGhostwriter : public ShrinkingToolWindow {
    Q_OBJECT
public:
    TGhostwriter(ToolWindowHost& host, QWidget* parent = nullptr);

    // The pages window whose active page the Ghostwriter writes into.
    void SetTabform(TTabform* tabform);

    ToolListBox* ListBox1;
    QWidget* Panel1;
    // The pad's keys by component name ("Button1" to "Button28").
    QPushButton* Button(int number) const;

    // Fills the template list (at every showing).
    void FormActivate();
    void ListBox1Click(int row);
    void InsertTemplate(int32_t slot);
    void SelectPlaceholder();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class PadAction { KeyUp, KeyDown, TypeDigit, Pair, Type, Braces, Ok };
    struct PadKey {
        int Number;
        const char* Caption;
        PadAction Action;
        char32_t Code; // key code or character
    };
    static const PadKey kPadKeys[];

    void BuildPad();
    void PadClick(const PadKey& key);
    // Posts a key pressed in the window to the active page as key-down and typed characters.
    void ForwardKey(const QKeyEvent& event);
    TEditor* ActivePage() const;
    TxEditorWidget* ActiveControl() const;

    QPointer<TTabform> tabform_;
    QPointer<TEditor> walkPage_;
    edtools::TemplateWalk walk_;
    std::vector<QPushButton*> buttons_;
};
