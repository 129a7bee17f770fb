#pragma once
// The editor pages window: every open file as one editor page in a page control, numbered in
// the order of opening (number, TEditor::Ident and tab position agree; a new page takes the next
// number, and all are renumbered after every close), and the active editor: the page shown last.
//
// Tool windows that follow the shown page subscribe to ActivePageChanged (the active page
// changed, or its text was loaded anew) and PageClosing (a page is about to go).
#include "editor/pages/PageLinks.h"
#include "editor/pages/TxTabs.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class TEditor;

class TTabform : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* NoFilesCaption = "No files open.";

    explicit TTabform(PageHost* host = nullptr, QWidget* parent = nullptr);
    ~TTabform() override;

    // The collaborators; null restores the default that does nothing.
    void SetHost(PageHost* host);
    void SetBreakpointSink(BreakpointSink* sink);
    void SetVisualFormLink(VisualFormLink* link);
    PageHost& Host() const { return *host_; }
    BreakpointSink& Breakpoints() const { return *breakpoints_; }
    VisualFormLink& VisualForms() const { return *forms_; }

    TxTabs* Tabs;
    TEditor* ActiveEditor = nullptr;

    // A new empty page for the file; it becomes the active editor and its tab is selected.
    TEditor* NewEditor(const std::string& fileName);
    // Shows the page of that file and makes it the active editor; nothing when none is open.
    void ChooseEditorByName(const std::string& fileName);
    // The same for a page of this window; nothing for null or another window's page.
    void ChooseEditor(TEditor* page);
    // The page of exactly that file name (the last of several); null when none. Found by the name,
    // not by walking the pages.
    TEditor* GetEditorByName(const std::string& fileName) const;
    // Every page of exactly that file name, in page order.
    std::vector<TEditor*> PagesNamed(const std::string& fileName) const;
    TEditor* GetEditorByIdent(int32_t number) const;
    int32_t EditorCount() const;
    // Closes the page with that number (nothing when there is none, or when that page is already
    // being closed).
    void CloseEditor(int32_t number);
    void CloseEditor(TEditor* page);
    void UpdateIdentifications();
    // The page control's selection changed.
    void TheTabsChange();
    // Tells the subscribers that the active page's text was loaded anew.
    void NotifyActivePageChanged();

    // While one lives, pages opened or closed one after another cost about the same however many
    // pages there are: the page control is not laid out and painted at each of them, but once,
    // when the last series ends (until then it rests hidden); the tab of the page chosen last is
    // selected then, and the window comes to the front then if a page change asked for it.
    // A PageSeries lives.
    bool InPageSeries() const { return pageSeries_ > 0; }

    class PageSeries {
    public:
        explicit PageSeries(TTabform& tabform);
        ~PageSeries();
        PageSeries(const PageSeries&) = delete;
        PageSeries& operator=(const PageSeries&) = delete;

    private:
        QPointer<TTabform> tabform_;
    };

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    // A page's tab text: the file's name without its path, shown as it is (read as text: UTF-8,
    // else Windows-1252).
    static QString TabCaption(const std::string& fileName);

signals:
    void ActivePageChanged(TEditor* page);
    void PageClosing(TEditor* page);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class TEditor; // tells of a new file name (PageRenamed)
    int32_t NumberOf(const TEditor* page) const;
    void PageRenamed(TEditor* page, const std::string& oldName, const std::string& newName);
    bool Unname(TEditor* page, const std::string& name); // false when it was not known by it
    void BeginPageSeries();
    void EndPageSeries();
    void ComeToFront(); // shows and raises the window

    std::vector<TEditor*> EditorList;
    std::unordered_map<std::string, std::vector<TEditor*>> pagesByName_; // the pages of EditorList
    int pageSeries_ = 0;         // PageSeries alive
    bool tabsShown_ = false;     // the page control was shown when the first of them began
    bool tabsPainted_ = false;   // and painted
    bool frontPending_ = false;  // a page change in the series asked for the window to come up
    PageHost* host_;
    BreakpointSink* breakpoints_;
    VisualFormLink* forms_;
};
