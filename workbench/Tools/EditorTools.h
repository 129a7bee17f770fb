#pragma once
// The editor tools as the main window has them: the Ghostwriter, bookmarks, find-procedure and
// ASCII-table windows and the colours dialog (made by the form registry in the start-up order),
// the re-indenter and the replace dialog. Their items of the Tools, Options and Window menus and
// their speed buttons are in a command table of their own; the file and search commands reach
// them through EditorToolLinks. The tool windows reach the main window through ToolWindowHost.
#include "editor/tools/TBookmark.h"
#include "editor/tools/TFarben.h"
#include "editor/tools/TFindprocedure.h"
#include "editor/tools/TGhostwriter.h"
#include "editor/tools/TReplaceDialog.h"
#include "editor/tools/TZeichenTabelle.h"
#include "editor/tools/ToolWindowHost.h"
#include "workbench/Core/CommandTable.h"
#include "workbench/Core/EditorToolLinks.h"

#include <QPointer>

#include <functional>

class TTabform;

namespace workbench {

class TMainForm;

class EditorTools : public EditorToolLinks, public ToolWindowHost {
public:
    // updateColors applies the colour settings to every page (the main window's UpdateColors).
    explicit EditorTools(std::function<void()> updateColors);
    ~EditorTools() override;

    // The windows, each made once for the main window.
    QWidget* CreateZeichenTabelle(TMainForm& mainForm);
    QWidget* CreateFarben(TMainForm& mainForm);
    QWidget* CreateBookmark(TMainForm& mainForm);
    QWidget* CreateFindprocedure(TMainForm& mainForm);
    QWidget* CreateGhostwriter(TMainForm& mainForm);
    // The pages window the tools work on; the windows made before and after it follow it.
    void AttachTabform(TTabform* tabform);

    TGhostwriter* Ghostwriter() const { return ghostwriter_; }
    TBookmark* Bookmark() const { return bookmark_; }
    TFindprocedure* Findprocedure() const { return findprocedure_; }
    TZeichenTabelle* ZeichenTabelle() const { return zeichenTabelle_; }
    TFarben* Farben() const { return farben_; }
    TReplaceDialog* ReplaceDialog() const { return replaceDialog_; }

    // Tests put their own in: the bookmark-name request, the colour picker, the mouse position.
    void SetNamePrompt(BookmarkNamePrompt* prompt);
    void SetColorPicker(ColorPicker* picker);
    void SetCursorProvider(const CursorProvider* cursor);

    // The menu items and speed buttons of the tools, by component name.
    const CommandTable& Commands() const { return commands_; }
    // The texts of the colours, bookmarks and ASCII-table windows (1 German, 2 English).
    void UpdateLanguage(int language);

    // EditorToolLinks
    void AddBookmark(TEditor& page) override;
    void ToggleBookmarkList() override;
    void FormatSource(TEditor& page) override;
    void Replace(TEditor& page) override;

    // ToolWindowHost
    TGeneralOption GeneralOptions() const override;
    int32_t ScreenWidth() const override;
    void ToolWindowShown(QWidget* window, const std::string& barCaption, const std::string& menuItem) override;
    void ToolWindowHidden(QWidget* window, const std::string& menuItem) override;
    void UpdateColors() override;
    bool RebuildKeywordTable() override;

private:
    // Makes a window for the main window, wired to the pages window and the mouse position.
    template <class Window>
    Window* Make(QPointer<Window>& slot, TMainForm& mainForm);
    TEditor* ActivePage() const;
    static void Toggle(QWidget* window);

    std::function<void()> updateColors_;
    TMainForm* mainForm_ = nullptr;
    QPointer<TTabform> tabform_;
    QPointer<TGhostwriter> ghostwriter_;
    QPointer<TBookmark> bookmark_;
    QPointer<TFindprocedure> findprocedure_;
    QPointer<TZeichenTabelle> zeichenTabelle_;
    QPointer<TFarben> farben_;
    QPointer<TReplaceDialog> replaceDialog_;
    BookmarkNamePrompt* namePrompt_ = nullptr;
    ColorPicker* colorPicker_ = nullptr;
    const CursorProvider* cursor_ = nullptr;
    CommandTable commands_;
};

} // namespace workbench
