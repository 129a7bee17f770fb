#pragma once
// The bookmarks window: lists the bookmark lines of the active editor page (rebuilt whenever
// another page becomes active or a file is loaded), adds a bookmark line above the caret line,
// removes one, and goes to one on a click or Enter.
#include "editor/tools/BookmarkNamePrompt.h"
#include "editor/tools/ShrinkingToolWindow.h"

#include "editor/pages/TEditor.h"

#include <QPointer>

class QPushButton;
class TTabform;
class ToolListBox;

class TBookmark : public ShrinkingToolWindow {
    Q_OBJECT
public:
    TBookmark(ToolWindowHost& host, QWidget* parent = nullptr);

    void SetTabform(TTabform* tabform);
    // Where names are asked; null: the pickers library's dialog.
    void SetNamePrompt(BookmarkNamePrompt* prompt);

    ToolListBox* ListBox1;
    QPushButton* GotoButton;
    QPushButton* AddButton;
    QPushButton* DeleteButton;

    void AddButtonClick();
    void DeleteButtonClick();
    void GotoButtonClick();
    void LookForBookmarks();

    // The caption in the interface language (1 German, 2 English; others keep it).
    void UpdateLanguage(int language);

private:
    TEditor* ActivePage() const;

    QPointer<TTabform> tabform_;
    PickersBookmarkNamePrompt pickersPrompt_;
    BookmarkNamePrompt* prompt_;
};
