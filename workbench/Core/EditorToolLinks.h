#pragma once
// The editor tools that some file and search commands hand over to: the bookmarks window, the
// source re-indenter and the replace dialog (workbench/Tools fills them in).
class TEditor;

namespace workbench {

class EditorToolLinks {
public:
    virtual ~EditorToolLinks() = default;
    // Asks a bookmark name and inserts the bookmark line into the page.
    virtual void AddBookmark(TEditor& page) = 0;
    // Hides the bookmark window when it is shown, shows it otherwise.
    virtual void ToggleBookmarkList() = 0;
    // Re-indents the page's source.
    virtual void FormatSource(TEditor& page) = 0;
    // Searches and replaces in the page.
    virtual void Replace(TEditor& page) = 0;
};

} // namespace workbench
